#pragma once
#include "engine/core/Component.h"

namespace TarnGame::StrategyGameKit {

class Character;

// What shows a character's blood, on the character's own node. The character
// tells it of every assignment of its blood (hits, healing, a new life) through
// ChangeBlood, and of nothing else, so whatever a bar shows (the fill, a floating
// loss) hangs off that one call. The screens provide the bar; a character without
// one fights just the same.
class HealthBar : public engine::Component {
public:
    // A fresh life: remembers the character and the values it holds now and shows
    // the bar full.
    virtual void Init(Character* shown, float current, float max) = 0;
    // The character's blood was just assigned.
    virtual void ChangeBlood(float current, float max) = 0;
};

}  // namespace TarnGame::StrategyGameKit
