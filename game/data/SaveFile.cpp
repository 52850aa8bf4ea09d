/*
 * Checks save names and hands the file work to engine::DataFolder, adding only the routine that
 * sets an unreadable file aside.
 */
#include "game/data/SaveFile.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/WholeFile.h"

namespace TarnGame {

// The ranges are spelled out, so the locale plays no part; dots and slashes fail, so "hat-2"
// passes and "../x" does not.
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
    const std::string kept = engine::whole_file::KeptCopyName(
        name, "corrupt", [](const std::string& taken) { return engine::DataFolder::Exists(taken); });
    // The copy is written before the original is removed, and a failed write returns early, so the
    // original is still there under its own name.
    if (!engine::DataFolder::Write(kept, bytes.value_or(std::string()))) {
        engine::Log::Error("save file " + std::string(name) + " could not be kept aside; it stays as it is");
        return {};
    }
    engine::DataFolder::Remove(name);
    return kept;
}

}  // namespace TarnGame
