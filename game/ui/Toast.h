#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseContext.h"
#include "game/ui/BaseView.h"

namespace TarnGame {

enum class ToastStyle : std::int32_t { NONE = 0, JUMP = 1, FADE = 2, DIGITAL = 3, SCROLL = 4 };

class ToastContext : public BaseContext, public PublishedContext<ToastContext> {
public:
    ToastContext(std::string text, ToastStyle style) : BaseContext("Toast"), content(std::move(text)), toastStyle(style) {}
    std::string content;
    ToastStyle toastStyle;
};

// A short message in front of everything, arriving with one of five entrances; its
// tip shows once the entrance is over. The node is reused: leaving only hides it.
class Toast : public engine::ComponentT<Toast, BaseView> {
public:
    // Approach factors and the closeness at which an entrance stops.
    static constexpr float kJumpOvershoot = 1.1f;
    static constexpr float kJumpRise = 0.5f;
    static constexpr float kJumpSettle = 0.7f;
    static constexpr float kFadeRate = 0.3f;
    static constexpr float kStretchRate = 0.5f;
    static constexpr float kCloseEnough = 0.01f;

    // Replaces the top context with a new toast showing `content`.
    static void Show(const std::string& content, ToastStyle style);
    // Only changes the text of the toast on screen.
    static void Show(const std::string& content);
    // A notice of something the desktop did (a screenshot saved): the toast in front,
    // jumping in, that leaves by itself after kNoticeSeconds of real time. It opens no
    // context, so the screen under it keeps its keys and taps and a paused battle stays
    // paused. False when the scene shows no UI.
    static bool Notify(const std::string& content);
    static constexpr float kNoticeSeconds = 2.5f;

    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;

    void RemapRefs(const engine::RefRemap& remap) override;
    // Fields: those of a view, content (path of the label), tip (path of the node
    // shown when the entrance ends).
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    engine::Ref<engine::Text> content;
    ToastStyle toastStyle = ToastStyle::NONE;
    engine::Ref<engine::Node> tip;

    // True while an entrance is under way.
    bool Entering() const { return IsSequenceRunning(entrance_); }

private:
    static Toast* Live();
    engine::Sequence Entrance();
    engine::Sequence Jump();
    engine::Sequence Fade();
    engine::Sequence Stretch(int axis);
    engine::Sequence Dismiss();
    void ShowTip();
    void ResetLook();

    engine::Ref<engine::Node> background_;
    float backgroundAlpha_ = 1.0f;
    engine::SequenceId entrance_ = 0;
    engine::SequenceId notice_ = 0;
};

}  // namespace TarnGame
