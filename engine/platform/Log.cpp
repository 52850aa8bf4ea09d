/*
 * Sends a log line that passes the level filter to the console, the log file, the crash report and
 * an in-memory capture, in that order. The static methods of Log all work on one shared LogState,
 * made on first use. A failing file is noticed in two stages: spdlog's error handler notes the
 * message, and Write closes the file once the logging call is over. The queries at the end look at
 * the capture alone, not at the file.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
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
    std::shared_ptr<spdlog::logger> file;
    std::string fileFault;  // set by the file's error handler, reported on the next line

    spdlog::logger& Logger() {
        // Made when first needed and then kept: stderr_color_mt registers the name with spdlog,
        // and registering it twice would throw.
        if (!logger) {
            logger = spdlog::stderr_color_mt("bowstand");
            logger->set_pattern("[%l] %v");
            logger->set_level(spdlog::level::trace);
        }
        return *logger;
    }
};

// A static inside the function, so logging works even from the constructors of other files' global
// objects.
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

// A file that stopped taking lines (disk full, folder removed) is closed and told
// of once, through the console and the capture; the run goes on without it.
void ReportFileFault(LogState& state) {
    if (state.fileFault.empty()) return;
    const std::string line = "the log file stopped working and is closed: " + state.fileFault;
    // The warning is a log line itself. With the file closed and the fault cleared first, it can't
    // go back to the broken file or set off a second report.
    state.file.reset();
    state.fileFault.clear();
    Log::Warning(line);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Relies on the values of LogLevel rising with severity, Off being no level for a line.
    if (level < state.level || level == LogLevel::Off) return;
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    if (state.console) state.Logger().log(ToSpd(level), "{}", text);
    if (state.file) {
        state.file->log(ToSpd(level), "{}", text);
        ReportFileFault(state);
    }
    // Comes before the capture's limit is tested, so the crash report still gets lines once the
    // capture is full.
    crash_report::NoteLogLine(LevelName(level), text);
    // A full capture keeps its oldest lines and only counts the new ones.
    if (state.captured.size() >= kCaptureLimit) {
        ++state.dropped;
        return;
    }
    Engine* engine = Engine::TryCurrent();
    state.captured.push_back({engine ? engine->FrameCount() : 0, level, std::string(text)});
}

bool Log::OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keptFiles,
                   std::string& error) {
    LogState& state = State();
    // The file in use is closed before the new one is tried, so after a failure there is no log
    // file at all.
    state.file.reset();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot make " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    try {
        // The last argument rotates at opening: a log left by an earlier run is moved aside rather
        // than added to.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keptFiles, true);
        // Built directly and so not registered with spdlog, which lets OpenFile run again under
        // the same logger name.
        state.file = std::make_shared<spdlog::logger>("bowstand-file", std::move(sink));
    } catch (const spdlog::spdlog_ex& e) {
        error = e.what();
        return false;
    }
    state.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Write has already filtered by level; spdlog's default of info would drop debug lines here.
    state.file->set_level(spdlog::level::trace);
    state.file->flush_on(spdlog::level::trace);  // a crash loses no line of a bug report
    // Runs inside the file logger's own call, so it only takes a note: closing the file here would
    // destroy the logger while it is working. The first message is kept.
    state.file->set_error_handler([](const std::string& message) {
        if (State().fileFault.empty()) State().fileFault = message;
    });
    return true;
}

void Log::CloseFile() { State().file.reset(); }
bool Log::FileOpen() { return State().file != nullptr; }

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetConsole(bool enabled) { State().console = enabled; }
const std::vector<LogEntry>& Log::Captured() { return State().captured; }
std::size_t Log::DroppedCount() { return State().dropped; }

void Log::ClearCapture() {
    State().captured.clear();
    State().dropped = 0;
}

// Lines dropped at the limit aren't seen, here or in Count. This takes `atLeast` and anything more
// severe, while Count wants the exact level.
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

// Names must match LevelName exactly, in lower case. `out` is left alone when none does.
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
