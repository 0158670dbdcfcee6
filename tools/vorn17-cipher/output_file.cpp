#include "tools/vorn17-cipher/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/replace_file.h"

namespace {

std::string errnoText(int error) { return std::strerror(error); }

// Standard output, a device or a pipe, written as it stands; a failed close counts too when the tool
// opened it, since that is where a full disk may first show.
std::optional<std::string> writeInPlace(int fd, std::string_view text, bool closeAfter) {
    bool ok = eng::writeAll(fd, text);
    int error = errno;
    if (closeAfter && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) return errnoText(error);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> writeOutput(const std::string& path, std::string_view text, mode_t newFileMode) {
    if (path == "-") return writeInPlace(STDOUT_FILENO, text, false);
    struct stat status {};
    const bool there = ::stat(path.c_str(), &status) == 0;
    if (!there && errno != ENOENT) return errnoText(errno);
    // Missing, a folder or a regular file (through any links): the safe replacement, or its refusal.
    if (!there || S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)) return eng::replaceFile(path, text, newFileMode);
    // Opened by the name given, so the kernel's own links (/dev/stdout, /dev/fd/N) lead where they should.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errnoText(errno);
    return writeInPlace(fd, text, true);
}
