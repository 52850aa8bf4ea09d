#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The headless run's account of itself: frames, game time, the log, and the
// sections that each layer contributes (events, sounds, the state at the end).
class Report {
public:
    using Section = std::function<nlohmann::json()>;

    // A top-level list or object ("events", "sounds").
    void AddSection(std::string name, Section section) { sections_[std::move(name)] = std::move(section); }
    // An entry of "state", taken at the end of the run.
    void AddState(std::string name, Section section) { state_[std::move(name)] = std::move(section); }

    nlohmann::json Build(engine::Engine& engine) const;
    // Writes the report atomically; false (and a logged error) when it cannot.
    bool Write(engine::Engine& engine, const std::string& file) const;

private:
    std::map<std::string, Section> sections_;
    std::map<std::string, Section> state_;
};

}  // namespace app
