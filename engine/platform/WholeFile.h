#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file input and output, for files that must never be seen half-written.
namespace whole_file {

// The file's bytes. Nothing when it can't be read; `error` is empty when the file
// simply isn't there, and says why otherwise.
std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);

// Replaces `file` with `bytes` so that anyone reading it, now or after a crash, finds
// either the old file whole or the new one whole: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over
// the target. On failure the temporary file is removed, the old file is untouched,
// and `error` names the step that failed.
// `flush` false leaves the flushing to the system: for files that are checked when
// read and can be made again (a cache), where a lost write costs nothing but time.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error, bool flush = true);

// Whether a file can be created in `folder` now (tried with a temporary file that
// is removed at once); `error` says why not.
bool CanCreateFiles(const std::filesystem::path& folder, std::string& error);

// A name for a kept copy of the damaged file `name`: "<name>.<kind>-<UTC time>",
// with "-2", "-3"... added while `taken` says the name is in use, so that a second
// fault never overwrites the first copy. The wall clock only names the copy.
std::string KeptCopyName(std::string_view name, std::string_view kind,
                         const std::function<bool(const std::string&)>& taken);

// Removes the temporary files that interrupted writes left in `folder` (only those
// of WriteAtomically's own naming); returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace whole_file
}  // namespace engine
