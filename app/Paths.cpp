#include "app/Paths.h"

#include <cstdlib>

namespace app {
namespace {
bool IsAssetsDir(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "Resources", ec) || std::filesystem::is_directory(dir / "Scenes", ec);
}
}  // namespace

std::filesystem::path FindAssetsDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (IsAssetsDir(dir / "assets")) return dir / "assets";
    }
    return std::filesystem::path(BOWSTAND_SOURCE_DIR) / "assets";
}

std::filesystem::path FindDataDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "bowstand";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/bowstand";
    return std::filesystem::current_path() / "bowstand-data";
}

}  // namespace app
