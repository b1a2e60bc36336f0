// The SQLite preference store on real files: what each operation reads back, what survives a
// reopen and a killed process, and how damaged or unreachable files leave the game running.

#include "base/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using Value = platform::PreferenceStore::Value;
using Entries = std::vector<std::pair<std::string, Value>>;

using TempDir = test::TempFolder;

using test::LogCapture;

// Reads in binary so that database bytes come back unchanged. A file that cannot be opened gives
// an empty string rather than an error, so a missing file shows up as a failed comparison in the
// caller.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, plain connection to the same file, as another program would hold it.
class OtherConnection {
public:
    // sqlite3_open creates the database when the path is missing, which storeMadeBy relies on. No
    // busy timeout is set, so run gives SQLITE_BUSY at once when the store holds a conflicting
    // lock.
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.string().c_str(), &db_); }
    // text finalizes what it prepares, so no statement is left to make sqlite3_close refuse.
    // Closing also rolls back a transaction that is still open.
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    int run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The first column of the first row, as text; empty when there is none.
    std::string text(const std::string& sql) {
        // Stays null when the prepare fails; sqlite3_finalize accepts null, so the one call at the
        // end covers both outcomes.
        sqlite3_stmt* statement = nullptr;
        std::string out;
        // sqlite3_column_text gives null for an SQL NULL, and that must not reach the string
        // assignment. A NULL, an empty text, a missing row and a failed statement therefore all
        // come out as an empty string; readingInFile asks for typeof to tell them apart.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return out;
    }
    // Changes whenever another connection commits to the file.
    std::string dataVersion() { return text("PRAGMA data_version"); }

private:
    sqlite3* db_ = nullptr;
};

struct Write {
    std::string key;
    Value value;
};

// The type held in the variant picks the setter, so a case table can mix both kinds in one list:
// {"Level", 5} goes to setInt and {"CPF", std::string("5")} to setString.
void apply(platform::PreferenceStore& store, const Write& write) {
    if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
        store.setInt(write.key, *number);
    } else {
        store.setString(write.key, std::get<std::string>(write.value));
    }
}

// ---- What the operations read back ---------------------------------------------------------------

struct ReadCase {
    std::string name;
    std::vector<Write> writes;
    std::string key;
    // What hasKey must say. It is separate from the two values because a stored 0 or empty text
    // reads the same as an absent key through the other getters.
    bool present;
    // 0 whenever the key is absent or holds text, even text made of digits.
    std::int32_t asInt;
    // Empty whenever the key is absent or holds an integer; a number is not turned into text.
    std::string asText;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it the output would fall back to a dump of the object's bytes. It has to stay in the same
// namespace as the type.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// Pasted into a statement unescaped, the leading quote would end the literal and the rest would
// run as SQL. The cases use it both as a value and as a key.
const std::string sqlLooking = "'; DROP TABLE prefs; --";
// Mixes UTF-8 sequences of two, three and four bytes, so a store that cut or re-encoded any of
// those lengths would be noticed.
const std::string unicode = "Ünïcødé ✓ 🎨 日本語";
const std::string quoted = "it's \"quoted\" \\ too";
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// The writes run in order and only the last state counts: in IntReplacesText "true" is followed by
// 1, so the key reads 1 as an integer and empty as text. The text with a NUL byte passes its
// length, 3, because a plain literal would end at the NUL. This array copies the strings above
// while it is initialised, so they must stay defined before it in this file.
const ReadCase readCases[] = {
    {"AbsentKey", {}, "Level", false, 0, ""},
    {"OtherKeyStaysAbsent", {{"Level", 5}}, "Diamonds", false, 0, ""},
    {"Int", {{"Level", 42}}, "Level", true, 42, ""},
    {"NegativeInt", {{"Diamonds", -7}}, "Diamonds", true, -7, ""},
    {"Int32Min", {{"Diamonds", int32Min}}, "Diamonds", true, int32Min, ""},
    {"Int32Max", {{"Level", int32Max}}, "Level", true, int32Max, ""},
    {"ZeroIsPresent", {{"IsFromGamePlay", 0}}, "IsFromGamePlay", true, 0, ""},
    {"Text", {{"CPF", std::string("true")}}, "CPF", true, 0, "true"},
    {"EmptyTextIsPresent", {{"Repeat", std::string()}}, "Repeat", true, 0, ""},
    {"UnicodeText", {{"BannerLink", unicode}}, "BannerLink", true, 0, unicode},
    {"QuotesAndBackslash", {{"CPF", quoted}}, "CPF", true, 0, quoted},
    {"SqlLookingText", {{"Repeat", sqlLooking}}, "Repeat", true, 0, sqlLooking},
    {"SqlLookingKey", {{sqlLooking, 1}}, sqlLooking, true, 1, ""},
    {"TextWithNulByte", {{"CPF", std::string("a\0b", 3)}}, "CPF", true, 0, std::string("a\0b", 3)},
    {"NumericTextIsNoInt", {{"BannerRefreshTime", std::string("30")}}, "BannerRefreshTime", true, 0, "30"},
    {"IntIsNoText", {{"Level", 7}}, "Level", true, 7, ""},
    {"OverwriteInt", {{"Level", 1}, {"Level", 2}}, "Level", true, 2, ""},
    {"OverwriteText", {{"CPF", std::string("true")}, {"CPF", std::string("false")}}, "CPF", true, 0, "false"},
    {"TextReplacesInt", {{"Level", 5}, {"Level", std::string("five")}}, "Level", true, 0, "five"},
    {"IntReplacesText", {{"CPF", std::string("true")}, {"CPF", 1}}, "CPF", true, 1, ""},
    {"KeyIsCaseSensitive", {{"Level", 3}}, "level", false, 0, ""},
    {"KeysDifferingInCaseAreApart", {{"Level", 3}, {"level", 4}}, "Level", true, 3, ""},
    {"TrailingSpaceMakesAnotherKey", {{"Level", 3}}, "Level ", false, 0, ""},
    {"EmptyKey", {{"", 9}}, "", true, 9, ""},
    {"UnicodeKey", {{"Clé ✓", std::string("v")}}, "Clé ✓", true, 0, "v"},
};

class StoreReads : public testing::TestWithParam<ReadCase> {};

// Asks all three getters for the one key, since a value stored with the wrong type can still
// satisfy two of them. EXPECT rather than ASSERT lets one run show the other mismatches too.
void expectReads(SqlitePreferenceStore& store, const ReadCase& c) {
    EXPECT_EQ(store.hasKey(c.key), c.present);
    EXPECT_EQ(store.getInt(c.key), c.asInt);
    EXPECT_EQ(store.getString(c.key), c.asText);
}

// Each case is read on the live store and again after reopening the file, so a value that loses
// its type or its bytes on the way to disk shows up too.
TEST_P(StoreReads, LiveAndAfterReopen) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        auto store = SqlitePreferenceStore::open(file);
        // A store that had fallen back to memory would pass the live reads without touching the
        // file, so that is ruled out first.
        ASSERT_FALSE(store->inMemory());
        for (const Write& w : c.writes)
            apply(*store, w);
        SCOPED_TRACE("live");
        expectReads(*store, c);
    }
    // The first store is destroyed at the end of the block above, so these values can come only
    // from the file.
    auto reopened = SqlitePreferenceStore::open(file);
    SCOPED_TRACE("reopened");
    expectReads(*reopened, c);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, StoreReads, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// ---- Listing, options, syncing ----------------------------------------------------------------------

