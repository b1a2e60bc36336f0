#include "platform/store/SqlitePreferenceStore.h"

#include "platform/store/StoreFile.h"

#include "base/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// Another copy of the game (or a tool looking at the file) may hold the write lock for a moment;
// waiting up to this long is better than dropping a set, and short enough not to freeze a phone.
constexpr int busyTimeoutMs = 2000;

constexpr const char* memoryName = ":memory:";

// The store's one table, as made here and as sqlite_schema keeps its text.
constexpr const char* tableDefinition = "prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

struct Outcome {
    int code = SQLITE_OK;
    std::string text; // the first column of the first rows, joined by "; ", or the error message
};

// Runs one fixed statement of the opening sequence to its end.
Outcome runOnce(sqlite3* db, const char* sql) {
    constexpr int rowsKept = 3; // enough to say what an integrity check found
    Outcome out;
    sqlite3_stmt* statement = nullptr;
    out.code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (out.code != SQLITE_OK) {
        out.text = sqlite3_errmsg(db);
        return out;
    }
    int rows = 0;
    while ((out.code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows++ >= rowsKept) continue;
        const unsigned char* text = sqlite3_column_text(statement, 0);
        if (rows > 1) out.text += "; ";
        out.text += text ? reinterpret_cast<const char*>(text) : "";
    }
    if (out.code == SQLITE_DONE) {
        out.code = SQLITE_OK;
    } else {
        out.text = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return out;
}

bool meansDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "file:" and the path, for a file that is read as one that cannot change.
std::string immutableUri(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Resets a reused statement when its use ends, so that no read stays open between calls.
struct ResetAfterUse {
    sqlite3_stmt* statement;
    ~ResetAfterUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

std::optional<PreferenceStore::Value> columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PreferenceStore::Value{static_cast<std::int32_t>(value)};
    }
    case SQLITE_TEXT:
        return PreferenceStore::Value{columnText(statement, column)};
    default:
        return std::nullopt;
    }
}

} // namespace

