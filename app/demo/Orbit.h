#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/resources/TemplateReader.h"

namespace app {

// Demo behaviour: turns its node at a steady rate and, once per lap, reports the
// lap in the log from a timed sequence — enough to see templates, hooks, game
// time and sequences working together in a headless run or a window.
class Orbit : public engine::ComponentT<Orbit> {
public:
    void Read(const nlohmann::json& fields, engine::TemplateReader& reader) override;
    void Start() override;
    void Update() override;
    int Laps() const { return laps_; }

private:
    engine::Sequence CountLaps();

    float degreesPerSecond_ = 90.0f;
    int laps_ = 0;
};

}  // namespace app