TEST(SqlitePreferenceStore, EntriesListEveryKeyByKeyWithItsType) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // Keys are ordered by their bytes, capitals before small letters: "level" comes last, after
    // "Repeat", and is an entry apart from "Level".
    const Entries expected = {{"CPF", std::string("true")},
                              {"Diamonds", 150},
                              {"Level", 12},
                              {"Repeat", std::string()},
                              {"level", -1}};
    {
        auto store = SqlitePreferenceStore::open(file);
        // The order differs from the expected one, so a list in insertion order would fail.
        // "Level" is set to 11 and later to 12 and must appear once, with 12.
        for (const Write& w : std::vector<Write>{{"level", -1},
                                                 {"Repeat", std::string()},
                                                 {"Level", 11},
                                                 {"Diamonds", 150},
                                                 {"CPF", std::string("true")},
                                                 {"Level", 12}})
            apply(*store, w);
        EXPECT_EQ(store->entries(), expected);
    }
    // The temporary store lives until the end of the statement, long enough for entries() to be
    // compared.
    EXPECT_EQ(SqlitePreferenceStore::open(file)->entries(), expected);
    EXPECT_TRUE(SqlitePreferenceStore::openInMemory()->entries().empty());
}

struct OptionCase {
    const char* name;
    SqlitePreferenceStore::Options options;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreOptions : public testing::TestWithParam<OptionCase> {};

// The options are given only to the first open. The second uses the defaults on a file last
// written under another journal or sync mode, which must neither lose the values nor be refused.
TEST_P(StoreOptions, KeepWhatWasSetAndReopenWithTheDefaults) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        auto store = SqlitePreferenceStore::open(file, GetParam().options);
        store->setInt("Level", 4);
        store->setString("CPF", "true");
        // Called in the Delete mode as well, where no write-ahead log exists to be folded in.
        store->syncFully();
    }
    auto store = SqlitePreferenceStore::open(file);
    EXPECT_EQ(store->getInt("Level"), 4);
    EXPECT_EQ(store->getString("CPF"), "true");
}

