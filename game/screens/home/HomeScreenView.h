#pragma once
#include <functional>

#include "game/ui/ScreenView.h"

namespace TarnGame {

class StrategyGameData;

// What the screens on the way into a battle add to a screen: the game data they show,
// and buttons that click with the interface tone.
class HomeScreenView : public ScreenView {
public:
    // The game data; a content error when it is not loaded.
    static StrategyGameData& Data();

protected:
    // Plays "UI_Click", then runs `action`, on a click while this view is in front.
    void Connect(engine::Button* button, std::function<void()> action);
};

}  // namespace TarnGame
