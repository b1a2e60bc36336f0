#pragma once
// A disk with little room, for the SQLite store: a file layer over the system's that passes every
// call through, but refuses with SQLITE_FULL a write that would make the files opened through it
// grow past the free bytes left, as a full disk does. Shrinking or deleting a file gives its bytes
// back. It can also hold the database files read-only: asked for reading and writing, they are
// opened for reading only, as the system's layer does with a file it may not write. Open a store
// with Options::vfs = SmallDisk::name. One disk for the whole test program; each instance sets its
// free room and resets it to "unlimited" and writable when it goes.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace test {

class SmallDisk {
public:
    static constexpr const char* name = "tinct-small-disk";
    static constexpr std::int64_t unlimited = std::numeric_limits<std::int64_t>::max() / 2;

    explicit SmallDisk(std::int64_t freeBytes) {
        install();
        free() = freeBytes;
    }
    ~SmallDisk() {
        free() = unlimited;
        readOnly() = false;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    void setFree(std::int64_t bytes) { free() = bytes; }
    void setReadOnly(bool on) { readOnly() = on; }
    std::int64_t freeBytes() const { return free(); }

private:
    struct File {
        sqlite3_file base; // must come first: SQLite sees this
        sqlite3_file* real;
    };

    static std::int64_t& free() {
        static std::int64_t bytes = unlimited;
        return bytes;
    }
    static bool& readOnly() {
        static bool on = false;
        return on;
    }
    static sqlite3_vfs*& system() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static std::int64_t sizeOf(sqlite3_file* file) {
        sqlite3_int64 size = 0;
        return file->pMethods->xFileSize(file, &size) == SQLITE_OK ? size : 0;
    }

    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods io = {
            3,
            [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
            [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
                return real(f)->pMethods->xRead(real(f), out, amount, offset);
            },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                const std::int64_t growth = offset + amount - sizeOf(real(f));
                if (growth > 0 && growth > free()) return SQLITE_FULL;
                const int code = real(f)->pMethods->xWrite(real(f), data, amount, offset);
                if (code == SQLITE_OK && growth > 0) free() -= growth;
                return code;
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                const std::int64_t before = sizeOf(real(f));
                const int code = real(f)->pMethods->xTruncate(real(f), size);
                if (code == SQLITE_OK) free() += before - sizeOf(real(f));
                return code;
            },
            [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
            [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
            [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
            [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
            [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            },
            [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return real(f)->pMethods->xFetch(real(f), offset, amount, out);
            },
            [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
                return real(f)->pMethods->xUnfetch(real(f), offset, page);
            },
        };
        return io;
    }

    static void install() {
        static const bool registered = [] {
            system() = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs v = *system();
            v.pNext = nullptr;
            v.szOsFile = static_cast<int>(sizeof(File)) + system()->szOsFile;
            v.zName = name;
            v.pAppData = nullptr;
            v.xOpen = [](sqlite3_vfs*, sqlite3_filename path, sqlite3_file* f, int flags, int* outFlags) {
                if (readOnly() && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
                    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
                File* file = reinterpret_cast<File*>(f);
                file->real = reinterpret_cast<sqlite3_file*>(file + 1);
                const int code = system()->xOpen(system(), path, file->real, flags, outFlags);
                file->base.pMethods = file->real->pMethods ? &methods() : nullptr;
                return code;
            };
            v.xDelete = [](sqlite3_vfs*, const char* path, int syncDir) {
                std::error_code missing;
                const auto size = std::filesystem::file_size(path, missing);
                const int code = system()->xDelete(system(), path, syncDir);
                if (code == SQLITE_OK && !missing) free() += static_cast<std::int64_t>(size);
                return code;
            };
            v.xAccess = [](sqlite3_vfs*, const char* path, int flags, int* out) {
                return system()->xAccess(system(), path, flags, out);
            };
            v.xFullPathname = [](sqlite3_vfs*, const char* path, int n, char* out) {
                return system()->xFullPathname(system(), path, n, out);
            };
            // The rest (dynamic loading, randomness, sleep, time, system calls) are the system's,
            // copied above; they take the vfs pointer but the unix layer does not look at it.
            return sqlite3_vfs_register(&v, 0) == SQLITE_OK;
        }();
        (void)registered;
    }
};

} // namespace test
