#pragma once

// SQLite's file layer with the faults of a hostile device switched on by the test: a folder or file that
// refuses writes, or a full disk. Made at this layer because chmod does not stop root, and a real full
// disk cannot be had in a test; SQLite sees the same answers it would get from the system.

#include <sqlite3.h>

#include <atomic>

namespace test {

enum class VfsFault {
    None,
    ReadOnly,  // files open only for reading and none can be created, as in a read-only folder
    DiskFull,  // every write fails with SQLITE_FULL, as when the disk has no room left
};

/// Installed as SQLite's default file layer while it lives (so code under test needs no seam), the
/// previous default coming back after.
class FaultyVfs {
public:
    FaultyVfs() : base_(sqlite3_vfs_find(nullptr)) {
        vfs_ = *base_;
        vfs_.iVersion = 2;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.zName = "vorn17-faulty";
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return base(v)->xDelete(base(v), name, sync); };
        vfs_.xAccess = &FaultyVfs::access;
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return base(v)->xFullPathname(base(v), name, n, out);
        };
        vfs_.xDlOpen = nullptr;
        vfs_.xDlError = nullptr;
        vfs_.xDlSym = nullptr;
        vfs_.xDlClose = nullptr;
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return base(v)->xRandomness(base(v), n, out); };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return base(v)->xSleep(base(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) { return base(v)->xCurrentTime(base(v), t); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return base(v)->xGetLastError(base(v), n, out); };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
            return base(v)->xCurrentTimeInt64(base(v), t);
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// Takes effect at the next open or write, also of connections already open.
    void set(VfsFault fault) { fault_ = fault; }

private:
    struct File {
        sqlite3_file file;
        FaultyVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs* base(sqlite3_vfs* v) { return static_cast<FaultyVfs*>(v->pAppData)->base_; }
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return self(f)->real(); }

    static int open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        FaultyVfs& owner = *static_cast<FaultyVfs*>(v->pAppData);
        File* file = self(f);
        file->file.pMethods = nullptr;
        file->owner = &owner;
        if (owner.fault_ == VfsFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) != 0) {
            // What the system does for a folder without write permission: nothing new can be made, and
            // what exists opens for reading only.
            int exists = 0;
            if (name == nullptr || owner.base_->xAccess(owner.base_, name, SQLITE_ACCESS_EXISTS, &exists) != 0 ||
                exists == 0)
                return SQLITE_CANTOPEN;
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = owner.base_->xOpen(owner.base_, name, file->real(), flags, outFlags);
        if (rc == SQLITE_OK && file->real()->pMethods != nullptr) file->file.pMethods = &kMethods;
        return rc;
    }

    static int access(sqlite3_vfs* v, const char* name, int what, int* result) {
        const int rc = base(v)->xAccess(base(v), name, what, result);
        if (static_cast<FaultyVfs*>(v->pAppData)->fault_ == VfsFault::ReadOnly && what == SQLITE_ACCESS_READWRITE)
            *result = 0;
        return rc;
    }

    static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
        const VfsFault fault = self(f)->owner->fault_;
        if (fault == VfsFault::DiskFull) return SQLITE_FULL;
        if (fault == VfsFault::ReadOnly) return SQLITE_READONLY;
        return real(f)->pMethods->xWrite(real(f), data, n, offset);
    }

    static int close(sqlite3_file* f) {
        const int rc = real(f)->pMethods->xClose(real(f));
        f->pMethods = nullptr;
        return rc;
    }

    static constexpr sqlite3_io_methods kMethods = {
        .iVersion = 3,
        .xClose = &FaultyVfs::close,
        .xRead = [](sqlite3_file* f, void* out, int n,
                    sqlite3_int64 offset) { return real(f)->pMethods->xRead(real(f), out, n, offset); },
        .xWrite = &FaultyVfs::write,
        .xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        .xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        .xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        .xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
        .xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
        .xCheckReservedLock = [](sqlite3_file* f,
                                 int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        .xFileControl = [](sqlite3_file* f, int op,
                           void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        .xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        .xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        .xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                      void volatile** out) { return real(f)->pMethods->xShmMap(real(f), page, size, extend, out); },
        .xShmLock = [](sqlite3_file* f, int offset, int n,
                       int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
        .xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        .xShmUnmap = [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); },
        .xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int n,
                     void** out) { return real(f)->pMethods->xFetch(real(f), offset, n, out); },
        .xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset,
                       void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); },
    };

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_{};
    std::atomic<VfsFault> fault_{VfsFault::None};
};

}  // namespace test
