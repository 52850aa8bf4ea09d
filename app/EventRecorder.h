#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace app {

// Writes down every post on the game's event bus, with the frame, the game time,
// the event's name and its sender, for the headless report.
class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const nlohmann::json& Events() const { return events_; }

private:
    engine::ListenerId listener_ = 0;
    nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace app
