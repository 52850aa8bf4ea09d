#include "engine/platform/DerivedCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/WholeFile.h"

namespace engine {

// Made by the build from the sources whose output is cached (DerivedCacheVersion.cpp).
const char* DerivedCacheSourceDigest();

namespace {

constexpr char kMagic[8] = {'B', 'W', 'S', 'C', 'A', 'C', 'H', 'E'};
// Raised when the file layout changes.
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeaderSize = sizeof(kMagic) + sizeof(kFormat) + 32 + 8 + 8;

// Catches a file damaged or cut short on the disk; the key, not this, keeps entries apart.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    }
    for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<std::uint8_t>(bytes[i])) * 0x100000001b3ull;
    return hash ^ (hash >> 29);
}

template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

std::unique_ptr<DerivedCache>& SharedSlot() {
    static std::unique_ptr<DerivedCache> shared;
    return shared;
}

}  // namespace

DerivedCache::DerivedCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path DerivedCache::DefaultFolder() {
    // A relative XDG_CACHE_HOME is ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "bowstand";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache/bowstand";
    return {};
}

DerivedCache& DerivedCache::Shared() {
    auto& shared = SharedSlot();
    if (!shared) shared = std::make_unique<DerivedCache>(DefaultFolder());
    return *shared;
}

void DerivedCache::UseShared(std::filesystem::path folder) { SharedSlot() = std::make_unique<DerivedCache>(std::move(folder)); }

std::string_view DerivedCache::CodeVersion() { return DerivedCacheSourceDigest(); }

DerivedCache::Key DerivedCache::KeyOf(std::string_view kind, std::string_view content) {
    Sha256 hash;
    const std::uint64_t kindSize = kind.size(), versionSize = CodeVersion().size();
    // Lengths first, so that no split of the same bytes between the parts gives the same key.
    hash.Update({reinterpret_cast<const char*>(&kindSize), sizeof(kindSize)}).Update(kind);
    hash.Update({reinterpret_cast<const char*>(&versionSize), sizeof(versionSize)}).Update(CodeVersion());
    return hash.Update(content).Final();
}

std::filesystem::path DerivedCache::FileFor(const Key& key) const { return folder_ / (Sha256::Hex(key) + ".bin"); }

std::optional<std::string> DerivedCache::Get(const Key& key) const {
    if (folder_.empty()) return std::nullopt;
    std::string error;
    std::optional<std::string> bytes = whole_file::Read(FileFor(key), error);
    if (!bytes) return std::nullopt;
    const auto rejected = [&](const char* why) -> std::optional<std::string> {
        Log::Debug("cache entry " + FileFor(key).string() + " ignored: " + why);
        return std::nullopt;
    };
    if (bytes->size() < kHeaderSize) return rejected("shorter than its header");
    const char* at = bytes->data();
    std::uint32_t format;
    std::uint64_t size, checksum;
    std::memcpy(&format, at + sizeof(kMagic), sizeof(format));
    if (std::memcmp(at, kMagic, sizeof(kMagic)) != 0 || format != kFormat) return rejected("not a cache file of this version");
    at += sizeof(kMagic) + sizeof(format);
    if (std::memcmp(at, key.data(), key.size()) != 0) return rejected("made for another key");
    std::memcpy(&size, at + 32, 8);
    std::memcpy(&checksum, at + 40, 8);
    if (size != bytes->size() - kHeaderSize) return rejected("size does not match");
    std::string payload = bytes->substr(kHeaderSize);
    if (Checksum(payload) != checksum) return rejected("checksum does not match");
    return payload;
}

bool DerivedCache::Put(const Key& key, std::string_view payload) {
    if (folder_.empty() || !writable_) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string bytes;
    bytes.reserve(kHeaderSize + payload.size());
    bytes.append(kMagic, sizeof(kMagic));
    Append(bytes, kFormat);
    bytes.append(reinterpret_cast<const char*>(key.data()), key.size());
    Append(bytes, static_cast<std::uint64_t>(payload.size()));
    Append(bytes, Checksum(payload));
    bytes.append(payload);
    std::string error;
    // Not flushed to the disk: an entry cut short by a crash fails its check and is made again.
    if (whole_file::WriteAtomically(FileFor(key), bytes, error, false)) return true;
    // One failure stands for the rest of the run: a read-only or full disk stays so.
    writable_ = false;
    Log::Debug("no cache this run: " + error);
    return false;
}

}  // namespace engine
