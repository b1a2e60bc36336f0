#include "platform/store/SqlitePreferenceStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// Another copy of the game (or a tool looking at the file) may hold the write lock for a moment;
// waiting up to this long is better than dropping a set, and short enough not to freeze a phone.
constexpr int busyTimeoutMs = 2000;

constexpr const char* memoryName = ":memory:";
constexpr const char* sideSuffixes[] = {"-wal", "-shm", "-journal"};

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

// An empty file is a valid empty database; anything else must start with SQLite's 16 magic bytes
// (the text below and its terminating zero). What is no regular file is left for SQLite to judge.
bool hasDatabaseHeader(const std::string& name) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(name, missing)) return true;
    static constexpr char magic[] = "SQLite format 3";
    char head[sizeof magic] = {};
    std::ifstream in(name, std::ios::binary);
    in.read(head, sizeof head);
    return in.gcount() == 0 || std::equal(std::begin(magic), std::end(magic), head);
}

bool meansDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// Moves a damaged store and its side files to "<file>.corrupt-<UTC time>" (and "...-wal" and so on,
// so the copy still opens with its own log). Every one must move: a stale log left beside the fresh
// store would be replayed into it.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string stamp = ".corrupt-" + utcStamp();
    fs::path aside;
    for (int attempt = 1;; ++attempt) {
        aside = withSuffix(file, attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt));
        std::error_code ignored;
        bool taken = fs::exists(aside, ignored);
        for (const char* side : sideSuffixes)
            taken = taken || fs::exists(withSuffix(aside, side), ignored);
        if (!taken) break;
    }
    std::error_code failure;
    fs::rename(file, aside, failure);
    if (failure) {
        error = failure.message();
        return std::nullopt;
    }
    for (const char* side : sideSuffixes) {
        const fs::path from = withSuffix(file, side);
        std::error_code missing;
        if (!fs::exists(from, missing)) continue;
        fs::rename(from, withSuffix(aside, side), failure);
        if (failure) {
            error = "moving " + from.string() + ": " + failure.message();
            return std::nullopt;
        }
    }
    return aside;
}

} // namespace

void SqlitePreferenceStore::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqlitePreferenceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::SqlitePreferenceStore(Connection db, bool inMemory)
    : db_(std::move(db)), inMemory_(inMemory) {}

// Statements go before the connection closes.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    select_.reset();
    upsert_.reset();
    selectAll_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file) {
    return open(file, Options{});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::filesystem::path& file,
                                                                   const Options& options) {
    OpenProblem problem;
    if (auto store = tryOpen(file.string(), options, problem)) return store;

    if (problem.damaged) {
        std::string moveError;
        const auto aside = moveAside(file, moveError);
        if (!aside) {
            engine::log::info("prefs: ", file.string(), " is damaged (", problem.reason,
                              ") and could not be moved aside (", moveError,
                              "); keeping preferences in memory for this run");
            return openInMemory();
        }
        engine::log::info("prefs: ", file.string(), " is damaged (", problem.reason, "); moved it to ",
                          aside->string(), " and started a fresh store");
        problem = {};
        if (auto store = tryOpen(file.string(), options, problem)) return store;
    }
    engine::log::info("prefs: cannot open ", file.string(), " (", problem.reason,
                      "); keeping preferences in memory for this run");
    return openInMemory();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openInMemory() {
    OpenProblem problem;
    if (auto store = tryOpen(memoryName, Options{}, problem)) return store;
    // Only when memory itself runs out; the game still runs, every read gives the absent value.
    engine::log::info("prefs: cannot make a store in memory (", problem.reason, "); nothing will be kept");
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(Connection(), true));
}

