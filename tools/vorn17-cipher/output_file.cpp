#include "tools/vorn17-cipher/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The kernel's own bound on links followed in one path.
constexpr int kMaxLinkHops = 40;

std::string errnoText(int error) { return std::strerror(error); }

// Writes all of `text`; false with errno set when a write fails.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Where a chain of links ends when nothing is there yet: a dangling link gets its file made, and stays.
std::optional<fs::path> followLinks(fs::path path, std::string& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = errnoText(ELOOP);
    return std::nullopt;
}

// Standard output, a device or a pipe, written as it stands; a failed close counts too when the tool
// opened it, since that is where a full disk may first show.
std::optional<std::string> writeInPlace(int fd, std::string_view text, bool closeAfter) {
    bool ok = writeAll(fd, text);
    int error = errno;
    if (closeAfter && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) return errnoText(error);
    return std::nullopt;
}

std::optional<std::string> replaceFile(const fs::path& file, std::string_view text, mode_t mode) {
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errnoText(errno);
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return std::nullopt;
    ::unlink(temp.c_str());
    return errnoText(error);
}

}  // namespace

std::optional<std::string> writeOutput(const std::string& path, std::string_view text, mode_t newFileMode) {
    if (path == "-") return writeInPlace(STDOUT_FILENO, text, false);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return errnoText(errno);
        std::string error;
        const std::optional<fs::path> file = followLinks(path, error);
        if (!file) return error;
        return replaceFile(*file, text, newFileMode);
    }
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    if (S_ISREG(status.st_mode)) {
        // The temporary file goes beside the file itself, so the rename replaces it and not a link to it.
        std::error_code ec;
        const fs::path file = fs::canonical(path, ec);
        if (ec) return ec.message();
        return replaceFile(file, text, status.st_mode & 07777);
    }
    // Opened by the name given, so the kernel's own links (/dev/stdout, /dev/fd/N) lead where they should.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errnoText(errno);
    return writeInPlace(fd, text, true);
}
