#pragma once
#include "engine/core/Component.h"

namespace TarnGame {

// Registers the components of the screens between the home menu and a battle.
void RegisterHomeScreens();

// Opens the mode choice as a scene's first screen, for a scene that shows the way
// into battle on its own (the chapter map after a campaign battle, when the home
// scene was asked for the map).
class ModeChoiceScene : public engine::ComponentT<ModeChoiceScene> {
public:
    void Start() override;
};

}  // namespace TarnGame