std::unique_ptr<SqlitePreferenceStore>
SqlitePreferenceStore::tryOpen(const std::string& name, const Options& options, OpenProblem& problem) {
    const bool memory = name == memoryName;
    // Judged before SQLite touches anything: it would rebuild a side file of a file it rejects.
    if (!memory && !hasDatabaseHeader(name)) {
        problem = {true, "not an SQLite database"};
        return nullptr;
    }
    std::error_code unknown;
    const bool hadLog = !memory && std::filesystem::exists(name + "-wal", unknown);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (opened != SQLITE_OK) {
        problem = {false, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // Until the file has passed every check, closing must neither fold the log it came with into it
    // nor delete that log. (Without one, closing only removes the empty side files SQLite made.)
    if (hadLog) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto failed = [&problem](const Outcome& outcome) {
        problem = {meansDamage(outcome.code), outcome.text};
        return nullptr;
    };
    // Nothing is written until the file is known to be a store we can use.
    const Outcome check = runOnce(raw, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) return failed(check);
    if (check.text != "ok") {
        problem = {true, "integrity check: " + check.text};
        return nullptr;
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        problem = {false, "the file is read-only"};
        return nullptr;
    }
    const Outcome table =
        runOnce(raw, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (table.code != SQLITE_OK) return failed(table);

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(std::move(db), memory));
    if (const int prepared = store->prepareStatements(); prepared != SQLITE_OK) {
        // A table of the same name but another shape: not a store we can use.
        const int primary = prepared & 0xff;
        problem = {meansDamage(prepared) || primary == SQLITE_ERROR, sqlite3_errmsg(raw)};
        return nullptr;
    }
    if (!memory) {
        const bool wal = options.journal == Journal::Wal;
        const Outcome journal = runOnce(raw, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        if (journal.code != SQLITE_OK) return failed(journal);
        const char* wanted = wal ? "wal" : "delete";
        if (journal.text != wanted)
            engine::log::info("prefs: ", name, " keeps journal mode ", journal.text, " (", wanted,
                              " refused)");
        const Outcome sync = runOnce(raw, options.sync == Sync::Normal ? "PRAGMA synchronous=NORMAL"
                                                                       : "PRAGMA synchronous=FULL");
        if (sync.code != SQLITE_OK) return failed(sync);
    }
    if (hadLog) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

int SqlitePreferenceStore::prepareStatements() {
    struct Wanted {
        Statement& statement;
        const char* sql;
    };
    // The value column has no declared type, so each value keeps the type it was stored with.
    const Wanted wanted[] = {
        {select_, "SELECT value FROM prefs WHERE key = ?1"},
        {upsert_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {selectAll_, "SELECT key, value FROM prefs ORDER BY key"},
        // Immediate: the write lock is taken (or waited for) before the first change, not midway.
        {begin_, "BEGIN IMMEDIATE"},
        {commit_, "COMMIT"},
        {rollback_, "ROLLBACK"},
    };
    for (const Wanted& w : wanted) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db_.get(), w.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        w.statement.reset(raw);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

SqlitePreferenceStore::Found SqlitePreferenceStore::find(const std::string& key, std::string_view operation) {
    Found found;
    if (!select_) return found;
    sqlite3_stmt* statement = select_.get();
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

bool SqlitePreferenceStore::store(const std::string& key, const Value& value, std::string_view operation) {
    if (!upsert_) return false;
    sqlite3_stmt* statement = upsert_.get();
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
    logFailure(std::string(operation) + " \"" + key + "\"", code);
    return false;
}

bool SqlitePreferenceStore::run(sqlite3_stmt* statement, std::string_view operation) {
    if (!statement) return false;
    ResetAfterUse reset{statement};
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return true;
    logFailure(operation, code);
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
    store(key, value, "setInt");
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    store(key, value, "setString");
}

void SqlitePreferenceStore::setMany(const std::vector<std::pair<std::string, Value>>& values) {
    if (values.empty() || !run(begin_.get(), "setMany: begin")) return;
    bool stored = true;
    for (const auto& [key, value] : values)
        if (stored) stored = store(key, value, "setMany");
    if (stored && run(commit_.get(), "setMany: commit")) return;
    // A failed commit may leave the transaction open; nothing of it may stay.
    if (!sqlite3_get_autocommit(db_.get())) run(rollback_.get(), "setMany: rollback");
}

std::vector<std::pair<std::string, PreferenceStore::Value>> SqlitePreferenceStore::entries() {
    std::vector<std::pair<std::string, Value>> out;
    if (!selectAll_) return out;
    sqlite3_stmt* statement = selectAll_.get();
    ResetAfterUse reset{statement};
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::optional<Value> value = columnValue(statement, 1);
        out.emplace_back(columnText(statement, 0),
                         value ? std::move(*value) : Value{columnText(statement, 1)});
    }
    if (code != SQLITE_DONE) logFailure("entries", code);
    return out;
}

// A full checkpoint syncs the log, copies it into the database file and syncs that too. The C
// interface is used rather than the pragma: a prepared checkpoint pragma that runs before the
// connection has read anything reports the table locked.
void SqlitePreferenceStore::syncFully() {
    if (inMemory_ || !db_) return;
    int logFrames = 0, copiedFrames = 0;
    const int code = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
    if (code == SQLITE_BUSY) {
        engine::log::info("prefs: syncFully could not finish the checkpoint: another connection holds the file");
    } else if (code != SQLITE_OK) {
        logFailure("syncFully", code);
    }
}

} // namespace platform
