/*
 * Turns a node about its z axis by frame time while a separate sequence counts laps by waiting, so
 * the count follows elapsed seconds and not the angle.
 */
#include "app/demo/Orbit.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace app {

void Orbit::Read(const nlohmann::json& fields, engine::TemplateReader& reader) {
    degreesPerSecond_ = reader.Get<float>(fields, "degreesPerSecond", degreesPerSecond_);
    if (degreesPerSecond_ == 0.0f) reader.Fail("degreesPerSecond must not be 0");
}

void Orbit::Start() { StartSequence(CountLaps()); }

void Orbit::Update() {
    glm::vec3 angles = GetNode()->LocalEulerAngles();
    angles.z += degreesPerSecond_ * engine::Time::DeltaTime();
    GetNode()->SetLocalEulerAngles(angles);
}

engine::Sequence Orbit::CountLaps() {
    // Only the size of the speed matters here, its sign being the direction: the default 90 gives
    // laps of 4 seconds, and so does -90.
    const float lap = 360.0f / std::abs(degreesPerSecond_);
    for (;;) {
        co_await engine::WaitSeconds(lap);
        ++laps_;
        engine::Log::Debug(GetNode()->Name() + " completed lap " + std::to_string(laps_));
    }
}

}  // namespace app
