#pragma once
#include <ctime>
#include <filesystem>
#include <functional>

namespace app {

// The environment, as getenv reads it (null for a variable not set); tests pass their own.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The desktop's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when that is not set), read as
// xdg-user-dir reads it: "$HOME/..." or an absolute path. Empty when neither names
// one, or the line names the home folder itself (the desktop's way to have none).
std::filesystem::path PicturesFolder(const EnvironmentLookup& environment);

// "bowstand-YYYYmmdd-HHMMSS.png" in `folder` at the local time `now`; a file of that
// name there already makes it "bowstand-YYYYmmdd-HHMMSS-2.png", and so on.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, std::time_t now);

}  // namespace app
