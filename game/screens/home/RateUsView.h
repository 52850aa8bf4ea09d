#pragma once
#include "engine/core/Ref.h"
#include "game/screens/home/HomeScreenView.h"

namespace TarnGame {

// Asks the player to rate the game: rate now, not now, or never ask again (the
// tick box). Made anew at each opening and destroyed when closed.
class RateUsView : public engine::ComponentT<RateUsView, HomeScreenView> {
public:
    void InitOnce() override;
    void OnExit(BaseContext& context) override;
    void RemapRefs(const engine::RefRemap& remap) override;

    engine::Ref<engine::Button> confirm, cancel, checkTick;
    engine::Ref<engine::Node> tickMark;

private:
    void Tick();
    void ShowTick();
};

}  // namespace TarnGame
