#pragma once
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace app {

// Writes down every post on the game's event bus, with the frame, the game time,
// the event's name and its sender, for the headless report. Kills and summons
// also note the player's energy once the post has been handled.
class EventRecorder {
public:
    EventRecorder();
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const nlohmann::json& Events() const { return events_; }

private:
    engine::ListenerId listener_ = 0;
    engine::ListenerId handledListener_ = 0;
    std::vector<std::size_t> open_;  // entries still waiting for their energy
    nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace app
