// The preference store when its file will not take writes: a full disk, a run that may only read,
// a lock held by another program. The run always reads what it set, the file never holds half of
// a setMany, one line says so, and once the trouble ends the file gets everything in one go. What
// the next run (a reopened store) finds is checked each time.

#include "platform/store/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SqlitePreferenceStore;
using test::LogCapture;
using test::SmallDisk;
using Value = platform::PreferenceStore::Value;
using Saved = std::map<std::string, Value>;

// What the file itself holds, read through a read-only connection of its own, so looking changes
// nothing (and needs no room on the disk).
Saved savedIn(const fs::path& file) {
    Saved saved;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
                if (sqlite3_column_type(rows, 1) == SQLITE_INTEGER)
                    saved[key] = sqlite3_column_int(rows, 1);
                else
                    saved[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return saved;
}

Saved asSaved(const std::vector<std::pair<std::string, Value>>& entries) {
    return {entries.begin(), entries.end()};
}

class Other {
public:
    explicit Other(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Other() { sqlite3_close(db_); }
    Other(const Other&) = delete;
    Other& operator=(const Other&) = delete;
    int run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

struct Scene {
    test::TempFolder dir;
    fs::path file = dir / "prefs.sqlite";
    SmallDisk disk{SmallDisk::unlimited};
    std::unique_ptr<Other> other;
    SqlitePreferenceStore::Options options{.vfs = SmallDisk::name};
};

enum class Relief { None, NextSet, Sync };

struct Trouble {
    const char* name;
    bool earlierRun;       // an earlier run left progress in the file
    void (*start)(Scene&); // just before the store opens
    void (*end)(Scene&);   // nullptr: lasts the whole run
    Relief relief;         // what writes the waiting values once it is over
    const char* said;      // the one log line names the trouble so
};

void PrintTo(const Trouble& t, std::ostream* out) {
    *out << t.name;
}

const Saved earlier = {{"CPF", std::string("true")}, {"Diamonds", 10}, {"Level", 3}};

void fillDisk(Scene& s) {
    s.disk.setFree(0);
}
void freeDisk(Scene& s) {
    s.disk.setFree(SmallDisk::unlimited);
}

const Trouble troubles[] = {
    {"FullDiskThenASet", true, fillDisk, freeDisk, Relief::NextSet, "disk is full"},
    {"FullDiskThenSync", true, fillDisk, freeDisk, Relief::Sync, "disk is full"},
    // A fresh install on a full disk: not even the table can be made.
    {"FullDiskOnTheFirstStart", false, fillDisk, freeDisk, Relief::NextSet, "disk is full"},
    // Opened for reading only, as a file the player may not write is; made writable again later.
    {"ReadOnlyFile", true, [](Scene& s) { s.disk.setReadOnly(true); },
     [](Scene& s) { s.disk.setReadOnly(false); }, Relief::NextSet, "is read-only"},
    {"ReadOnlyRun", true, [](Scene& s) { s.options.readOnly = true; }, nullptr, Relief::None,
     "without writing"},
    {"LockHeldByAnotherProgram", true,
     [](Scene& s) {
         s.other = std::make_unique<Other>(s.file);
         s.other->run("BEGIN IMMEDIATE");
     },
     [](Scene& s) { s.other->run("COMMIT"); }, Relief::Sync, "locked"},
};

class StoreInTrouble : public testing::TestWithParam<Trouble> {};

TEST_P(StoreInTrouble, ReadsWhatWasSetSaysSoOnceAndWritesItAllWhenItCan) {
    const Trouble& t = GetParam();
    Scene scene;
    if (t.earlierRun) {
        auto first = SqlitePreferenceStore::open(scene.file, scene.options);
        first->setInt("Level", 3);
        first->setInt("Diamonds", 10);
        first->setString("CPF", "true");
    }
    const Saved before = t.earlierRun ? earlier : Saved{};
    t.start(scene);

    LogCapture log;
    auto store = SqlitePreferenceStore::open(scene.file, scene.options);
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(asSaved(store->entries()), before) << "the run starts from the saved progress";

    // A reward's count-up, a paid skip, the count-up after it and a feed value; a sync between.
    std::vector<std::int32_t> misread;
    for (std::int32_t d = 11; d <= 60; ++d) {
        store->setInt("Diamonds", d);
        if (store->getInt("Diamonds") != d) misread.push_back(d);
    }
    EXPECT_TRUE(misread.empty()) << misread.size() << " reads differed from the set, first " << misread[0];
    store->syncFully();
    store->setMany({{"Diamonds", Value{0}}, {"Level", Value{4}}});
    for (std::int32_t d = 1; d <= 3; ++d)
        store->setInt("Diamonds", d);
    store->setString("CPF", "false");

    const Saved earned = {{"CPF", std::string("false")}, {"Diamonds", 3}, {"Level", 4}};
    EXPECT_EQ(asSaved(store->entries()), earned);
    EXPECT_EQ(store->getInt("Level"), 4);
    EXPECT_TRUE(store->hasKey("Level"));
    EXPECT_EQ(store->getString("CPF"), "false");
    EXPECT_EQ(savedIn(scene.file), before) << "the file holds nothing of this run, nor half of the setMany";
    ASSERT_EQ(log.lines.size(), 1u) << "one line for the whole trouble";
    EXPECT_NE(log.lines[0].find("in memory"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(t.said), std::string::npos) << log.lines[0];

    if (t.end) t.end(scene);
    Saved expected = before;
    switch (t.relief) {
    case Relief::None:
        store->syncFully();
        break;
    case Relief::NextSet:
        store->setInt("IsRated", 1);
        expected = earned;
        expected["IsRated"] = 1;
        break;
    case Relief::Sync:
        store->syncFully();
        expected = earned;
        break;
    }
    EXPECT_EQ(savedIn(scene.file), expected);
    if (t.relief == Relief::None) {
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_NE(store->unsavedCount(), 0u);
    } else {
        EXPECT_EQ(store->unsavedCount(), 0u);
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[1].find("wrote the"), std::string::npos) << log.lines[1];
    }

    store.reset();
    scene.other.reset();
    EXPECT_EQ(asSaved(SqlitePreferenceStore::open(scene.file)->entries()), expected) << "the next run";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreInTrouble, testing::ValuesIn(troubles),
                         [](const testing::TestParamInfo<Trouble>& info) { return info.param.name; });

// A nearly full phone: 192 KB free. Ten levels' rewards of 50 diamonds, one commit each, never sync
// in between (the app stays in front): the write-ahead log must stay small enough to fit.
TEST(SqlitePreferenceStore, ANearlyFullDiskTakesTenLevelsOfRewards) {
    test::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    SmallDisk disk(SmallDisk::unlimited);
    auto store = SqlitePreferenceStore::open(file, {.vfs = SmallDisk::name});
    store->setInt("Level", 1);
    disk.setFree(192 * 1024);

    LogCapture log;
    std::uintmax_t largestLog = 0;
    std::int32_t diamonds = 0;
    for (std::int32_t level = 1; level <= 10; ++level) {
        for (int i = 0; i < 50; ++i) {
            store->setInt("Diamonds", ++diamonds);
            largestLog = std::max(largestLog, fs::file_size(dir / "prefs.sqlite-wal"));
        }
        store->setInt("Level", level + 1);
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(store->unsavedCount(), 0u);
    EXPECT_LE(largestLog, SqlitePreferenceStore::logBytesKept + 8u * 1024);
    EXPECT_EQ(savedIn(file), (Saved{{"Diamonds", 500}, {"Level", 11}}));
}

TEST(SqlitePreferenceStore, SyncFullyEmptiesTheLog) {
    test::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    auto store = SqlitePreferenceStore::open(file);
    for (int d = 1; d <= 10; ++d)
        store->setInt("Diamonds", d);
    ASSERT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
    store->syncFully();
    EXPECT_EQ(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
    EXPECT_EQ(savedIn(file), (Saved{{"Diamonds", 10}}));
}

// A run that only reads must not move a file it cannot judge its own: another copy may be using it.
TEST(SqlitePreferenceStore, AReadOnlyRunLeavesADamagedFileWhereItIs) {
    test::TempFolder dir;
    const fs::path file = dir / "prefs.sqlite";
    std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
    LogCapture log;
    auto store = SqlitePreferenceStore::open(file, {.readOnly = true});
    EXPECT_TRUE(store->inMemory());
    store->setInt("Level", 2);
    EXPECT_EQ(store->getInt("Level"), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("left as it is"), std::string::npos) << log.lines[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(fs::file_size(file), 4096u);
}

} // namespace
