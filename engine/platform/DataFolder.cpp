/*
 * Persistent files are served from a disk folder or, when the path is empty, from a map with the
 * same interface. The constructor settles what the run can do: usable_ falls when the folder can't
 * be made, writable_ when the probe fails, and later calls test these flags before touching the
 * disk. Each operation checks the name first, then branches to memory or disk. The static
 * DataFolder calls forward to the engine's module.
 */
#include "engine/platform/DataFolder.h"

#include <cstring>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/ModuleAccess.h"
#include "engine/platform/WholeFile.h"

namespace engine {

DataFolderModule::DataFolderModule(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (InMemory()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Something other than a directory may already stand at this path. The explicit error gives
    // the log line a reason and leads to the same branch as a failed creation.
    if (!ec && !std::filesystem::is_directory(folder_, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        usable_ = false;
        Log::Error("Data folder " + folder_.string() + " cannot be created (" + ec.message() +
                   "): saves and preferences will not be kept this run");
        // With usable_ false, neither the sweep nor the write probe has a folder to work on.
        return;
    }
    if (const int swept = whole_file::RemoveStaleTemporaries(folder_); swept > 0)
        Log::Info("Data folder: removed " + std::to_string(swept) + " temporary file(s) of interrupted writes");
    ProbeWrites();
}

// One line at start-up rather than one per file that fails to save later.
void DataFolderModule::ProbeWrites() {
    std::string error;
    if (whole_file::CanCreateFiles(folder_, error)) return;
    // usable_ stays true, so Exists and Read still reach the files while Write and Remove stop at
    // Writable().
    writable_ = false;
    Log::Error("Data folder " + folder_.string() + " cannot be written (" + error +
               "): the game runs without saving this run, and nothing in it is changed");
}

// "save-1.json" passes; "", ".save", "a/b" and "a..b" don't. Two dots in a row are refused
// anywhere in the name, not only when they are the whole of it.
bool DataFolderModule::IsValidName(std::string_view name) {
    // A leading '.' is left to the temporary files of atomic writes.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        // Explicit ranges keep the answer independent of the locale; bytes of non-ASCII letters
        // are refused.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool DataFolderModule::CheckName(std::string_view name, const char* operation) const {
    if (IsValidName(name)) return true;
    Log::Error(std::string("Data folder: refused to ") + operation + " \"" + std::string(name) +
               "\": not a plain file name (letters, digits, '_', '-', '.')");
    return false;
}

bool DataFolderModule::Exists(std::string_view name) const {
    if (!CheckName(name, "test")) return false;
    if (InMemory()) return memory_.find(name) != memory_.end();
    std::error_code ec;
    // A directory of that name doesn't count as a file, and an error while looking gives false
    // without a log line.
    return usable_ && std::filesystem::is_regular_file(folder_ / name, ec);
}

std::optional<std::string> DataFolderModule::Read(std::string_view name) const {
    if (!CheckName(name, "read")) return std::nullopt;
    if (InMemory()) {
        auto it = memory_.find(name);
        return it == memory_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    if (!usable_) return std::nullopt;
    // An injected fault is asked for before the file is touched; a nonzero errno takes the place
    // of the real read. Folders in memory return earlier and don't ask.
    if (const int err = FaultOf(name, false)) {
        Log::Error("Data folder: cannot read " + (folder_ / name).string() + ": " + std::strerror(err));
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> bytes = whole_file::Read(folder_ / name, error);
    if (!error.empty()) Log::Error("Data folder: " + error);
    return bytes;
}

bool DataFolderModule::Write(std::string_view name, std::string_view bytes) {
    if (!CheckName(name, "write")) return false;
    if (InMemory()) {
        memory_.insert_or_assign(std::string(name), std::string(bytes));
        return true;
    }
    if (!Writable()) return false;
    std::string error;
    if (const int err = FaultOf(name, true)) {
        error = "cannot write " + (folder_ / name).string() + ": " + std::strerror(err);
    } else if (whole_file::WriteAtomically(folder_ / name, bytes, error)) {
        // Success forgets the earlier failure, so the next one is reported again. If writes 1 and
        // 2 fail, 3 succeeds and 4 fails, the log gets a line for 1 and for 4.
        if (auto it = failingWrites_.find(name); it != failingWrites_.end()) failingWrites_.erase(it);
        return true;
    }
    // insert gives true in second only when the name was not yet in the set, which limits the log
    // to the first failure of a series. Injected and real failures both arrive here.
    if (failingWrites_.insert(std::string(name)).second)
        Log::Error("Data folder: " + error + " (the old file is kept; further failures for this file are not reported)");
    return false;
}

bool DataFolderModule::Remove(std::string_view name) {
    if (!CheckName(name, "remove")) return false;
    if (InMemory()) return memory_.erase(std::string(name)) > 0;
    if (!Writable()) return false;
    std::error_code ec;
    const std::filesystem::path file = folder_ / name;
    // A directory of that name isn't ours to delete.
    if (std::filesystem::is_directory(file, ec)) return false;
    // A missing file gives false with no error set, so removing it twice logs nothing. The
    // directory test above is needed because this call would also delete an empty directory.
    const bool removed = std::filesystem::remove(file, ec);
    if (ec) Log::Error("Data folder: cannot remove " + file.string() + ": " + ec.message());
    return removed;
}

namespace {
// The module is looked up again on each call, so no reference outlives the engine that owns it.
DataFolderModule& Folder() { return RequireModule<DataFolderModule>("DataFolder"); }
}  // namespace

const std::filesystem::path& DataFolder::Path() { return Folder().Path(); }
bool DataFolder::Exists(std::string_view name) { return Folder().Exists(name); }
std::optional<std::string> DataFolder::Read(std::string_view name) { return Folder().Read(name); }
bool DataFolder::Write(std::string_view name, std::string_view bytes) { return Folder().Write(name, bytes); }
bool DataFolder::Remove(std::string_view name) { return Folder().Remove(name); }

}  // namespace engine
