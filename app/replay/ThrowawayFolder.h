#pragma once
#include <filesystem>

namespace app {

// A fresh folder under the system's temporary one, removed with everything in it
// when this goes: a replay's data folder, so that playing it touches no save.
class ThrowawayFolder {
public:
    ThrowawayFolder();  // throws std::runtime_error when no folder can be made
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace app
