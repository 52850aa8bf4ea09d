/*
 * Hashes a folder's files into one hex string and remembers it by path; the returned reference
 * stays valid because map entries do not move.
 */
#include "app/replay/ContentDigest.h"

#include <algorithm>
#include <map>
#include <system_error>
#include <vector>

#include "engine/core/Sha256.h"
#include "engine/platform/WholeFile.h"

namespace app {

const std::string& ContentDigest(const std::filesystem::path& assetsDir) {
    static std::map<std::filesystem::path, std::string> known;
    if (auto it = known.find(assetsDir); it != known.end()) return it->second;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(assetsDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    // Directory iteration has no set order, so sorting is what makes the digest repeatable.
    std::sort(files.begin(), files.end());
    engine::Sha256 digest;
    for (const std::filesystem::path& file : files) {
        std::string readError;
        const std::optional<std::string> bytes = engine::whole_file::Read(file, readError);
        // Relative and with forward slashes, so neither the folder's place nor the platform's
        // separator counts.
        const std::string name = file.lexically_relative(assetsDir).generic_string();
        // The zero byte keeps name and size apart: "a1" with size 2 and "a" with size 12 would
        // otherwise both read "a12".
        digest.Update(name).Update(std::string_view("\0", 1));
        digest.Update(std::to_string(bytes ? bytes->size() : 0)).Update(std::string_view("\0", 1));
        if (bytes) digest.Update(*bytes);
    }
    return known[assetsDir] = engine::Sha256::Hex(digest.Final());
}

}  // namespace app
