#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace TarnGame {

// The save files in the persistent data folder. Names are built from record ids,
// so every name is checked to be plain before any file is touched.
class SaveFile {
public:
    // Letters, digits, '_' and '-' only, and not empty.
    static bool IsPlainName(std::string_view name);

    // The data folder's path + "/" + name.
    static std::string FullPath(std::string_view name);
    static bool Exists(std::string_view name);
    static std::optional<std::string> Read(std::string_view name);
    // Replaces the whole file; false (with the data folder's log line) when it fails.
    static bool Write(std::string_view name, std::string_view bytes);
    // Keeps an unreadable file under "<name>.corrupt-<UTC timestamp>" and removes the
    // original, so the next write starts afresh and nothing the player had is lost.
    // Returns the new name, or empty when the copy could not be written.
    static std::string MoveAside(std::string_view name);
};

}  // namespace TarnGame
