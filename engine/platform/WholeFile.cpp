/*
 * Reads and replaces files as a whole. A write goes to a temporary file in the target's own folder
 * and is renamed over the target only after each earlier step succeeded, so a reader sees the old
 * content or the new, not a mixture. Helpers here test whether a folder takes new files, name
 * copies set aside, and clear temporaries that an interrupted write left behind.
 */
#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine::whole_file {
namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandom = 6;  // mkostemp's XXXXXX

// UTC, so the names don't depend on the local time zone. tm counts years from 1900 and months from
// 0.
std::string TimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// ".<name>.tmp-XXXXXX", as WriteAtomically names its temporary files.
bool IsOwnTemporary(std::string_view file) {
    // The shortest match has 1 + 1 + 5 + 6 = 13 characters: in ".a.tmp-abc123" the mark starts at
    // 13 - 6 - 5 = 2.
    if (file.size() < 1 + 1 + kTempMark.size() + kTempRandom || file.front() != '.') return false;
    const std::size_t mark = file.size() - kTempRandom - kTempMark.size();
    if (file.substr(mark, kTempMark.size()) != kTempMark) return false;
    for (char c : file.substr(file.size() - kTempRandom))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string Describe(const char* step, const std::filesystem::path& path, int err) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

// write may take only part of the bytes: if 60 of 100 go out, the loop goes on with the other 40.
// On false, errno still holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too. A failure
// here comes after the new file is in place, so it isn't a failed write.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Nothing with an empty `error` means the file doesn't exist; nothing with a text means it
// couldn't be read. An empty file gives an empty string.
std::optional<std::string> Read(const std::filesystem::path& file, std::string& error) {
    error.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) error = Describe("cannot open", file, errno);
        return std::nullopt;
    }
    struct stat info {};
    // Opening a folder for reading succeeds, so the kind of file has to be checked separately.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file: " + file.string();
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    // The size is only a hint; the loop reads to the end even if the file has grown since.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Describe("cannot read", file, errno);
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Without `flush` the replacement is still a single step, but the new content may be lost if the
// power fails.
bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error, bool flush) {
    error.clear();
    const std::filesystem::path folder = file.parent_path();
    // Hidden, and unique per writer, so two writers never share a temporary file.
    std::string pattern = (folder / ("." + file.filename().string() + std::string(kTempMark) + "XXXXXX")).string();
    // mkostemp writes the chosen name over the X's, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    // mkostemp makes the file readable by its owner only: these are private data.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file in", folder, errno);
        return false;
    }
    const char* step = nullptr;
    int err = 0;
    if (!WriteAll(fd, bytes)) {
        step = "cannot write";
        // Saved at once, because the close below may overwrite errno.
        err = errno;
    } else if (flush && ::fsync(fd) != 0) {
        step = "cannot flush";
        err = errno;
    }
    // The descriptor is closed on each path, but an earlier failure stays the one reported.
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        err = errno;
    }
    if (!step && ::rename(temp.data(), file.c_str()) != 0) {
        step = "cannot replace";
        err = errno;
    }
    // The target has not been touched at this point; only the temporary file has to go.
    if (step) {
        error = Describe(step, file, err);
        ::unlink(temp.data());
        return false;
    }
    if (flush) SyncFolder(folder);
    return true;
}

// Makes a real file, as permission bits alone don't show a read-only mount. The probe's name has
// the form IsOwnTemporary accepts, so a leftover gets cleared as well.
bool CanCreateFiles(const std::filesystem::path& folder, std::string& error) {
    std::string pattern = (folder / (".probe" + std::string(kTempMark) + "XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(pattern.c_str());
    return true;
}

std::string KeptCopyName(std::string_view name, std::string_view kind,
                         const std::function<bool(const std::string&)>& taken) {
    const std::string base = std::string(name) + "." + std::string(kind) + "-" + TimestampNow();
    std::string kept = base;
    // Tries the plain name, then "-2", "-3" and so on, which keeps copies made within the same
    // second apart.
    for (int n = 2; taken(kept); ++n) kept = base + "-" + std::to_string(n);
    return kept;
}

// Goes by name alone and can't tell a leftover from a file still being written, so no write may be
// under way in the folder.
int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!IsOwnTemporary(file) || !it->is_regular_file(ec)) continue;
        // A file that can't be removed is passed over and not counted.
        std::error_code gone;
        removed += std::filesystem::remove(it->path(), gone) ? 1 : 0;
    }
    return removed;
}

}  // namespace engine::whole_file