using Journal = SqlitePreferenceStore::Journal;
using Sync = SqlitePreferenceStore::Sync;
INSTANTIATE_TEST_SUITE_P(
    Modes, StoreOptions,
    testing::Values(OptionCase{"WalNormal", {.journal = Journal::Wal, .sync = Sync::Normal}},
                    OptionCase{"WalFull", {.journal = Journal::Wal, .sync = Sync::Full}},
                    OptionCase{"DeleteFull", {.journal = Journal::Delete, .sync = Sync::Full}}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// The database file alone is what a power loss leaves for sure: until syncFully the last sets live
// only in the write-ahead log beside it.
TEST(SqlitePreferenceStore, SyncFullyPutsEverySetIntoTheDatabaseFileItself) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    auto store = SqlitePreferenceStore::open(file);
    store->setInt("Level", 7);
    store->setString("CPF", "true");

    // Copies the main file while the store is still open and leaves the log behind, then opens the
    // copy as a store of its own. Each call needs a new name: copy_file throws when the target
    // exists, and the earlier copy has already been opened as a store.
    auto levelInCopyOfFileAlone = [&](const std::string& name) {
        fs::copy_file(file, dir / name);
        return SqlitePreferenceStore::open(dir / name)->getInt("Level");
    };
    // 0 is what an absent key reads, so the 7 set above is not yet in the main file. Without this
    // check the test would also pass if sets went straight there and syncFully did nothing.
    EXPECT_EQ(levelInCopyOfFileAlone("before.sqlite"), 0);
    store->syncFully();
    EXPECT_EQ(levelInCopyOfFileAlone("after.sqlite"), 7);
}

// The game syncs when it goes to the background or quits, which may come before any read or write.
TEST(SqlitePreferenceStore, SyncFullyWorksFromTheFirstMomentAndSaysNothing) {
    TempDir dir;
    // Starts before the open, so a message from opening the store would count as well.
    LogCapture log;
    auto store = SqlitePreferenceStore::open(dir / "prefs.sqlite");
    store->syncFully();
    store->setInt("Level", 2);
    store->syncFully();
    // The streamed part is evaluated only when the expectation fails, that is when there is a
    // line; front() on an empty vector would be undefined.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(SqlitePreferenceStore::open(dir / "prefs.sqlite")->getInt("Level"), 2);
}

// ---- Several sets in one commit -------------------------------------------------------------------

TEST(SqlitePreferenceStore, SetManyKeepsEveryValueAcrossAReopen) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        auto store = SqlitePreferenceStore::open(file);
        // An earlier value of 200 makes the later 0 meaningful: a setMany that skipped zeros would
        // leave 200 behind.
        store->setInt("Diamonds", 200);
        store->setMany({{"Diamonds", Value{0}}, {"Level", Value{2}}, {"CPF", Value{std::string("true")}}});
    }
    auto store = SqlitePreferenceStore::open(file);
    EXPECT_EQ(store->getInt("Diamonds"), 0);
    EXPECT_EQ(store->getInt("Level"), 2);
    EXPECT_EQ(store->getString("CPF"), "true");
}

// A set that fails halfway through takes the earlier ones of the same commit back with it: the file
// holds none of them while the run reads all of them, and they reach the file together, with what
// was set after them, once it takes them.
TEST(SqlitePreferenceStore, SetManyThatFailsHalfwayIsKeptWholeUntilTheFileTakesIt) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    auto store = SqlitePreferenceStore::open(file);
    // The last state the file accepts before the trigger; the second store further down must still
    // find exactly these two values.
    store->setMany({{"Diamonds", Value{200}}, {"Level", Value{1}}});
    OtherConnection other(file);
    // The trigger refuses only rows for "Level". In the setMany below "Diamonds" comes first and
    // is accepted, then "Level" fails, which gives a commit that breaks halfway. RAISE(ABORT) also
    // supplies the word "refused" that the log line is searched for.
    ASSERT_EQ(other.run("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Level' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    LogCapture log;
    store->setMany({{"Diamonds", Value{0}}, {"Level", Value{2}}});
    // A later set of a key that is already waiting replaces the waiting value: memory goes from 0
    // to 5, and 0 never has to reach the file.
    store->setInt("Diamonds", 5);
    EXPECT_EQ(store->getInt("Diamonds"), 5);
    EXPECT_EQ(store->getInt("Level"), 2);
    // Counts keys, not sets: Diamonds 0, Level 2 and Diamonds 5 are three values but two keys.
    EXPECT_EQ(store->unsavedCount(), 2u);
    {
        // A second store reads the file as it stands. Diamonds still at 200 shows that the
        // accepted half was rolled back, and that the 5 was not written ahead of the waiting
        // "Level".
        auto meanwhile = SqlitePreferenceStore::open(file);
        EXPECT_EQ(meanwhile->getInt("Diamonds"), 200);
        EXPECT_EQ(meanwhile->getInt("Level"), 1);
    }
    // The setInt that followed did not reach the file either, yet adds no second line: one message
    // covers the whole stretch of failures.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];

    ASSERT_EQ(other.run("DROP TRIGGER refuse"), SQLITE_OK);
    // No new set is needed to retry; syncFully itself writes the waiting values once the trigger
    // is gone.
    store->syncFully();
    EXPECT_EQ(store->unsavedCount(), 0u);
    auto reopened = SqlitePreferenceStore::open(file);
    EXPECT_EQ(reopened->getInt("Diamonds"), 5);
    EXPECT_EQ(reopened->getInt("Level"), 2);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("wrote the 2 values"), std::string::npos) << log.lines[1];
}

