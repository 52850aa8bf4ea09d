/*
 * Wraps a button's action in a second closure that owns it by move, so the action outlives the
 * Connect call.
 */
#include "game/screens/home/HomeScreenView.h"

#include "game/data/StrategyGameData.h"

namespace TarnGame {

StrategyGameData& HomeScreenView::Data() { return StrategyGameData::Loaded("home screens"); }

void HomeScreenView::Connect(engine::Button* button, std::function<void()> action) {
    ScreenView::Connect(button, [action = std::move(action)] {
        PlayTone("UI_Click");
        action();
    });
}

}  // namespace TarnGame
