/*
 * Plays one floating text from start to finish as a coroutine. PlayOnScreen and PlayLocal run the
 * same Float sequence and differ in the space its offsets are measured in. Set initPosition,
 * floatDirection and time, and position for the on-screen case, before play starts, since Float
 * reads them as it runs. At the end the node goes back to the pool, so a pointer kept by a caller
 * may later refer to another text.
 */
#include "game/ui/FloatTextItem.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Canvas.h"
#include "game/framework/ResourceManager.h"

namespace TarnGame {

void FloatTextItem::InitOnce() {
    if (!text) text = GetNode()->GetComponentInChildren<engine::Text>(true);
}

float FloatTextItem::SideOffset() const {
    switch (floatDirection) {
        case FloatDirection::LEFT: return -kSideOffset;
        case FloatDirection::RIGHT: return kSideOffset;
        default: return 0.0f;
    }
}

glm::vec3 FloatTextItem::ParentPointAt(glm::vec2 screen) const {
    glm::vec2 local(screen);
    if (engine::Node* parent = GetNode()->Parent()) engine::ScreenPointToLocal(parent, screen, local);
    return glm::vec3(local, 0.0f);
}

void FloatTextItem::PlayOnScreen() { StartSequence(Float(true)); }
void FloatTextItem::PlayLocal() { StartSequence(Float(false)); }

engine::Sequence FloatTextItem::Float(bool onScreen) {
    engine::Node* node = GetNode();
    // A value outside the enum skips the hop, yet the waits, rise and fade still run.
    const bool known = floatDirection == FloatDirection::UP || floatDirection == FloatDirection::LEFT ||
                       floatDirection == FloatDirection::RIGHT;
    const glm::vec2 start(initPosition);
    if (known && onScreen) {
        // The hop is as high on screen as 0.3 world units at the text's point.
        float hop = kWorldJumpHeight * 100.0f;
        if (const engine::Camera* camera = engine::Camera::Main())
            hop = camera->WorldToScreenPoint(position + glm::vec3(0.0f, kWorldJumpHeight, 0.0f)).y -
                  camera->WorldToScreenPoint(position).y;
        // Both ends are converted and then subtracted, so the hop keeps its screen size under a
        // scaled parent.
        const glm::vec3 base = ParentPointAt(start);
        const float height = ParentPointAt(start + glm::vec2(0.0f, hop)).y - base.y;
        engine::Tweens::LocalJump(node, ParentPointAt(start + glm::vec2(SideOffset(), kHop)), height, 1, 0.33f * time);
    } else if (known) {
        engine::Tweens::LocalJump(node, glm::vec3(start.x + SideOffset(), start.y + kHop, 0.0f), kLocalJumpPower, 1,
                                  0.33f * time);
    }
    // With time 2 the hop lasts 0.66 s, the rise starts at 0.68 s and the fade at 1.02 s; both end
    // at 2.02 s, when the waits run out.
    co_await engine::WaitSeconds(0.34f * time);
    const float top = onScreen ? ParentPointAt(start + glm::vec2(0.0f, kRise)).y : kLocalRise;
    engine::Tweens::LocalMoveY(node, top, 0.67f * time);
    co_await engine::WaitSeconds(0.17f * time);
    if (engine::Text* label = text.Get()) engine::Tweens::Fade(label, 0.0f, 0.5f * time);
    co_await engine::WaitSeconds(0.5f * time);
    // Tweens still alive could go on moving or fading the text after the pool hands it out again,
    // so both nodes are cleared before the return.
    engine::Tweens::Get().Kill(node);
    if (engine::Text* label = text.Get()) engine::Tweens::Get().Kill(label->GetNode());
    ResourceManager::Instance().ReturnObjectToPool(node);
}

void FloatTextItem::RemapRefs(const engine::RefRemap& remap) { remap(text); }

void FloatTextItem::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    PoolObject::Read(fields, reader);
    time = reader.Get(fields, "time", time);
    color = reader.Color(fields, "color", color);
    scaleFactor = reader.Get(fields, "scaleFactor", scaleFactor);
    reader.ComponentRef(text, fields, "text");
}

}  // namespace TarnGame
