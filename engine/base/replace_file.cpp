/*
 * Replaces a file's content through a temporary sibling and a rename. replaceFile first settles
 * which path to write: a missing target is traced through its links by followLinks, an existing
 * regular file is resolved by canonical. Both ways end in writeThroughTemporary, which pushes the
 * text out with writeAll and renames only after a successful sync and close.
 */
#include "engine/base/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {

namespace {

namespace fs = std::filesystem;

// The kernel's own bound on links followed in one path.
constexpr int kMaxLinkHops = 40;

std::string errnoText(int error) { return std::strerror(error); }

// Where a chain of links ends when nothing is there yet: a dangling link gets its file made, and stays.
std::optional<fs::path> followLinks(fs::path path, std::string& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        // lstat looks at the link itself, so the walk stops at the first path that is not a link
        // or cannot be examined.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // A relative target counts from the link's own folder: a/link naming ../b becomes a/../b.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Links that form a loop use up the hops and end here instead of going round forever.
    error = errnoText(ELOOP);
    return std::nullopt;
}

std::optional<std::string> writeThroughTemporary(const fs::path& file, std::string_view text, mode_t mode) {
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errnoText(errno);
    // mkstemp creates the file as 0600, so the mode is set explicitly; fchmod is not subject to
    // the umask.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    // A close error counts only when nothing failed earlier, so the first error is the one
    // reported.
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

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A return of zero sets no errno, so one is supplied for the caller to report.
            if (written == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> replaceFile(const fs::path& file, std::string_view text, mode_t newFileMode) {
    struct stat status {};
    // stat follows links, so ENOENT covers a dangling link as well as a name that does not exist.
    if (::stat(file.c_str(), &status) != 0) {
        if (errno != ENOENT) return errnoText(errno);
        std::string error;
        const std::optional<fs::path> target = followLinks(file, error);
        if (!target) return error;
        return writeThroughTemporary(*target, text, newFileMode);
    }
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    if (!S_ISREG(status.st_mode)) return "it is not a regular file";
    // The temporary file goes beside the file itself, so the rename replaces it and not a link to it.
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return ec.message();
    // The mask drops the file type and keeps the permission and special bits: 0100644 becomes
    // 0644.
    return writeThroughTemporary(real, text, status.st_mode & 07777);
}

}  // namespace eng
