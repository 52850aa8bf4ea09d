#include "game/data/SaveFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace TarnGame {
namespace {
// The wall clock only names the kept copy; it decides nothing in the game.
std::string TimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}
}  // namespace

bool SaveFile::IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string SaveFile::FullPath(std::string_view name) {
    return (engine::DataFolder::Path() / std::string(name)).string();
}

bool SaveFile::Exists(std::string_view name) { return engine::DataFolder::Exists(name); }

std::optional<std::string> SaveFile::Read(std::string_view name) { return engine::DataFolder::Read(name); }

bool SaveFile::Write(std::string_view name, std::string_view bytes) { return engine::DataFolder::Write(name, bytes); }

std::string SaveFile::MoveAside(std::string_view name) {
    const std::optional<std::string> bytes = engine::DataFolder::Read(name);
    std::string kept = std::string(name) + ".corrupt-" + TimestampNow();
    // Two faults within one second must not overwrite the first copy.
    for (int n = 1; engine::DataFolder::Exists(kept); ++n)
        kept = std::string(name) + ".corrupt-" + TimestampNow() + "-" + std::to_string(n);
    if (!engine::DataFolder::Write(kept, bytes.value_or(std::string()))) {
        engine::Log::Error("save file " + std::string(name) + " could not be kept aside; it stays as it is");
        return {};
    }
    engine::DataFolder::Remove(name);
    return kept;
}

}  // namespace TarnGame
