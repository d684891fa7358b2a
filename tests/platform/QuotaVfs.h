// Test helper: a disk with little free space, as SQLite sees it. While installed, SQLite's default file
// system is the real one with one difference: growing a file takes its bytes from `freeBytes`, and a
// write that would need more than is free fails with SQLITE_FULL, as on a full disk. Shrinking or
// deleting a file gives its bytes back.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace torvane::test {

class QuotaVfs {
  public:
    static inline sqlite3_int64 freeBytes = 0;

    QuotaVfs() {
        real = sqlite3_vfs_find("unix");
        vfs = *real;
        vfs.zName = "quota";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.pAppData = real;
        vfs.xOpen = &Open;
        vfs.xDelete = &Delete;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~QuotaVfs() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
    QuotaVfs(const QuotaVfs&) = delete;
    QuotaVfs& operator=(const QuotaVfs&) = delete;

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // the real file, in the bytes right after this struct
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // Takes the bytes a file of `size` needs to reach `end`; false if the disk has not got them.
    static bool Grow(sqlite3_int64 size, sqlite3_int64 end) {
        if (end <= size) return true;
        if (end - size > freeBytes) return false;
        freeBytes -= end - size;
        return true;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        auto* quota = reinterpret_cast<File*>(file);
        quota->real = reinterpret_cast<sqlite3_file*>(quota + 1);
        int rc = real->xOpen(real, name, quota->real, flags, outFlags);
        quota->base.pMethods = quota->real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        std::error_code ec;
        auto size = std::filesystem::file_size(name, ec);
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        int rc = real->xDelete(real, name, syncDir);
        if (rc == SQLITE_OK && !ec) freeBytes += static_cast<sqlite3_int64>(size);
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) {
                int rc = Real(f)->pMethods->xClose(Real(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
            },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                sqlite3_int64 size = 0;
                Real(f)->pMethods->xFileSize(Real(f), &size);
                if (!Grow(size, offset + amount)) return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 newSize) {
                sqlite3_int64 size = 0;
                Real(f)->pMethods->xFileSize(Real(f), &size);
                if (!Grow(size, newSize)) return SQLITE_FULL;
                int rc = Real(f)->pMethods->xTruncate(Real(f), newSize);
                if (rc == SQLITE_OK && newSize < size) freeBytes += size - newSize;
                return rc;
            },
            [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, pageSize, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
            // No memory-mapped reads: every access goes through the methods above.
            [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            },
            [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
        };
        return methods;
    }

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
};

}  // namespace torvane::test
