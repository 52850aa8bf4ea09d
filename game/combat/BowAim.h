#pragma once

namespace TarnGame::StrategyGameKit {

// The hero's aiming controller as his arrows see it: the launch angle (degrees)
// and speed the bow is drawn to. The hero's arm controller implements it.
class IBowAim {
public:
    virtual ~IBowAim() = default;
    virtual float Degree() const = 0;
    virtual float Speed() const = 0;
};

}  // namespace TarnGame::StrategyGameKit
