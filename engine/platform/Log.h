#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogEntry {
    int frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine log: console output through spdlog, optionally a rotated file, plus an
// in-memory capture that tests and the headless report read. Process-wide, main
// thread only.
class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are neither printed nor captured.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static void SetConsole(bool enabled);

    // Also writes every line (with its time) to `file`. The run starts a fresh file and
    // keeps the last `keptFiles` runs' (or full files') logs beside it as NAME.1.log,
    // NAME.2.log..., each at most `maxBytes` long. False, with the cause in `error`,
    // when the file cannot be made; a file that fails later closes with one warning.
    static bool OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keptFiles,
                         std::string& error);
    static void CloseFile();
    static bool FileOpen();

    static const std::vector<LogEntry>& Captured();
    static std::size_t DroppedCount();
    static void ClearCapture();
    static bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Debug);
    static std::size_t Count(LogLevel level);

    static const char* LevelName(LogLevel level);
    static bool ParseLevel(std::string_view name, LogLevel& out);

    // The capture is bounded so that a long window session cannot grow it without end.
    static constexpr std::size_t kCaptureLimit = 200000;
};

}  // namespace engine
