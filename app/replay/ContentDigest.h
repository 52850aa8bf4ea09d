#pragma once
#include <filesystem>
#include <string>

namespace app {

// A SHA-256, in hex, of every file of the content folder (names and bytes, in name
// order): two games with the same version and digest fight a battle the same way.
// Worked out once per folder and process.
const std::string& ContentDigest(const std::filesystem::path& assetsDir);

}  // namespace app