// ---- Reads from memory, sets that change nothing -------------------------------------------------

// What a key reads as, by the three getters.
struct Reading {
    bool present;
    std::int32_t asInt;
    std::string asText;
    friend bool operator==(const Reading&, const Reading&) = default;
};

void PrintTo(const Reading& r, std::ostream* out) {
    *out << (r.present ? "present " : "absent ") << r.asInt << " \"" << r.asText << "\"";
}

Reading readingOf(platform::PreferenceStore& store, const std::string& key) {
    return {store.hasKey(key), store.getInt(key), store.getString(key)};
}

// What the file itself holds for a key, asked with plain SQL.
Reading readingInFile(OtherConnection& file, const std::string& key) {
    // The key is pasted in as it is, so it must not contain a single quote; the keys this is
    // called with do not.
    const std::string where = " FROM prefs WHERE key = '" + key + "'";
    // typeof gives a non-empty name for any stored value, even "null", so an empty answer means
    // there is no such row. It also tells an empty text from a missing one.
    const std::string type = file.text("SELECT typeof(value)" + where);
    const std::string value = file.text("SELECT value" + where);
    // An integer beyond 32 bits is no value the game writes: it reads as absent, as in the store.
    const long long number = type == "integer" ? std::stoll(value) : 0;
    // 1099511627776 is 2 to the 40th, far above int32Max, so it gives 0 here instead of a cut-off
    // number. The key itself still counts as present, because that depends on the row alone.
    const bool fits = number >= int32Min && number <= int32Max;
    return {!type.empty(), fits ? static_cast<std::int32_t>(number) : 0,
            type == "text" ? value : std::string()};
}

// The store reads what it holds in memory; after each set, and after a reopen, that must be what
// the file holds, values of the other type and values another program put there included.
TEST(SqlitePreferenceStore, ReadsFromMemoryAreWhatTheFileHolds) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        // The table is made before the store first opens the file, with the same columns and key
        // the store accepts; a table of another shape would be moved aside, as the damaged-file
        // cases show. The untyped value column keeps 1.5 a real.
        OtherConnection other(file);
        ASSERT_EQ(other.run("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                            "INSERT INTO prefs VALUES ('Level', 3), ('CPF', 'true'), ('Odd', 1.5), "
                            "('Huge', 1099511627776)"),
                  SQLITE_OK);
    }
    // "Diamonds" and "Repeat" are not in the file at first, so absent keys are compared too.
    const std::vector<std::string> keys = {"Level", "Diamonds", "CPF", "Odd", "Huge", "Repeat"};
    // Covers the changes that could leave memory and file apart: a new key, the same value set
    // twice, text to integer, real to integer, an oversized integer to text, an empty text, and a
    // second change of a key set earlier.
    const std::vector<Write> writes = {
        {"Diamonds", 50},
        {"Level", 4},
        {"Level", 4},
        {"CPF", 1},
        {"Odd", 2},
        {"Huge", std::string("h")},
        {"Repeat", std::string()},
        {"Diamonds", -1},
    };
    auto store = SqlitePreferenceStore::open(file);
    OtherConnection other(file);
    // Compares all the keys after each set and not just the one written, so a set that disturbed
    // another key is caught as well.
    auto expectSame = [&](platform::PreferenceStore& s, const std::string& when) {
        SCOPED_TRACE(when);
        for (const std::string& key : keys)
            EXPECT_EQ(readingOf(s, key), readingInFile(other, key)) << key;
    };
    expectSame(*store, "opened");
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(readingOf(*store, "Odd"), (Reading{true, 0, ""})) << "a real reads as absent, but is there";
    for (std::size_t k = 0; k < writes.size(); ++k) {
        apply(*store, writes[k]);
        expectSame(*store, "after set " + std::to_string(k) + " of " + writes[k].key);
    }
    // Closes the store first, so the last comparison is made by one that loaded everything from
    // the file.
    store.reset();
    expectSame(*SqlitePreferenceStore::open(file), "reopened");
}

struct UnchangedCase {
    const char* name;
    std::function<void(platform::PreferenceStore&)> set;
    // Whether the set is expected to commit, seen from outside through the data version and the
    // size of the log.
    bool writes;
};

