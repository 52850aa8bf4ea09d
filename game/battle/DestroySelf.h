#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace TarnGame::StrategyGameKit {
class Character;
}

namespace TarnGame {

// An area in world units: left edge x, bottom edge y, and its size.
struct LiveRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool Contains(float px, float py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
};

// A lifetime for spawned units that must not live for ever: the unit dies after
// `LifeCycle` seconds of game time (`TimeBase`), or as soon as it leaves
// `LiveArea` (`AreaBase`).
class DestroySelf : public engine::ComponentT<DestroySelf> {
public:
    DestroySelf() = default;
    DestroySelf(const DestroySelf& other)
        : engine::ComponentT<DestroySelf>(other),
          TimeBase(other.TimeBase),
          LifeCycle(other.LifeCycle),
          AreaBase(other.AreaBase),
          LiveArea(other.LiveArea) {}

    // The clock starts with every life of the unit, pooled lives included.
    void OnEnable() override;
    void Update() override;
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;

    bool TimeBase = true;
    float LifeCycle = 20.0f;
    bool AreaBase = false;
    LiveRect LiveArea{-10.0f, -10.0f, 50.0f, 20.0f};
    engine::Ref<StrategyGameKit::Character> character;

private:
    engine::Sequence Expire();
    void Kill();
};

}  // namespace TarnGame
