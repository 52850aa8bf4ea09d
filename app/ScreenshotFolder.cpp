/*
 * Finds where pictures go and picks a free file name there. PicturesFolder asks the environment
 * first and then the user-dirs file, and returns an empty path when neither gives a usable folder;
 * ScreenshotFile builds a name from the local time. Nothing here creates a folder or a file.
 */
#include "app/ScreenshotFolder.h"

#include <fstream>
#include <string>
#include <string_view>

namespace app {
namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";

// Strips one surrounding pair of quotes; the size check keeps a lone quote from counting as both
// ends.
std::string Unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// The file's values are "$HOME/Pictures" or "/absolute"; anything else is not a folder we can trust.
std::filesystem::path FromUserDirs(const std::string& value, const char* home) {
    constexpr std::string_view kHome = "$HOME";
    std::string path;
    if (value.rfind(kHome, 0) == 0) {
        if (!home || *home != '/') return {};
        // With a home of /home/u, "$HOME/Pictures" leaves "/Pictures" and gives /home/u/Pictures,
        // while "$HOMEX/a" leaves "X/a" and is refused.
        const std::string rest = value.substr(kHome.size());
        if (!rest.empty() && rest.front() != '/') return {};
        // "$HOME" or "$HOME/" is how the desktop says there is no pictures folder.
        if (rest.find_first_not_of('/') == std::string::npos) return {};
        path = home + rest;
    } else if (!value.empty() && value.front() == '/') {
        path = value;
    } else {
        return {};
    }
    return std::filesystem::path(path).lexically_normal();
}

std::filesystem::path UserDirsFile(const EnvironmentLookup& environment) {
    // A relative XDG_CONFIG_HOME is treated as if it were not set, and the home folder is tried.
    const char* config = environment("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::filesystem::path(config) / "user-dirs.dirs";
    const char* home = environment("HOME");
    if (!home || *home != '/') return {};
    return std::filesystem::path(home) / ".config" / "user-dirs.dirs";
}

}  // namespace

std::filesystem::path PicturesFolder(const EnvironmentLookup& environment) {
    if (const char* set = environment("XDG_PICTURES_DIR"); set && *set == '/') return std::filesystem::path(set);
    const std::filesystem::path file = UserDirsFile(environment);
    if (file.empty()) return {};
    std::ifstream in(file);
    // Stays empty when the file cannot be opened. A last matching line that is refused also
    // empties it, even after a good one.
    std::filesystem::path found;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kPicturesKey, 0) != 0) continue;
        // The last line wins, as when the shell sources the file.
        found = FromUserDirs(Unquoted(line.substr(kPicturesKey.size())), environment("HOME"));
    }
    return found;
}

std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("bowstand-") + stamp;
    std::filesystem::path file = folder / (base + ".png");
    std::error_code error;
    // With the error_code, exists does not throw; if it cannot tell, it answers false and the
    // current name is used.
    for (int n = 2; std::filesystem::exists(file, error); ++n) file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace app
