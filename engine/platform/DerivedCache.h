#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Sha256.h"

namespace engine {

// Results worked out from content that cost time to redo at every start (rasterised
// art, synthesised sounds), kept on disk between runs.
//
// An entry is found by its key: the SHA-256 of the kind of result, the code that makes
// it (CodeVersion()) and every content byte it is made from, so an entry can never be
// handed back for other content or after the code that made it has changed. Entries are
// written atomically (temporary file, then rename) and checked when read: a file of the
// wrong size, header, key or checksum is ignored, as if it were missing, and replaced
// by the next Put. A folder that can't be created or written only means no cache.
//
// File: "BWSCACHE" + format (4 bytes), key digest (32), payload size (8), payload
// checksum (8), payload. Numbers in the machine's own byte order: the cache is local.
class DerivedCache {
public:
    using Key = Sha256::Digest;

    // An empty folder is no cache: every Get misses and every Put is dropped.
    explicit DerivedCache(std::filesystem::path folder);

    // $XDG_CACHE_HOME/bowstand, else ~/.cache/bowstand; empty when neither is known.
    static std::filesystem::path DefaultFolder();
    // The process's cache, in DefaultFolder() unless UseShared chose another folder.
    static DerivedCache& Shared();
    static void UseShared(std::filesystem::path folder);

    // The key for a result of `kind` made from `content`.
    static Key KeyOf(std::string_view kind, std::string_view content);
    // A digest of the sources that make cached results, produced by the build.
    static std::string_view CodeVersion();

    std::optional<std::string> Get(const Key& key) const;
    // False when nothing was stored (no folder, or it can't be written).
    bool Put(const Key& key, std::string_view payload);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FileFor(const Key& key) const;

private:
    std::filesystem::path folder_;
    std::atomic<bool> writable_{true};
};

}  // namespace engine