void PrintTo(const UnchangedCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreSets : public testing::TestWithParam<UnchangedCase> {};

// A set of the value a key holds already leaves the file alone; any other set commits.
TEST_P(StoreSets, WriteTheFileOnlyWhenAValueChanges) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        auto earlier = SqlitePreferenceStore::open(file);
        // The starting values the cases refer to: Level 3, CPF "true" and Diamonds 0. Changing one
        // here changes which cases count as unchanged.
        earlier->setMany({{"Level", Value{3}}, {"CPF", Value{std::string("true")}}, {"Diamonds", Value{0}}});
    }
    auto store = SqlitePreferenceStore::open(file); // what it holds comes from the file
    OtherConnection other(file);
    // data_version can be compared only between reads on the same connection, and it does not move
    // for that connection's own commits. So a second connection watches, and it takes both
    // readings.
    const std::string before = other.dataVersion();
    // The error code keeps file_size from throwing when there is no log; a missing log counts as
    // size 0.
    auto logSize = [&] {
        std::error_code none;
        const auto size = fs::file_size(dir / "prefs.sqlite-wal", none);
        return none ? 0 : size;
    };
    const auto logBefore = logSize();
    GetParam().set(*store);
    // Compares two booleans, so both mistakes fail: a commit where none was due, and no commit
    // where one was.
    EXPECT_EQ(other.dataVersion() != before, GetParam().writes);
    EXPECT_EQ(logSize() != logBefore, GetParam().writes);
}

// Two cases look unchanged but are not. "IsRated" reads 0 both before and after being set to 0,
// yet hasKey changes. "Level" set to the text "3" has the same digits as the integer 3 but another
// type. Both must reach the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreSets,
    testing::Values(
        UnchangedCase{"SameInt", [](platform::PreferenceStore& s) { s.setInt("Level", 3); }, false},
        UnchangedCase{"SameText", [](platform::PreferenceStore& s) { s.setString("CPF", "true"); }, false},
        UnchangedCase{"SameZero", [](platform::PreferenceStore& s) { s.setInt("Diamonds", 0); }, false},
        UnchangedCase{"SameMany",
                      [](platform::PreferenceStore& s) {
                          s.setMany({{"Level", Value{3}}, {"CPF", Value{std::string("true")}}});
                      },
                      false},
        UnchangedCase{"OtherInt", [](platform::PreferenceStore& s) { s.setInt("Level", 4); }, true},
        UnchangedCase{"OtherText", [](platform::PreferenceStore& s) { s.setString("CPF", "false"); }, true},
        UnchangedCase{"ZeroOnAnAbsentKey", [](platform::PreferenceStore& s) { s.setInt("IsRated", 0); },
                      true},
        UnchangedCase{"SameDigitsAsText", [](platform::PreferenceStore& s) { s.setString("Level", "3"); },
                      true},
        UnchangedCase{"ManyWithOneChange",
                      [](platform::PreferenceStore& s) {
                          // Level stays 3 while Diamonds goes from 0 to 50; one changed value is
                          // enough for a commit.
                          s.setMany({{"Level", Value{3}}, {"Diamonds", Value{50}}});
                      },
                      true}),
    [](const testing::TestParamInfo<UnchangedCase>& info) { return std::string(info.param.name); });

// A run that only reads may share the file with a copy of the game that writes it: there every
// read asks the file.
TEST(SqlitePreferenceStore, ARunThatOnlyReadsSeesWhatAnotherCopyWrites) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    auto writer = SqlitePreferenceStore::open(file);
    writer->setInt("Level", 2);
    // Opened after the writer has created the file and set "Level", so the reader has a table to
    // read.
    auto reader = SqlitePreferenceStore::open(file, {.readOnly = true});
    // Reads "Level" once before it changes. A reader that kept values in memory would hold the 2
    // from here and fail the check for 3 below.
    EXPECT_EQ(reader->getInt("Level"), 2);
    writer->setInt("Level", 3);
    writer->setString("CPF", "true");
    EXPECT_EQ(reader->getInt("Level"), 3);
    EXPECT_EQ(reader->getString("CPF"), "true");
}

