#pragma once

// Files as a hostile machine leaves them, made in a test's own folder so every case runs unprivileged
// and as root alike: no case relies on a permission the root user would walk past.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

enum class HostileFile {
    Folder,     // a folder where a file should be: it opens, and every read then fails
    Fifo,       // a named pipe nobody writes to: a plain read would wait for ever
    ReadFails,  // a file that opens and then fails its read (the kernel's own memory file)
    Missing,    // nothing there at all
};

inline std::string hostileFileName(HostileFile kind) {
    switch (kind) {
        case HostileFile::Folder: return "Folder";
        case HostileFile::Fifo: return "Fifo";
        case HostileFile::ReadFails: return "ReadFails";
        case HostileFile::Missing: return "Missing";
    }
    return "Unknown";
}

inline const std::vector<HostileFile>& allHostileFiles() {
    static const std::vector<HostileFile> all{HostileFile::Folder, HostileFile::Fifo, HostileFile::ReadFails,
                                              HostileFile::Missing};
    return all;
}

/// Puts `kind` at `file` (its folder is made first); whatever was there goes.
inline void makeHostileFile(const std::filesystem::path& file, HostileFile kind) {
    std::filesystem::create_directories(file.parent_path());
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
    switch (kind) {
        case HostileFile::Folder: std::filesystem::create_directory(file); break;
        case HostileFile::Fifo: ::mkfifo(file.c_str(), 0600); break;
        // /proc/self/mem is a regular file that anyone, root included, can open and whose first page
        // fails to read with an I/O error.
        case HostileFile::ReadFails: std::filesystem::create_symlink("/proc/self/mem", file); break;
        case HostileFile::Missing: break;
    }
}

/// A file of `bytes` zero bytes that takes no room on disk.
inline void makeSparseFile(const std::filesystem::path& file, std::uintmax_t bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).flush();
    std::filesystem::resize_file(file, bytes);
}

}  // namespace test
