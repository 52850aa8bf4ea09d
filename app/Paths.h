#pragma once
#include <filesystem>
#include <string>

namespace app {

// The content folder: the one given, else "assets" next to the program or above
// it (a build tree inside the source tree), else the source tree's.
std::filesystem::path FindAssetsDir(const std::string& given, const char* argv0);
// The save folder: the one given, else $XDG_DATA_HOME/bowstand, else ~/.local/share/bowstand.
std::filesystem::path FindDataDir(const std::string& given);

}  // namespace app
