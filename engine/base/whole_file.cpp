/*
 * Reads a file into one string within the given limits. The descriptor is opened first and then
 * examined with fstat, so the type and size checks apply to the very file that is read, even if
 * the path is renamed meanwhile. Each failure fills error and returns nothing, and text read so
 * far is discarded.
 */
#include "engine/base/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// Owns the descriptor and closes it on every return path; copying is deleted because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::string tooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error,
                                         const WholeFileLimits& limits) {
    // Opened without blocking so a FIFO with no writer is seen for what it is instead of hanging here.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = errno == EISDIR ? "it is a folder" : std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        error = "it is a folder";
        return std::nullopt;
    }
    const bool regular = S_ISREG(status.st_mode);
    if (!regular && limits.regularFilesOnly) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (regular && static_cast<std::size_t>(status.st_size) > limits.maxBytes) {
        error = tooLarge(limits.maxBytes);
        return std::nullopt;
    }
    // With the type checks passed, blocking mode is restored, so reading an accepted pipe waits
    // for data instead of failing with EAGAIN.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }

    std::string text;
    // The size only saves reallocations; the loop reads until read returns 0, whatever fstat
    // reported.
    if (regular) text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno == EISDIR ? "it is a folder" : std::strerror(errno);
            return std::nullopt;
        }
        // A file that grows while it is read, or a pipe, is held to the same limit.
        if (static_cast<std::size_t>(got) > limits.maxBytes - text.size()) {
            // The text never exceeds maxBytes, so the subtraction above cannot wrap: with a limit
            // of 10 and 8 bytes held, a chunk of 3 exceeds the 2 left and is refused.
            error = tooLarge(limits.maxBytes);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace eng