// Stores made before the pages were made small have 4 KB pages, maybe with commits still in the
// log: they open, read, take sets and keep their pages; a new store gets the small ones.
TEST(SqlitePreferenceStore, AStoreWithTheOlderLargePagesStillOpensAndKeepsThem) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        // Closing the last connection normally folds the log into the database and deletes it.
        // Turning that off leaves the commits in the log, as the test needs.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // page_size comes before journal_mode because SQLite cannot change the page size once a
        // database is in WAL mode. The few small commits stay well below the 32 pages at which the
        // log would be folded in automatically.
        EXPECT_EQ(
            sqlite3_exec(db,
                         "PRAGMA page_size=4096; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                         "PRAGMA journal_size_limit=131072; PRAGMA wal_autocheckpoint=32; "
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                         "INSERT INTO prefs VALUES ('Level', 9); INSERT INTO prefs VALUES ('Diamonds', 250); "
                         "INSERT INTO prefs VALUES ('CPF', 'true')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u) << "the last commits wait in the log";
    {
        auto store = SqlitePreferenceStore::open(file);
        ASSERT_FALSE(store->inMemory());
        EXPECT_EQ(store->getInt("Level"), 9);
        EXPECT_EQ(store->getInt("Diamonds"), 250);
        EXPECT_EQ(store->getString("CPF"), "true");
        // Takes sets as well as reads, so the old page size must survive new commits and a close,
        // not just an open.
        store->setInt("Diamonds", 200);
        store->setInt("Level", 10);
    }
    auto reopened = SqlitePreferenceStore::open(file);
    // Sorted by key, with the two values set just above and the "CPF" that came from the old log.
    EXPECT_EQ(reopened->entries(), (Entries{{"CPF", std::string("true")}, {"Diamonds", 200}, {"Level", 10}}));
    EXPECT_EQ(OtherConnection(file).text("PRAGMA page_size"), "4096");

    // The temporary store is closed at the end of the statement, so the file is complete when the
    // next line asks for its page size.
    SqlitePreferenceStore::open(dir / "new.sqlite")->setInt("Level", 1);
    EXPECT_EQ(OtherConnection(dir / "new.sqlite").text("PRAGMA page_size"),
              std::to_string(SqlitePreferenceStore::pageBytes));
}

// ---- A killed process -------------------------------------------------------------------------------

// Opens the store in a child process, makes the sets and kills the child the moment the last set
// returns: no destructor, no close, no flush.
void setInChildThenKillIt(const fs::path& file, const std::vector<Write>& writes) {
    const pid_t child = fork();
    // ASSERT returns only from this function, not from the test calling it, so the caller wraps
    // the call in ASSERT_NO_FATAL_FAILURE to stop there too.
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SqlitePreferenceStore::open(file);
        for (const Write& w : writes)
            apply(*store, w);
        // SIGKILL cannot be caught or ignored, so the store's destructor never runs and whatever
        // is found later was on its way to the file when the last set returned.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. _exit ends the child without going on
        // through the rest of the test run, and the parent then sees a normal exit with code 3 and
        // fails.
        _exit(3);
    }
    int status = 0;
    // Waits until the child is gone, so its locks are released before the caller opens the file
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SqlitePreferenceStore, EverySetSurvivesTheProcessBeingKilledRightAfterIt) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    ASSERT_NO_FATAL_FAILURE(
        setInChildThenKillIt(file, {{"Level", 1}, {"Diamonds", 50}, {"CPF", std::string("true")}}));
    // The second child starts from the log the first one left behind.
    ASSERT_NO_FATAL_FAILURE(setInChildThenKillIt(
        file, {{"Diamonds", 49}, {"BannerLink", std::string("http://127.0.0.1/b.plist")}}));
    ASSERT_NO_FATAL_FAILURE(setInChildThenKillIt(file, {{"Level", 2}}));

    auto store = SqlitePreferenceStore::open(file);
    // The result of all three children together: Diamonds went from 50 to 49 and Level from 1 to
    // 2, while CPF from the first child was not touched again.
    const Entries expected = {{"BannerLink", std::string("http://127.0.0.1/b.plist")},
                              {"CPF", std::string("true")},
                              {"Diamonds", 49},
                              {"Level", 2}};
    EXPECT_EQ(store->entries(), expected);
}

// ---- Damaged files ----------------------------------------------------------------------------------

struct Damage {
    const char* name;
    // A function rather than the bytes themselves, so the stores behind them are built when the
    // test runs and not while the program starts. Lambdas without captures convert to it.
    std::string (*main)();                                 // bytes of the store file
    std::vector<std::pair<std::string, std::size_t>> side; // side files: suffix and size of garbage
};

