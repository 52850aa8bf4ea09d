/*
 * Makes a uniquely named folder when built and deletes it with its contents when destroyed.
 */
#include "app/replay/ThrowawayFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

ThrowawayFolder::ThrowawayFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "bowstand-replay-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in the string's own buffer, so pattern is the
    // finished path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder to play the replay in (" + pattern + "): " + std::strerror(errno));
    path_ = pattern;
}

ThrowawayFolder::~ThrowawayFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace app
