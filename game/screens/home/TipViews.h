#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

class ButtonWatchAds;

// A screen built once per scene that hides when it is popped or covered, and pops
// itself when it is uncovered: the screen it opened has closed, so the player goes
// back past it to the screen that raised it.
class PassingDialog : public HomeScreenView {
public:
    void OnEnter(BaseContext& context) override;
    void OnExit(BaseContext& context) override;
    void OnPause(BaseContext& context) override;
    void OnResume(BaseContext& context) override;
};

// The tip raised when something can't be paid (or an endless battle is left): its
// message by key, and the buttons of its variant.
class CommonTipView : public engine::ComponentT<CommonTipView, PassingDialog> {
public:
    void InitOnce() override;
    void OnEnter(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Text> describe;
    engine::Ref<engine::Button> cancel, confirm, ads;

private:
    void Confirm();
    bool endlessAccounts_ = false;
    std::optional<float> cancelX_;
};

// The tip raised by the gold exchange when the diamonds don't cover its price.
class NoDiamondTipView : public engine::ComponentT<NoDiamondTipView, PassingDialog> {
public:
    void InitOnce() override;
};

}  // namespace TarnGame
