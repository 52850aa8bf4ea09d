#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of a run.
struct RunOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool autoplay = false;   // every battle's player side plays itself
    bool bot = false;        // a player bot plays the whole game through the screens
    std::string dataDir;     // empty: $XDG_DATA_HOME/bowstand or ~/.local/share/bowstand
    std::string assetsDir;   // empty: the install's share/bowstand, next to the executable, else the source tree
    std::string scene;       // empty: the start scene
    std::string stage;
    std::string mode;        // "main" or "endless"
    std::uint32_t seed = 1;
    int fps = 45;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string inputScript;
    std::string reportFile;
    std::string screenshotFile;
    std::string language;
    std::string timeUrl;
    std::string logLevel = "info";
    std::string renderer = "auto";  // the window's: "auto", "gpu" or "software"
    // --fullscreen (true) or --windowed (false) for this run; nothing: as stored.
    std::optional<bool> fullscreen;
    // The local clock, when the time service gives none: "now", or fixed seconds since
    // 1970 in local time. Headless runs default to a fixed clock so that they repeat.
    std::string clock;
    // A recorded battle to fight again, in a throwaway data folder.
    std::string replayFile;
};

// Parses argv; on a fault returns nothing and sets `error` to a line for the user.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
// "bowstand VERSION", the version the build was configured with.
std::string VersionText();

}  // namespace app