void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// Pseudo-random but repeatable: the size is the seed, so garbage(1000) gives the same bytes when
// the file is written and when it is compared afterwards. Unsigned arithmetic wraps as intended,
// and the top byte is taken because the low bits of such a generator repeat quickly.
std::string garbage(std::size_t size) {
    std::string bytes;
    std::uint32_t state = static_cast<std::uint32_t>(size);
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

// A store big enough to span many pages, its log folded in, cut to its first half.
std::string truncatedStore() {
    TempDir scratch;
    const fs::path file = scratch / "whole.sqlite";
    {
        auto store = SqlitePreferenceStore::open(file);
        // 400 values of 300 bytes are 120000 bytes of text, so cutting the file in half must lose
        // pages that hold data.
        for (int i = 0; i < 400; ++i)
            store->setString("key" + std::to_string(i), std::string(300, 'x'));
    }
    const std::string whole = readBytes(file);
    return whole.substr(0, whole.size() / 2);
}

// A sound store whose header counts one page more than its tables use: only an integrity check
// tells.
std::string storeWithAStrayPage() {
    TempDir scratch;
    const fs::path file = scratch / "stray.sqlite";
    SqlitePreferenceStore::open(file)->setInt("Level", 3);
    std::string bytes = readBytes(file);
    // An SQLite header keeps the page size in bytes 16 and 17, high byte first: 0x04 0x00 gives
    // 1024. The casts to unsigned matter, since a negative char would spoil the sum.
    const std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    std::uint32_t pages = 0;
    // Bytes 28 to 31 hold the page count, high byte first: 00 00 00 03 builds up to 3.
    for (int i = 28; i < 32; ++i)
        pages = (pages << 8) | static_cast<unsigned char>(bytes[i]);
    ++pages;
    // Writes the raised count back from its lowest byte to its highest, so 4 becomes 00 00 00 04.
    for (int i = 31; i >= 28; --i, pages >>= 8)
        bytes[i] = static_cast<char>(pages & 0xff);
    // One page of zeros makes the file as long as the new count says; otherwise it would look cut
    // short, which is another kind of damage.
    bytes.append(pageSize, '\0');
    return bytes;
}

// A real database made by another program, whose "prefs" is not the store's table.
std::string storeMadeBy(const char* sql) {
    TempDir scratch;
    const fs::path file = scratch / "foreign.sqlite";
    {
        OtherConnection db(file);
        // Aborts because an ASSERT cannot be used in a function that returns a value, and a
        // half-made database would test something else than its case says.
        if (db.run(sql) != SQLITE_OK) std::abort();
    }
    return readBytes(file);
}

// The tables with rows hold a "Level" of 3, so a store that took one over as its own could not
// pass the check for an empty list.
const Damage damages[] = {
    {"Garbage", [] { return garbage(8192); }, {}},
    {"GarbageWithSideFiles", [] { return garbage(4096); }, {{"-wal", 1000}, {"-shm", 300}}},
    {"TruncatedStore", truncatedStore, {}},
    {"TruncatedStoreWithALog", truncatedStore, {{"-wal", 2000}}},
    {"StrayPage", storeWithAStrayPage, {}},
    {"ForeignTable",
     [] { return storeMadeBy("CREATE TABLE prefs (name, amount); INSERT INTO prefs VALUES ('Level', 3)"); },
     {}},
    // Takes every set as a new row and reads the first: the level would never go up.
    {"NoUniqueKey",
     [] {
         return storeMadeBy("CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('Level', 3)");
     },
     {}},
    {"ExtraColumn",
     [] {
         // The added column may be null, so an insert that names only key and value would succeed;
         // the columns themselves must be compared to notice it.
         return storeMadeBy(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, changed) WITHOUT ROWID; "
             "INSERT INTO prefs VALUES ('Level', 3, 0)");
     },
     {}},
    // Would turn the text "42" into the integer 42.
    {"TypedValueColumn",
     [] {
         return storeMadeBy(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID; "
             "INSERT INTO prefs VALUES ('Level', 3)");
     },
     {}},
    {"OtherKeyColumn",
     [] {
         return storeMadeBy("CREATE TABLE prefs (name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                            "INSERT INTO prefs VALUES ('Level', 3)");
     },
     {}},
    // Would make "Level" and "level" one key.
    {"KeysIgnoringCase",
     [] {
         return storeMadeBy(
             "CREATE TABLE prefs (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value) WITHOUT "
             "ROWID; INSERT INTO prefs VALUES ('Level', 3)");
     },
     {}},
    {"RowidTable",
     [] {
         // Same columns and key as the accepted table, so only the missing WITHOUT ROWID sets it
         // apart.
         return storeMadeBy("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value); "
                            "INSERT INTO prefs VALUES ('Level', 3)");
     },
     {}},
    {"ViewNamedPrefs",
     [] {
         // The view has the right name and columns and can be read like the table, but it cannot
         // take an insert.
         return storeMadeBy(
             "CREATE TABLE kept (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
             "INSERT INTO kept VALUES ('Level', 3); CREATE VIEW prefs AS SELECT key, value FROM kept");
     },
     {}},
    {"IndexNamedPrefs",
     [] { return storeMadeBy("CREATE TABLE other (key, value); CREATE INDEX prefs ON other (key)"); },
     {}},
};

class DamagedStore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWholeAndAFreshStoreTakesItsPlace) {
    const Damage& damage = GetParam();
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // Built before the log capture starts, because some of these functions open stores of their
    // own. The bytes are kept for the comparison with the file moved aside.
    const std::string mainBytes = damage.main();
    writeBytes(file, mainBytes);
    for (const auto& [suffix, size] : damage.side)
        writeBytes(dir / ("prefs.sqlite" + suffix), garbage(size));

    LogCapture log;
    auto store = SqlitePreferenceStore::open(file);
    ASSERT_FALSE(store->inMemory());
    EXPECT_TRUE(store->entries().empty());
    store->setInt("Level", 1);

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // A side file keeps the new name of the main file plus its own suffix, so those endings
        // are left out to find the main file alone.
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            aside.push_back(entry.path());
    }
    // An ASSERT, because the lines below use aside[0].
    ASSERT_EQ(aside.size(), 1u);
    // Compared whole but not printed: the bytes are binary.
    EXPECT_TRUE(readBytes(aside[0]) == mainBytes) << aside[0];
    for (const auto& [suffix, size] : damage.side) {
        fs::path sideAside = aside[0];
        // += adds to the file name itself, where / would start a new path component.
        sideAside += suffix;
        EXPECT_TRUE(readBytes(sideAside) == garbage(size)) << sideAside;
    }

    // The whole recovery is reported in one line, which must also name where the old file went.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(aside[0].string()), std::string::npos) << log.lines[0];

    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(file)->getInt("Level"), 1);
    // Still one line after the reopen: the fresh store is sound and is not moved aside in its
    // turn.
    EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// ---- Files that cannot be opened --------------------------------------------------------------------

