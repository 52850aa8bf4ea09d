#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Module.h"

namespace engine {

// The application's persistent data folder: whole files under plain names, each
// written atomically (see whole_file::WriteAtomically).
//
// Names are plain file names: letters, digits, '_', '-' and '.', at most
// kMaxNameLength bytes, not starting with '.' and never "..". Anything else (a separator, a path) is refused
// with an error in the log and touches no file, since names are built from ids
// that come from outside.
//
// A folder that can't be created is reported once and the game runs on: reads find
// nothing and writes return false. A folder that can be read but not written (a
// read-only disk) is reported once too: reads go on, writes return false without a
// word. A write that fails is reported once per file until that file is written
// again successfully, so a full disk doesn't flood the log. At start-up the
// temporary files that interrupted writes left behind are removed.
// Without a folder (an empty path, as in tests) the files live in memory.
class DataFolderModule : public Module {
public:
    static constexpr std::size_t kMaxNameLength = 128;

    explicit DataFolderModule(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return folder_; }
    bool InMemory() const { return folder_.empty(); }
    // False when the folder couldn't be created.
    bool Usable() const { return usable_; }
    // False when nothing can be written to it this run.
    bool Writable() const { return usable_ && writable_; }

    // A disk's failures on demand: when set, it is asked before each file is read or
    // written, and an errno it returns fails that operation as the disk would.
    using Fault = std::function<int(std::string_view name, bool writing)>;
    void InjectFaults(Fault fault) { fault_ = std::move(fault); }

    bool Exists(std::string_view name) const;
    // The whole file, bytes as they are; nothing when it is missing or unreadable.
    std::optional<std::string> Read(std::string_view name) const;
    bool Write(std::string_view name, std::string_view bytes);
    // True when a file was removed.
    bool Remove(std::string_view name);

    static bool IsValidName(std::string_view name);

private:
    bool CheckName(std::string_view name, const char* operation) const;
    void ProbeWrites();
    int FaultOf(std::string_view name, bool writing) const { return fault_ ? fault_(name, writing) : 0; }

    std::filesystem::path folder_;
    bool usable_ = true;
    bool writable_ = true;
    Fault fault_;
    std::map<std::string, std::string, std::less<>> memory_;
    std::set<std::string, std::less<>> failingWrites_;
};

// Shorthand for the running engine's data folder.
class DataFolder {
public:
    static const std::filesystem::path& Path();
    static bool Exists(std::string_view name);
    static std::optional<std::string> Read(std::string_view name);
    static bool Write(std::string_view name, std::string_view bytes);
    static bool Remove(std::string_view name);
};

}  // namespace engine
