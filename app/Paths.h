#pragma once
#include <filesystem>
#include <string>

namespace app {

// The content folder: the one given, else the installed share/bowstand beside the
// program's bin/ folder, else "assets" next to the program or above it (a build
// tree inside the source tree), else the source tree's. The program is found by its
// real path, so a link to it elsewhere (a symlink in ~/bin) still finds its prefix.
std::filesystem::path FindAssetsDir(const std::string& given, const char* argv0);
// The save folder: the one given, else $XDG_DATA_HOME/bowstand, else ~/.local/share/bowstand.
std::filesystem::path FindDataDir(const std::string& given);
// The log folder: $XDG_STATE_HOME/bowstand, else ~/.local/state/bowstand; empty when
// neither can be told (no HOME).
std::filesystem::path FindStateDir();

}  // namespace app
