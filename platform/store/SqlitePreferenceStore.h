#pragma once
// The preference store in one SQLite file: a table of key, value rows where the value keeps its own
// type (a 32-bit integer or a text). One connection and one set of prepared statements serve the
// whole run; the game calls it from the main thread only.
//
// Types: a key holds the type of its last set. Setting a key with the other type replaces the value
// and its type; reading a key with the type it does not hold gives the absent value (0 or empty),
// never a conversion ("42" as text does not read as the integer 42).
//
// Reads come from memory: the store reads every row once when it opens and keeps each value it
// sets, since it is the only writer of its file while the run holds the data folder's lock. A run
// that only reads (another copy may be writing the file) asks the file at every read, as it must.
// A set of the value a key already holds on the file writes nothing.
//
// Durability: every set is its own committed transaction when it returns. In the default write-ahead
// log mode with synchronous=NORMAL a commit is a write into the log without waiting for the disk, so
// a crash or kill of the process loses nothing; only a power loss can take back the last commits,
// which is what syncFully() guards against when the app goes to the background or quits. Waiting
// for the disk on every commit (synchronous=FULL) costs several times as much per set, on every
// diamond of a reward's count-up (bench/StoreCommitBench). The log is folded into the file every few
// dozen commits and cut back to 128 KB, so a nearly full disk still takes a count-up.
//
// A set the file cannot take (a full disk, a read-only file, a lock held by someone else past the
// wait) is not lost: the value stays in memory and every read gives it, so the player never sees
// less than they earned. It is written at the next set or syncFully that can, together with all the
// others still waiting, in one commit, so a setMany stays whole. One log line says when values
// start waiting and one when they are written.
//
// Failures never stop the game: a file that is not a store we can use (not a database, damaged, or
// a "prefs" of another shape) is moved aside (never deleted) and a fresh one made in its place; a
// file that can be read but not written is read and kept as it is; a file that cannot be opened at
// all leaves the run with a store in memory. Each of these says so in one log line.

#include "platform/PreferenceStore.h"

#include <filesystem>
#include <map>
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
    struct Options {
        // The game uses these defaults; the others are there to measure what the defaults save.
        Journal journal = Journal::Wal;
        Sync sync = Sync::Normal;
        bool smallLog = true; // fold the log in early and cut it back (see below); off it grows to 4 MB
        // Read the saved progress but never write the file, nor move it aside: for a run that could
        // not make sure it is the only copy of the game on the file. Changes stay in memory.
        bool readOnly = false;
        // The SQLite file layer to go through, by its registered name; empty for the system's.
        // (Tests put a disk with little room under the store this way.)
        std::string vfs{};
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
    // Writes the values still waiting, if it can, then folds the log into the file and syncs both.
    void syncFully() override;

    // True when nothing of this run will outlive it (openInMemory, or the last fallback of open).
    bool inMemory() const { return inMemory_; }
    // Values set in this run that the file does not hold yet.
    std::size_t unsavedCount() const { return unsaved_.size(); }

    // The write-ahead log is folded into the file once it holds about this many bytes, and cut back
    // to them after. Each fold waits for the disk (a few milliseconds), so the more commits fit in
    // the log, the rarer a set that pays for one.
    static constexpr int logBytesKept = 128 * 1024;
    // A set rewrites one page, which the log takes whole (with a 24-byte header): a new store is
    // made with pages of this size, which hold every key the game has, so a commit logs about 1 KB
    // instead of 4 KB and the log holds 125 commits before a fold instead of 31. A store made with
    // larger pages keeps them.
    static constexpr int pageBytes = 512;

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
    // Declared after the connection, so they are finalized before it closes.
    struct Statements {
        Statement select, upsert, selectAll, begin, commit, rollback;
    };

    struct OpenProblem {
        bool damaged = false; // the file is there but is not a store we can use
        std::string reason;
    };
    struct Found {
        bool present = false;
        std::optional<Value> value; // empty for a value the game never writes
    };

    SqlitePreferenceStore(Connection db, bool inMemory, std::string name, Options options);
    static std::unique_ptr<SqlitePreferenceStore> tryOpen(const std::string& name, const Options& options,
                                                          OpenProblem& problem);
    // Journal settings, the table (made if missing) and the statements; false with the reason when
    // the file cannot take them now.
    bool setUpWriting(std::string& why);
    bool readyToWrite(std::string& why);
    bool reopenWritable();
    int prepareStatements();
    Found find(const std::string& key, std::string_view operation);
    Found findInFile(const std::string& key, std::string_view operation);
    // Reads every row into held_; false (and held_ left empty) when the file would not say.
    bool readAll();
    // Puts the values among the unsaved ones, then writes every unsaved value in one commit.
    void save(const std::vector<std::pair<std::string, Value>>& values);
    bool writeUnsaved(bool waitForLock);
    bool writeInOneCommit(std::string& why);
    bool upsert(const std::string& key, const Value& value, std::string& why);
    bool step(sqlite3_stmt* statement, std::string& why);
    void logFailure(std::string_view what, int code) const;

    Connection db_;
    bool inMemory_;
    std::string name_;
    Options options_;
    // Every key as the run sees it: what the file held when it opened, then each set of this run.
    // Empty for a value the game never writes. Not used by a run that only reads.
    std::map<std::string, std::optional<Value>, std::less<>> held_;
    bool servedFromMemory_ = false;
    bool writable_ = false;     // the connection may write (not read-only, by choice or by the file)
    bool writingSetUp_ = false; // journal settings, table and statements in place
    Statements statements_;
    std::map<std::string, Value> unsaved_;
    bool unsavedReported_ = false; // the log has said that values wait in memory
};

} // namespace platform
