#include "app/Report.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace app {

nlohmann::json Report::Build(engine::Engine& engine) const {
    nlohmann::json report;
    report["frames"] = engine.FrameCount();
    report["gameTime"] = engine.Timing().GameTime();
    nlohmann::json log = nlohmann::json::array();
    for (const engine::LogEntry& entry : engine::Log::Captured())
        log.push_back({{"frame", entry.frame}, {"level", engine::Log::LevelName(entry.level)}, {"text", entry.text}});
    report["log"] = std::move(log);
    if (engine::Log::DroppedCount() > 0) report["logDropped"] = engine::Log::DroppedCount();
    for (const auto& [name, section] : sections_) report[name] = section();
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = engine.Scenes().Active().Name();
    state["timeScale"] = engine.Timing().TimeScale();
    for (const auto& [name, section] : state_) state[name] = section();
    report["state"] = std::move(state);
    return report;
}

bool Report::Write(engine::Engine& engine, const std::string& file) const {
    const std::string text = Build(engine).dump(2) + "\n";
    const std::filesystem::path target(file);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            engine::Log::Error("cannot write the report to " + file);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        engine::Log::Error("cannot write the report to " + file + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace app
