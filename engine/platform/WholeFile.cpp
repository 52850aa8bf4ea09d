#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine::whole_file {
namespace {

std::string Describe(const char* step, const std::filesystem::path& path, int err) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(err);
}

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

std::optional<std::string> Read(const std::filesystem::path& file, std::string& error) {
    error.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) error = Describe("cannot open", file, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file: " + file.string();
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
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

bool WriteAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    error.clear();
    const std::filesystem::path folder = file.parent_path();
    // Hidden, and unique per writer, so two writers never share a temporary file.
    std::string pattern = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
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
        err = errno;
    } else if (::fsync(fd) != 0) {
        step = "cannot flush";
        err = errno;
    }
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        err = errno;
    }
    if (!step && ::rename(temp.data(), file.c_str()) != 0) {
        step = "cannot replace";
        err = errno;
    }
    if (step) {
        error = Describe(step, file, err);
        ::unlink(temp.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace engine::whole_file
