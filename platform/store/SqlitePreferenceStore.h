#pragma once
// The preference store in one SQLite file: a table of key, value rows where the value keeps its own
// type (a 32-bit integer or a text). One connection and one set of prepared statements serve the
// whole run; the game calls it from the main thread only.
//
// Types: a key holds the type of its last set. Setting a key with the other type replaces the value
// and its type; reading a key with the type it does not hold gives the absent value (0 or empty),
// never a conversion ("42" as text does not read as the integer 42).
//
// Durability: every set is its own committed transaction when it returns. In the default write-ahead
// log mode with synchronous=NORMAL a commit is a write into the log without waiting for the disk, so
// a crash or kill of the process loses nothing; only a power loss can take back the last commits,
// which is what syncFully() guards against when the app goes to the background or quits. Waiting
// for the disk on every commit (synchronous=FULL) costs several times as much per set, on every
// diamond of a reward's count-up (bench/StoreCommitBench). A set that still fails (a full disk, a
// lock held by someone else past the wait) is lost with a log line and the game goes on.
//
// Failures never stop the game: a file that is not a usable store is moved aside (never deleted)
// and a fresh one made in its place; a file that cannot be opened at all leaves the run with a
// store in memory. Each of these says so in one log line.

#include "platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    enum class Journal { Wal, Delete };
    enum class Sync { Normal, Full };
    // The game uses the defaults; the others are there to measure what the defaults save.
    struct Options {
        Journal journal = Journal::Wal;
        Sync sync = Sync::Normal;
    };

    // Never null: falls back to a fresh file, then to memory, as described above.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file);
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& file,
                                                       const Options& options);
    static std::unique_ptr<SqlitePreferenceStore> openInMemory();

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool hasKey(const std::string& key) override;
    std::int32_t getInt(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    std::string getString(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override;
    void setMany(const std::vector<std::pair<std::string, Value>>& values) override;
    // A value the game never writes (a real, a blob, an integer beyond 32 bits, put there by some
    // other tool) reads as absent through the getters and is listed here by its text form.
    std::vector<std::pair<std::string, Value>> entries() override;
    void syncFully() override;

    // True when nothing of this run will outlive it (openInMemory, or the last fallback of open).
    bool inMemory() const { return inMemory_; }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    struct OpenProblem {
        bool damaged = false; // the file is there but is not a store we can use
        std::string reason;
    };
    struct Found {
        bool present = false;
        std::optional<Value> value; // empty for a value the game never writes
    };

    SqlitePreferenceStore(Connection db, bool inMemory);
    static std::unique_ptr<SqlitePreferenceStore> tryOpen(const std::string& name, const Options& options,
                                                          OpenProblem& problem);
    int prepareStatements();
    Found find(const std::string& key, std::string_view operation);
    // One upsert; false (with its log line) when it failed.
    bool store(const std::string& key, const Value& value, std::string_view operation);
    bool run(sqlite3_stmt* statement, std::string_view operation);
    void logFailure(std::string_view what, int code) const;

    Connection db_;
    bool inMemory_;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

} // namespace platform
