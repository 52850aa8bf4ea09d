/*
 * Decides where the game finds its content and keeps its saves and logs. A folder given by the
 * caller wins unchecked; otherwise the content is searched for from the program's real path, and
 * the other two follow the XDG variables with HOME as the fallback.
 */
#include "app/Paths.h"

#include <cstdlib>

namespace app {
namespace {
// Either subfolder is enough. An unreadable path counts as no match instead of throwing.
bool IsAssetsDir(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "Resources", ec) || std::filesystem::is_directory(dir / "Scenes", ec);
}

std::filesystem::path ProgramPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Used where /proc cannot be read; argv0 then has to lead to the program.
    if (ec && argv0) exe = std::filesystem::weakly_canonical(argv0, ec);
    return exe;
}

// $NAME/bowstand when NAME is set to an absolute path (the XDG rule: a relative one
// is ignored), else ~/fallback/bowstand.
std::filesystem::path XdgDir(const char* name, const char* fallback) {
    if (const char* xdg = std::getenv(name); xdg && *xdg == '/') return std::filesystem::path(xdg) / "bowstand";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / fallback / "bowstand";
    return {};
}
}  // namespace

std::filesystem::path FindAssetsDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    const std::filesystem::path exe = ProgramPath(argv0);
    const std::filesystem::path installed = (exe.parent_path() / BOWSTAND_ASSETS_FROM_BIN).lexically_normal();
    if (IsAssetsDir(installed)) return installed;
    // For /src/build/app/bowstand this tries /src/build/app/assets, /src/build/assets and
    // /src/assets, and stops before the root.
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (IsAssetsDir(dir / "assets")) return dir / "assets";
    }
    return std::filesystem::path(BOWSTAND_SOURCE_DIR) / "assets";
}

std::filesystem::path FindDataDir(const std::string& given) {
    if (!given.empty()) return given;
    // A relative XDG_DATA_HOME would put the saves wherever the game was started from.
    if (std::filesystem::path dir = XdgDir("XDG_DATA_HOME", ".local/share"); !dir.empty()) return dir;
    // Reached when neither variable gives a folder; saves then depend on the working directory.
    return std::filesystem::current_path() / "bowstand-data";
}

std::filesystem::path FindStateDir() { return XdgDir("XDG_STATE_HOME", ".local/state"); }

}  // namespace app