void SqlitePreferenceStore::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection db, bool inMemory, std::string name, Options options)
    : db_(std::move(db)), inMemory_(inMemory), name_(std::move(name)), options_(std::move(options)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file) {
    return open(file, Options{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file,
                                                                   const Options& options) {
    std::error_code unknown;
    if (options.readOnly && !std::filesystem::exists(file, unknown)) {
        engine::log::info("prefs: no store at ", file.string(),
                          " yet, and this run only reads; keeping preferences in memory for this run");
        return openInMemory();
    }
    OpenProblem problem;
    auto store = tryOpen(file.string(), options, problem);

    if (!store && problem.damaged && options.readOnly) {
        engine::log::info("prefs: ", file.string(), " is damaged (", problem.reason,
                          ") and left as it is in a run that only reads it; keeping preferences in memory "
                          "for this run");
        return openInMemory();
    }
    if (!store && problem.damaged) {
        std::string moveError;
        const auto aside = StoreFile::moveAside(file, moveError);
        if (!aside) {
            engine::log::info("prefs: ", file.string(), " is damaged (", problem.reason,
                              ") and could not be moved aside (", moveError,
                              "); keeping preferences in memory for this run");
            return openInMemory();
        }
        engine::log::info("prefs: ", file.string(), " is damaged (", problem.reason, "); moved it to ",
                          aside->string(), " and started a fresh store");
        problem = {};
        store = tryOpen(file.string(), options, problem);
    }
    if (!store) {
        engine::log::info("prefs: cannot open ", file.string(), " (", problem.reason,
                          "); keeping preferences in memory for this run");
        return openInMemory();
    }

    // A file that can be read but not written: the run starts from the saved progress all the same.
    std::string why;
    if (options.readOnly) {
        engine::log::info("prefs: reading ", file.string(),
                          " without writing it; this run's changes stay in memory");
        store->unsavedReported_ = true;
    } else if (!store->writable_) {
        engine::log::info("prefs: ", file.string(),
                          " is read-only; reading the saved progress and keeping "
                          "this run's changes in memory until it can be written");
        store->unsavedReported_ = true;
    } else if (!store->writingSetUp_ && !store->setUpWriting(why)) {
        engine::log::info("prefs: cannot write ", file.string(), " (", why,
                          "); reading the saved progress and "
                          "keeping this run's changes in memory until it can be written");
        store->unsavedReported_ = true;
    }
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openInMemory() {
    OpenProblem problem;
    if (auto store = tryOpen(memoryName, Options{}, problem)) return store;
    // Only when memory itself runs out; the values set in this run are still read back.
    engine::log::info("prefs: cannot make a store in memory (", problem.reason, "); nothing will be kept");
    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(Connection(), true, memoryName, Options{}));
    store->unsavedReported_ = true;
    return store;
}

std::unique_ptr<SqlitePreferenceStore>
SqlitePreferenceStore::tryOpen(const std::string& name, const Options& options, OpenProblem& problem) {
    const bool memory = name == memoryName;
    // Judged before SQLite touches anything: it would rebuild a side file of a file it rejects.
    if (!memory && !StoreFile::looksLikeDatabase(name)) {
        problem = {true, "not an SQLite database"};
        return nullptr;
    }
    std::error_code unknown;
    const bool hadLog = !memory && std::filesystem::exists(name + "-wal", unknown);
    const char* vfs = options.vfs.empty() ? nullptr : options.vfs.c_str();
    auto openWith = [&](const std::string& target, int access, Connection& db) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(target.c_str(), &raw, access | SQLITE_OPEN_NOMUTEX, vfs);
        db.reset(raw);
        if (code != SQLITE_OK) problem = {false, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
        return code == SQLITE_OK;
    };
    Connection db;
    if (!openWith(name, options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                  db))
        return nullptr;
    // A file that SQLite could only open for reading is opened again saying so: only then does it
    // read a log that it may not write beside.
    if (!options.readOnly && !memory && sqlite3_db_readonly(db.get(), "main") == 1 &&
        !openWith(name, SQLITE_OPEN_READONLY, db))
        return nullptr;
    const bool writable = !options.readOnly && sqlite3_db_readonly(db.get(), "main") == 0;
    auto settle = [&] {
        sqlite3_busy_timeout(db.get(), busyTimeoutMs);
        // Until the file has passed every check, closing must neither fold the log it came with into
        // it nor delete that log. (Without one, closing only removes the empty side files SQLite made.)
        if (hadLog) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    };
    settle();

    auto failed = [&problem](const Outcome& outcome) {
        problem = {meansDamage(outcome.code), outcome.text};
        return nullptr;
    };
    // Nothing is written until the file is known to be a store we can use.
    Outcome check = runOnce(db.get(), "PRAGMA quick_check");
    // A folder we may not write keeps SQLite from making the side files it reads a logged store
    // through. With no log beside the file, everything is in the file itself: read it as a file
    // that cannot change.
    if (!writable && !memory && !hadLog && check.code != SQLITE_OK && !meansDamage(check.code)) {
        if (!openWith(immutableUri(name), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db)) return nullptr;
        settle();
        check = runOnce(db.get(), "PRAGMA quick_check");
    }
    sqlite3* raw = db.get();
    if (check.code != SQLITE_OK) return failed(check);
    if (check.text != "ok") {
        problem = {true, "integrity check: " + check.text};
        return nullptr;
    }
    // Only our own table will do: one without the unique key, with other columns, a typed value or
    // other collation would take every set and keep none of them as the game means.
    const Outcome shape = runOnce(raw, "SELECT type || ' ' || ifnull(sql, '') FROM sqlite_schema "
                                       "WHERE name = 'prefs' COLLATE NOCASE");
    if (shape.code != SQLITE_OK) return failed(shape);
    if (!shape.text.empty() && shape.text != std::string("table CREATE TABLE ") + tableDefinition) {
        problem = {true, "\"prefs\" is not the store's table: " + shape.text};
        return nullptr;
    }

    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(std::move(db), memory, name, options));
    store->writable_ = writable;
    if (!shape.text.empty()) {
        if (store->prepareStatements() != SQLITE_OK) {
            problem = {false, sqlite3_errmsg(raw)};
            return nullptr;
        }
    }
    // Another copy may be writing a file this run only reads: there every read asks the file.
    if (!options.readOnly) {
        if (!store->readAll()) {
            problem = {false, sqlite3_errmsg(raw)};
            return nullptr;
        }
        store->servedFromMemory_ = true;
    }
    // A file that cannot take the settings or the table now is still read; open() says so.
    std::string ignored;
    if (writable) store->setUpWriting(ignored);
    if (hadLog) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

bool SqlitePreferenceStore::setUpWriting(std::string& why) {
    sqlite3* raw = db_.get();
    auto refused = [&why](const Outcome& outcome) {
        why = outcome.text;
        return false;
    };
    if (!inMemory_) {
        // Takes effect only on a file with nothing in it yet; an older store keeps its pages.
        const Outcome pages = runOnce(raw, ("PRAGMA page_size=" + std::to_string(pageBytes)).c_str());
        if (pages.code != SQLITE_OK) return refused(pages);
        const bool wal = options_.journal == Journal::Wal;
        const Outcome journal = runOnce(raw, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        if (journal.code != SQLITE_OK) return refused(journal);
        const char* wanted = wal ? "wal" : "delete";
        if (journal.text != wanted)
            engine::log::info("prefs: ", name_, " keeps journal mode ", journal.text, " (", wanted,
                              " refused)");
        const Outcome sync = runOnce(raw, options_.sync == Sync::Normal ? "PRAGMA synchronous=NORMAL"
                                                                        : "PRAGMA synchronous=FULL");
        if (sync.code != SQLITE_OK) return refused(sync);
        // Left alone, the log grows by a page per commit up to 1000 pages before it is folded in,
        // 4 MB with the pages of older stores: more than a nearly full phone has. Folded once it
        // holds 128 KB, it stays near that size and is reused.
        const Outcome pageSize = runOnce(raw, "PRAGMA page_size");
        if (pageSize.code != SQLITE_OK) return refused(pageSize);
        constexpr int frameHeaderBytes = 24;
        const int framesKept =
            std::max(1, logBytesKept / (std::max(512, std::atoi(pageSize.text.c_str())) + frameHeaderBytes));
        const std::string limits = "PRAGMA journal_size_limit=" + std::to_string(logBytesKept) +
                                   "; PRAGMA wal_autocheckpoint=" + std::to_string(framesKept);
        if (options_.smallLog && sqlite3_exec(raw, limits.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(raw);
            return false;
        }
    }
    const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + tableDefinition;
    const Outcome table = runOnce(raw, create.c_str());
    if (table.code != SQLITE_OK) return refused(table);
    if (!statements_.select && prepareStatements() != SQLITE_OK) {
        why = sqlite3_errmsg(raw);
        return false;
    }
    writingSetUp_ = true;
    return true;
}

bool SqlitePreferenceStore::readyToWrite(std::string& why) {
    if (options_.readOnly) {
        why = "the run only reads the file";
        return false;
    }
    if (!db_) {
        why = "there is no store";
        return false;
    }
    if (!writable_ && !reopenWritable()) {
        why = "the file is read-only";
        return false;
    }
    return writingSetUp_ || setUpWriting(why);
}

// The file may have become writable since the start; a connection of its own tells. Opening is
// cheap (SQLite reads nothing yet), so the whole opening sequence runs only once it would write.
bool SqlitePreferenceStore::reopenWritable() {
    sqlite3* probe = nullptr;
    const int opened = sqlite3_open_v2(name_.c_str(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                       options_.vfs.empty() ? nullptr : options_.vfs.c_str());
    const bool couldWrite = opened == SQLITE_OK && sqlite3_db_readonly(probe, "main") == 0;
    sqlite3_close_v2(probe);
    if (!couldWrite) return false;
    OpenProblem problem;
    auto fresh = tryOpen(name_, options_, problem);
    if (!fresh || !fresh->writable_ || !fresh->writingSetUp_) return false;
    statements_ = std::move(fresh->statements_);
    db_ = std::move(fresh->db_);
    writable_ = writingSetUp_ = true;
    return true;
}

int SqlitePreferenceStore::prepareStatements() {
    struct Wanted {
        Statement& statement;
        const char* sql;
    };
    // The value column has no declared type, so each value keeps the type it was stored with.
    const Wanted wanted[] = {
        {statements_.select, "SELECT value FROM prefs WHERE key = ?1"},
        {statements_.upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {statements_.selectAll, "SELECT key, value FROM prefs ORDER BY key"},
        // Immediate: the write lock is taken (or waited for) before the first change, not midway.
        {statements_.begin, "BEGIN IMMEDIATE"},
        {statements_.commit, "COMMIT"},
        {statements_.rollback, "ROLLBACK"},
    };
    for (const Wanted& w : wanted) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db_.get(), w.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        w.statement.reset(raw);
        if (code != SQLITE_OK) {
            statements_ = {};
            return code;
        }
    }
    return SQLITE_OK;
}

bool SqlitePreferenceStore::readAll() {
    held_.clear();
    if (!statements_.selectAll) return true; // no table yet: nothing is stored
    sqlite3_stmt* statement = statements_.selectAll.get();
    ResetAfterUse reset{statement};
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        held_.insert_or_assign(columnText(statement, 0), columnValue(statement, 1));
    if (code == SQLITE_DONE) return true;
    held_.clear();
    return false;
}

SqlitePreferenceStore::Found SqlitePreferenceStore::find(const std::string& key, std::string_view operation) {
    if (!servedFromMemory_) return findInFile(key, operation);
    const auto it = held_.find(key);
    return it == held_.end() ? Found{} : Found{true, it->second};
}

SqlitePreferenceStore::Found SqlitePreferenceStore::findInFile(const std::string& key,
                                                               std::string_view operation) {
    Found found;
    if (const auto waiting = unsaved_.find(key); waiting != unsaved_.end()) {
        found = {true, waiting->second};
        return found;
    }
    if (!statements_.select) return found;
    sqlite3_stmt* statement = statements_.select.get();
    ResetAfterUse reset{statement};
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        found.present = true;
        found.value = columnValue(statement, 0);
    } else if (code != SQLITE_DONE) {
        logFailure(std::string(operation) + " \"" + key + "\"", code);
    }
    return found;
}

void SqlitePreferenceStore::save(const std::vector<std::pair<std::string, Value>>& values) {
    // Values already waiting mean the file refused a moment ago: try again without waiting for a
    // lock, or every diamond of a count-up would stall the game.
    const bool waitForLock = unsaved_.empty();
    for (const auto& [key, value] : values) {
        // The file holds this value already and nothing is waiting to replace it there.
        if (servedFromMemory_ && !unsaved_.contains(key)) {
            const auto held = held_.find(key);
            if (held != held_.end() && held->second == value) continue;
        }
        if (servedFromMemory_) held_.insert_or_assign(key, value);
        unsaved_.insert_or_assign(key, value);
    }
    // Nothing changed and nothing waits: the file is left alone.
    writeUnsaved(waitForLock);
}

bool SqlitePreferenceStore::writeUnsaved(bool waitForLock) {
    if (unsaved_.empty()) return true;
    std::string why;
    bool written = readyToWrite(why);
    if (written) {
        if (!waitForLock) sqlite3_busy_timeout(db_.get(), 0);
        written = writeInOneCommit(why);
        if (!waitForLock) sqlite3_busy_timeout(db_.get(), busyTimeoutMs);
    }
    if (written) {
        if (unsavedReported_)
            engine::log::info("prefs: wrote the ", unsaved_.size(), " values kept in memory to ", name_);
        unsaved_.clear();
        unsavedReported_ = false;
        return true;
    }
    if (!unsavedReported_) {
        std::string keys;
        for (const auto& entry : unsaved_)
            keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
        engine::log::info("prefs: cannot write ", keys, " to ", name_, " (", why,
                          "); keeping the values in memory and writing them at the next set or sync");
        unsavedReported_ = true;
    }
    return false;
}

// Every unsaved value in one transaction: a setMany that waited stays whole.
bool SqlitePreferenceStore::writeInOneCommit(std::string& why) {
    if (unsaved_.size() == 1) return upsert(unsaved_.begin()->first, unsaved_.begin()->second, why);
    if (!step(statements_.begin.get(), why)) return false;
    bool stored = true;
    for (const auto& [key, value] : unsaved_)
        if (stored) stored = upsert(key, value, why);
    if (stored && step(statements_.commit.get(), why)) return true;
    // A failed commit may leave the transaction open; nothing of it may stay.
    std::string ignored;
    if (!sqlite3_get_autocommit(db_.get())) step(statements_.rollback.get(), ignored);
    return false;
}

bool SqlitePreferenceStore::upsert(const std::string& key, const Value& value, std::string& why) {
    sqlite3_stmt* statement = statements_.upsert.get();
    ResetAfterUse reset{statement};
    int code = bindText(statement, 1, key);
    if (code == SQLITE_OK) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            code = sqlite3_bind_int(statement, 2, *number);
        } else {
            code = bindText(statement, 2, std::get<std::string>(value));
        }
    }
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return true;
    why = sqlite3_errmsg(db_.get());
    return false;
}

bool SqlitePreferenceStore::step(sqlite3_stmt* statement, std::string& why) {
    ResetAfterUse reset{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    why = sqlite3_errmsg(db_.get());
    return false;
}

void SqlitePreferenceStore::logFailure(std::string_view what, int code) const {
    const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    engine::log::info("prefs: ", what, " failed: ", message);
}

bool SqlitePreferenceStore::hasKey(const std::string& key) {
    return find(key, "hasKey").present;
}

std::int32_t SqlitePreferenceStore::getInt(const std::string& key) {
    const Found found = find(key, "getInt");
    if (found.value) {
        if (const auto* number = std::get_if<std::int32_t>(&*found.value)) return *number;
    }
    return 0;
}

std::string SqlitePreferenceStore::getString(const std::string& key) {
    Found found = find(key, "getString");
    if (found.value) {
        if (auto* text = std::get_if<std::string>(&*found.value)) return std::move(*text);
    }
    return {};
}

void SqlitePreferenceStore::setInt(const std::string& key, std::int32_t value) {
    save({{key, value}});
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    save({{key, value}});
}

void SqlitePreferenceStore::setMany(const std::vector<std::pair<std::string, Value>>& values) {
    if (!values.empty()) save(values);
}

std::vector<std::pair<std::string, PreferenceStore::Value>> SqlitePreferenceStore::entries() {
    std::map<std::string, Value> all;
    if (statements_.selectAll) {
        sqlite3_stmt* statement = statements_.selectAll.get();
        ResetAfterUse reset{statement};
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            std::optional<Value> value = columnValue(statement, 1);
            all.emplace(columnText(statement, 0),
                        value ? std::move(*value) : Value{columnText(statement, 1)});
        }
        if (code != SQLITE_DONE) logFailure("entries", code);
    }
    for (const auto& [key, value] : unsaved_)
        all.insert_or_assign(key, value);
    return {all.begin(), all.end()};
}

// A truncating checkpoint syncs the log, copies it into the database file, syncs that too and
// empties the log. The C interface is used rather than the pragma: a prepared checkpoint pragma
// that runs before the connection has read anything reports the table locked.
void SqlitePreferenceStore::syncFully() {
    if (!writeUnsaved(true) || inMemory_ || !db_ || !writable_) return;
    int logFrames = 0, copiedFrames = 0;
    const int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
    if (code == SQLITE_BUSY) {
        engine::log::info(
            "prefs: syncFully could not finish the checkpoint: another connection holds the file");
    } else if (code != SQLITE_OK) {
        logFailure("syncFully", code);
    }
}

} // namespace platform
