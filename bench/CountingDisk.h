// A file layer for SQLite over the system's that counts the bytes written through it: every
// write call's length, to the database, its log and any journal. (The log's index, the -shm
// file, is shared memory that SQLite never writes through a call; it is not counted.) Open a
// store with Options::vfs = CountingDisk::name.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>

namespace bench {

class CountingDisk {
public:
    static constexpr const char* name = "tinct-counting-disk";

    static void install() {
        static const bool registered = [] {
            system() = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs v = *system();
            v.pNext = nullptr;
            v.zName = name;
            v.xOpen = [](sqlite3_vfs*, sqlite3_filename path, sqlite3_file* f, int flags, int* outFlags) {
                const int code = system()->xOpen(system(), path, f, flags, outFlags);
                if (f->pMethods) f->pMethods = countingFor(f->pMethods);
                return code;
            };
            return sqlite3_vfs_register(&v, 0) == SQLITE_OK;
        }();
        if (!registered) std::abort();
    }

    // Bytes written through the layer since the program began.
    static std::uint64_t written() { return bytes(); }

private:
    static std::uint64_t& bytes() {
        static std::uint64_t n = 0;
        return n;
    }
    static sqlite3_vfs*& system() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    // The system's layer gives a database file one set of methods and its log and journals another
    // (they take no locks); each gets a copy whose write counts, then calls the system's.
    struct Kind {
        const sqlite3_io_methods* system = nullptr;
        sqlite3_io_methods counting{};
    };
    static constexpr int kinds = 4;
    static Kind* kindsTable() {
        static Kind table[kinds];
        return table;
    }
    template <int k>
    static int countedWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        bytes() += static_cast<std::uint64_t>(amount);
        return kindsTable()[k].system->xWrite(file, data, amount, offset);
    }
    template <int k> static const sqlite3_io_methods* countingIn(const sqlite3_io_methods* system) {
        Kind& kind = kindsTable()[k];
        if (!kind.system) {
            kind.system = system;
            kind.counting = *system;
            kind.counting.xWrite = countedWrite<k>;
        }
        if (kind.system == system) return &kind.counting;
        if constexpr (k + 1 < kinds) {
            return countingIn<k + 1>(system);
        } else {
            std::abort();
        }
    }
    static const sqlite3_io_methods* countingFor(const sqlite3_io_methods* system) {
        return countingIn<0>(system);
    }
};

} // namespace bench
