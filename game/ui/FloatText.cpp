/*
 * Shows short floating texts with items taken from an object pool. One Add takes a world position
 * and floats the text over the view in front; the other two place it at a local position under a
 * given parent. All of them take an item, set its place, apply text, colour and scale through
 * Dress, and start its movement last.
 */
#include "game/ui/FloatText.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/framework/ResourceManager.h"
#include "game/ui/ContextManager.h"
#include "game/ui/UIManager.h"

namespace TarnGame {
namespace {

constexpr std::int32_t kFirstPoolSize = 10;

}  // namespace

FloatText& FloatText::Instance() {
    static FloatText instance;
    return instance;
}

FloatTextItem* FloatText::TakeItem() {
    engine::Node* node = ResourceManager::Instance().GetObjectFromPool(FloatTextItem::prefabPath, true, kFirstPoolSize);
    FloatTextItem* item = node ? node->GetComponent<FloatTextItem>() : nullptr;
    // Covers both a pool that gives no node and a node without the component; callers then return
    // null.
    if (!item) engine::Log::Error(std::string("FloatText: the pool ") + FloatTextItem::prefabPath + " gives no FloatTextItem");
    return item;
}

void FloatText::Dress(FloatTextItem& item, const std::string& text) {
    // Scale and colour come from the item's own fields, so a caller that wants others must set
    // those fields before this runs.
    item.GetNode()->SetLocalScale(glm::vec3(item.scaleFactor));
    if (engine::Text* label = item.text.Get()) {
        label->SetText(text);
        label->SetColor(item.color);
    }
}

FloatTextItem* FloatText::Add(const std::string& text, const glm::vec3& position, FloatDirection floatDirection) {
    engine::Node* canvas = UIManager::Instance().Canvas();
    const std::string front = ContextManager::Instance().PeekStackTopView();
    // An empty name means no context is open, and the search is skipped.
    engine::Node* view = canvas && !front.empty() ? canvas->Find(front) : nullptr;
    // Checked before an item is taken, so a text with no view to float over uses nothing from the
    // pool.
    if (!view) {
        engine::Log::Warning("FloatText: no view in front to float \"" + text + "\" over");
        return nullptr;
    }
    FloatTextItem* item = TakeItem();
    if (!item) return nullptr;
    engine::Node* node = item->GetNode();
    node->SetParent(view, false);
    node->SetAsLastSibling();
    item->position = position;
    item->floatDirection = floatDirection;
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the position is used as a screen point as it stands.
    item->initPosition = camera ? camera->WorldToScreenPoint(position) : position;
    item->initPosition.z = 0.0f;
    Dress(*item, text);
    // Starts as the screen point, so it holds a defined value even if the conversion leaves it
    // untouched.
    glm::vec2 local(item->initPosition);
    engine::ScreenPointToLocal(view, glm::vec2(item->initPosition), local);
    node->SetLocalPosition(glm::vec3(local, 0.0f));
    item->PlayOnScreen();
    return item;
}

// The item must not be null; both callers check it first. Here initPosition is local to the
// parent, whereas the Add over the front view stores a screen point in it.
FloatTextItem* FloatText::PlaceLocal(FloatTextItem* item, const std::string& text, engine::Node* parent,
                                     const glm::vec3& localPosition) {
    engine::Node* node = item->GetNode();
    node->SetParent(parent, false);
    node->SetLocalPosition(localPosition);
    item->initPosition = localPosition;
    Dress(*item, text);
    item->PlayLocal();
    return item;
}

// Keeps the colour, time and scale the item already has.
FloatTextItem* FloatText::Add(const std::string& text, engine::Node* parent, const glm::vec3& localPosition) {
    FloatTextItem* item = TakeItem();
    return item ? PlaceLocal(item, text, parent, localPosition) : nullptr;
}

FloatTextItem* FloatText::Add(const std::string& text, engine::Node* parent, const glm::vec3& localPosition,
                              const glm::vec4& color, float time, float scaleFactor) {
    FloatTextItem* item = TakeItem();
    if (!item) return nullptr;
    // Set ahead of PlaceLocal, because Dress inside it reads the colour and scale and PlayLocal
    // starts the item right after.
    item->color = color;
    item->time = time;
    item->scaleFactor = scaleFactor;
    return PlaceLocal(item, text, parent, localPosition);
}

}  // namespace TarnGame
