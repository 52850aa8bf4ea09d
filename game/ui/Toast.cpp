/*
 * Shows short messages on one reused node, either through the context stack (Show) or directly
 * (Notify). Both ways end in OnEnter, which takes over text and style, stops the previous
 * entrance, restores the normal look and starts a new Entrance sequence. That sequence plays the
 * animation of the style and then reveals the tip. Notify adds a second sequence, Dismiss, to hide
 * the node again, since no context is there to be popped.
 */
#include "game/ui/Toast.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/resources/RefRemap.h"
#include "engine/resources/TemplateReader.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ContextManager.h"
#include "game/ui/UIManager.h"

namespace TarnGame {
namespace {

constexpr const char* kBackground = "BG";

bool Near(float value, float goal) { return std::fabs(goal - value) < Toast::kCloseEnough; }
// Covers a fixed share of the remaining distance per call, so it nears the goal without quite
// reaching it; the loops need Near to end. They step once a frame, so an entrance lasts a number
// of frames, not a set time.
float Approach(float value, float goal, float factor) { return value + (goal - value) * factor; }

}  // namespace

// Uses FindSingleUI, so asking for the toast never creates one.
Toast* Toast::Live() {
    std::shared_ptr<const UIType> type = UIManager::Instance().GetUIType("Toast");
    engine::Node* node = type ? UIManager::Instance().FindSingleUI(*type) : nullptr;
    return node ? node->GetComponent<Toast>() : nullptr;
}

void Toast::Show(const std::string& text, ToastStyle style) {
    if (Toast* toast = Live()) {
        if (toast->content) toast->content->SetText(text);
        toast->toastStyle = style;
    }
    // Pop takes off whatever context is on top, whether or not it is a toast.
    ContextManager::Instance().Pop();
    ContextManager::Instance().Push(std::make_shared<ToastContext>(text, style));
}

void Toast::Show(const std::string& text) {
    if (Toast* toast = Live(); toast && toast->content) toast->content->SetText(text);
}

bool Toast::Notify(const std::string& text) {
    std::shared_ptr<const UIType> type = UIManager::Instance().GetUIType("Toast");
    engine::Node* node = type ? UIManager::Instance().GetSingleUI(*type) : nullptr;
    Toast* toast = node ? node->GetComponent<Toast>() : nullptr;
    if (!toast) return false;
    // The temporary context lasts only for this statement, so OnEnter has to take what the
    // entrance needs before it returns.
    toast->OnEnter(*std::make_shared<ToastContext>(text, ToastStyle::JUMP));
    // A new notice restarts the countdown: with one at 0 s and another at 2 s, the toast leaves at
    // 4.5 s, not at 2.5 s.
    toast->StopSequence(toast->notice_);
    toast->notice_ = toast->StartSequence(toast->Dismiss());
    return true;
}

engine::Sequence Toast::Dismiss() {
    co_await engine::WaitRealSeconds(kNoticeSeconds);
    // A toast the stack has opened meanwhile is the stack's to close.
    for (const auto& context : ContextManager::Instance().Stack())
        if (dynamic_cast<const ToastContext*>(context.get())) co_return;
    GetNode()->SetActive(false);
}

// Records the background's own alpha before any fade sets it to zero; Fade aims for this value and
// ResetLook restores it.
void Toast::InitOnce() {
    background_ = GetNode()->Find(kBackground);
    if (engine::Node* background = background_.Get())
        if (auto* graphic = background->GetComponent<engine::Graphic>()) backgroundAlpha_ = graphic->Color().a;
}

void Toast::OnEnter(BaseContext& context) {
    BaseView::OnEnter(context);
    GetNode()->SetActive(true);
    const ToastContext* shown = dynamic_cast<ToastContext*>(&context);
    // With a context of another type the published toast context is used; if that is null too, the
    // text and style stay as they were.
    if (!shown) shown = ToastContext::Instance();
    if (shown) {
        if (content) content->SetText(shown->content);
        // Entrance picks its animation from this member, so it must be set before the sequence
        // starts.
        toastStyle = shown->toastStyle;
    }
    if (tip) tip->SetActive(false);
    // Stopped before the look is reset, or the old entrance could go on writing its scale or alpha
    // over it.
    StopSequence(entrance_);
    ResetLook();
    entrance_ = StartSequence(Entrance());
}

void Toast::OnExit(BaseContext&) { GetNode()->SetActive(false); }

engine::Sequence Toast::Entrance() {
    switch (toastStyle) {
        case ToastStyle::NONE: break;
        case ToastStyle::JUMP: co_await Jump(); break;
        case ToastStyle::FADE: co_await Fade(); break;
        case ToastStyle::DIGITAL: co_await Stretch(1); break;
        case ToastStyle::SCROLL: co_await Stretch(0); break;
    }
    // Runs after every style; with NONE the tip appears without any animation.
    ShowTip();
}

// Grows from 0.5 towards 1.1, halving the gap of 0.6 each frame: it drops below 0.01 after six
// frames, at about 1.09. The second loop then settles to within 0.01 of 1 in two more.
engine::Sequence Toast::Jump() {
    engine::Node* node = GetNode();
    float scale = 0.5f;
    node->SetLocalScale(glm::vec3(scale));
    while (!Near(scale, kJumpOvershoot)) {
        co_await engine::NextFrame();
        scale = Approach(scale, kJumpOvershoot, kJumpRise);
        node->SetLocalScale(glm::vec3(scale));
    }
    while (!Near(scale, 1.0f)) {
        co_await engine::NextFrame();
        scale = Approach(scale, 1.0f, kJumpSettle);
        node->SetLocalScale(glm::vec3(scale));
    }
    // Removes the last remainder, under 0.01, that Approach leaves.
    node->SetLocalScale(glm::vec3(1.0f));
}

engine::Sequence Toast::Fade() {
    engine::Node* background = background_.Get();
    auto* graphic = background ? background->GetComponent<engine::Graphic>() : nullptr;
    // Without a graphic to fade, the entrance ends at once and the tip still shows.
    if (!graphic) co_return;
    glm::vec4 color = graphic->Color();
    color.a = 0.0f;
    graphic->SetColor(color);
    while (!Near(color.a, backgroundAlpha_)) {
        co_await engine::NextFrame();
        color.a = Approach(color.a, backgroundAlpha_, kFadeRate);
        graphic->SetColor(color);
    }
}

// DIGITAL opens the background vertically (axis 1), SCROLL horizontally (axis 0).
engine::Sequence Toast::Stretch(int axis) {
    engine::Node* background = background_.Get();
    if (!background) co_return;
    glm::vec3 scale(1.0f);
    scale[axis] = 0.0f;
    background->SetLocalScale(scale);
    // The gap halves each frame from 1, so the loop ends after seven frames, at 1/128.
    while (!Near(scale[axis], 1.0f)) {
        co_await engine::NextFrame();
        scale[axis] = Approach(scale[axis], 1.0f, kStretchRate);
        background->SetLocalScale(scale);
    }
}

// An entrance cut short by the next toast leaves nothing of itself behind.
void Toast::ResetLook() {
    GetNode()->SetLocalScale(glm::vec3(1.0f));
    engine::Node* background = background_.Get();
    if (!background) return;
    background->SetLocalScale(glm::vec3(1.0f));
    if (auto* graphic = background->GetComponent<engine::Graphic>()) {
        glm::vec4 color = graphic->Color();
        color.a = backgroundAlpha_;
        graphic->SetColor(color);
    }
}

void Toast::ShowTip() {
    if (tip) tip->SetActive(true);
}

void Toast::RemapRefs(const engine::RefRemap& remap) {
    BaseView::RemapRefs(remap);
    remap(content);
    remap(tip);
    remap(background_);
}

void Toast::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    BaseView::Read(fields, reader);
    reader.ComponentRef(content, fields, "content");
    reader.NodeRef(tip, fields, "tip");
}

}  // namespace TarnGame
