/*
 * Gathers a run's results into one JSON document and writes it to a file. Build puts in the
 * engine's own figures, then calls the registered sections, so their values are those of the
 * moment of writing.
 */
#include "app/Report.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/WholeFile.h"

namespace app {

nlohmann::json Report::Build(engine::Engine& engine) const {
    nlohmann::json report;
    report["frames"] = engine.FrameCount();
    report["gameTime"] = engine.Timing().GameTime();
    nlohmann::json log = nlohmann::json::array();
    // Copied before the sections run, so a line that a section logs is not in this report.
    for (const engine::LogEntry& entry : engine::Log::Captured())
        log.push_back({{"frame", entry.frame}, {"level", engine::Log::LevelName(entry.level)}, {"text", entry.text}});
    report["log"] = std::move(log);
    if (engine::Log::DroppedCount() > 0) report["logDropped"] = engine::Log::DroppedCount();
    // A section named like a key set above, such as "log", would replace it.
    for (const auto& [name, section] : sections_) report[name] = section();
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = engine.Scenes().Active().Name();
    state["timeScale"] = engine.Timing().TimeScale();
    for (const auto& [name, section] : state_) state[name] = section();
    report["state"] = std::move(state);
    return report;
}

bool Report::Write(engine::Engine& engine, const std::string& file) const {
    // Log texts and preference values come from outside and need not be UTF-8: their
    // stray bytes become U+FFFD rather than costing the whole report.
    const std::string text = Build(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    // Written atomically, so a failed write does not leave half a report under the file's name.
    if (!engine::whole_file::WriteAtomically(file, text, error)) {
        engine::Log::Error("cannot write the report: " + error);
        return false;
    }
    return true;
}

}  // namespace app
