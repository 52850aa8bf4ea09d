#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/platform/CrashReport.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogEntry> captured;
    std::size_t dropped = 0;
    LogLevel level = LogLevel::Info;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger;

    spdlog::logger& Logger() {
        if (!logger) {
            logger = spdlog::stderr_color_mt("bowstand");
            logger->set_pattern("[%l] %v");
            logger->set_level(spdlog::level::trace);
        }
        return *logger;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: break;
    }
    return spdlog::level::off;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (level < state.level || level == LogLevel::Off) return;
    if (state.console) state.Logger().log(ToSpd(level), "{}", text);
    crash_report::NoteLogLine(LevelName(level), text);
    if (state.captured.size() >= kCaptureLimit) {
        ++state.dropped;
        return;
    }
    Engine* engine = Engine::TryCurrent();
    state.captured.push_back({engine ? engine->FrameCount() : 0, level, std::string(text)});
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetConsole(bool enabled) { State().console = enabled; }
const std::vector<LogEntry>& Log::Captured() { return State().captured; }
std::size_t Log::DroppedCount() { return State().dropped; }

void Log::ClearCapture() {
    State().captured.clear();
    State().dropped = 0;
}

bool Log::Contains(std::string_view text, LogLevel atLeast) {
    for (const LogEntry& entry : State().captured)
        if (entry.level >= atLeast && entry.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Count(LogLevel level) {
    std::size_t n = 0;
    for (const LogEntry& entry : State().captured) n += entry.level == level;
    return n;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "off";
}

bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (name == LevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

}  // namespace engine
