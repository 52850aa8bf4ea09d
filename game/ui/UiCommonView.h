#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseContext.h"
#include "game/ui/BaseView.h"

namespace TarnGame {

// The normal layouts show one text, the special ones two lines; the twoBtn
// layouts confirm and cancel, the oneBtn layouts only cancel.
enum class UiLayoutType : std::int32_t { normal_twoBtn = 0, special_twoBtn = 1, normal_oneBtn = 2, special_oneBtn = 3 };

// The common dialog's text keys, callbacks and layout.
class UiCommonViewContext : public BaseContext, public PublishedContext<UiCommonViewContext> {
public:
    using Callback = std::function<void()>;

    UiCommonViewContext(std::string describeKey, Callback confirm, Callback cancel, std::int32_t layout);
    UiCommonViewContext(std::string describe1Key, std::string describe2Key, Callback confirm, Callback cancel,
                        std::int32_t layout);
    UiCommonViewContext(std::string describeKey, Callback cancel, std::int32_t layout);
    UiCommonViewContext(std::string describe1Key, std::string describe2Key, Callback cancel, std::int32_t layout);

    std::string describe;
    std::string describe1;
    std::string describe2;
    Callback confirmEvent;
    Callback cancelEvent;
    std::int32_t uType = 0;
};

// The common confirm/cancel dialog. It exists only while it is in front: covered or
// closed, it destroys its node, and it is rebuilt from its template when uncovered.
class UiCommonView : public engine::ComponentT<UiCommonView, BaseView> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;

    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> describe, describe1, describe2;
    engine::Ref<engine::Button> confirmButton, cancelButton, tConfirmButton, tCancelButton, dCancelButton;
    UiCommonViewContext::Callback confirmEvent;
    UiCommonViewContext::Callback cancelEvent;
    std::int32_t uType = 0;

private:
    // The context being shown: the one the stack passes while it enters (an
    // uncovered dialog shows its own context, not the latest one), else the latest.
    UiCommonViewContext* Shown() const;
    void Fill(const UiCommonViewContext& context);
    void Wire(engine::Button* button, bool confirm);

    UiCommonViewContext* shown_ = nullptr;
};

}  // namespace TarnGame