struct Unreachable {
    const char* name;
    // Prepares the folder and returns the store path to open in it.
    fs::path (*prepare)(const fs::path& dir);
};

void PrintTo(const Unreachable& u, std::ostream* out) {
    *out << u.name;
}

class UnreachableStore : public testing::TestWithParam<Unreachable> {};

TEST_P(UnreachableStore, LeavesTheRunWithAWorkingStoreInMemory) {
    TempDir dir;
    const fs::path file = GetParam().prepare(dir.path());
    LogCapture log;
    auto store = SqlitePreferenceStore::open(file);
    EXPECT_TRUE(store->inMemory());
    // The fallback is announced once, when opening; the sets and the sync below must not add to
    // it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("in memory"), std::string::npos) << log.lines[0];

    EXPECT_FALSE(store->hasKey("Level"));
    store->setInt("Level", 3);
    store->setString("CPF", "true");
    // With no file behind the store there is nothing to sync, but the call must still be accepted
    // without a message.
    store->syncFully();
    EXPECT_EQ(store->getInt("Level"), 3);
    EXPECT_EQ(store->getString("CPF"), "true");
    EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnreachableStore,
                         testing::Values(Unreachable{"ParentIsARegularFile",
                                                     [](const fs::path& dir) {
                                                         // A path that leads through a regular file can be
                                                         // neither opened nor created, whatever rights the
                                                         // test runs with.
                                                         writeBytes(dir / "not-a-folder", "x");
                                                         return dir / "not-a-folder" / "prefs.sqlite";
                                                     }},
                                         Unreachable{"FolderWhereTheFileShouldBe",
                                                     [](const fs::path& dir) {
                                                         fs::create_directory(dir / "prefs.sqlite");
                                                         return dir / "prefs.sqlite";
                                                     }}),
                         [](const testing::TestParamInfo<Unreachable>& info) {
                             return std::string(info.param.name);
                         });

TEST(SqlitePreferenceStore, AFolderInThePlaceOfTheFileIsLeftAlone) {
    TempDir dir;
    fs::create_directory(dir / "prefs.sqlite");
    writeBytes(dir / "prefs.sqlite" / "inside", "kept");
    LogCapture log;
    SqlitePreferenceStore::open(dir / "prefs.sqlite");
    EXPECT_EQ(readBytes(dir / "prefs.sqlite" / "inside"), "kept");
    // Exactly one entry in the folder: the folder was not renamed and nothing was created beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// ---- Another connection holding the lock ------------------------------------------------------------

TEST(SqlitePreferenceStore, ASetWaitsForALockHeldBriefly) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    auto store = SqlitePreferenceStore::open(file);
    OtherConnection other(file);
    // BEGIN IMMEDIATE takes the write lock at once, although nothing is written until COMMIT.
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    // Releases the lock from a second thread, because setInt blocks this one. Until the join, only
    // that thread uses the other connection.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.run("COMMIT");
    });
    LogCapture log;
    store->setInt("Level", 2);
    // Must come before the end of the test: destroying a thread that was not joined ends the
    // program, and the lambda refers to a local.
    release.join();
    // This is what shows that the set was saved. Reading 2 back proves less, since a set the file
    // refused would be kept in memory and read the same.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(store->getInt("Level"), 2);
}

// The first set waits for the lock and gives up; the value is kept for the run, and the sets after
// it try once without waiting, so a count-up does not stall the game.
TEST(SqlitePreferenceStore, ALockHeldTooLongKeepsTheSetsInMemoryUntilItIsFree) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    auto store = SqlitePreferenceStore::open(file);
    store->setInt("Level", 1);
    OtherConnection other(file);
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    LogCapture log;
    store->setInt("Level", 2);
    // Were each of these twenty sets to wait as long as the first one, the test would take about
    // twenty times that wait.
    for (int diamonds = 1; diamonds <= 20; ++diamonds)
        store->setInt("Diamonds", diamonds);
    EXPECT_EQ(store->getInt("Level"), 2);
    EXPECT_EQ(store->getInt("Diamonds"), 20);
    // One line for 21 refused sets, naming the key of the first.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"Level\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("locked"), std::string::npos) << log.lines[0];

    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    // A set of an unrelated key is the first to succeed, and it must take the waiting "Level" and
    // "Diamonds" along.
    store->setInt("IsRated", 1);
    EXPECT_EQ(store->unsavedCount(), 0u);
    const Entries expected = {{"Diamonds", 20}, {"IsRated", 1}, {"Level", 2}};
    // Read by a second store, so the values come from the file. Of the twenty Diamonds values only
    // the last, 20, has to be there.
    EXPECT_EQ(SqlitePreferenceStore::open(file)->entries(), expected);
}

} // namespace
