// The progress trace that crash trials judge a killed run by: every change of the stored counters
// as "begin" with each key's value before and after and "end", and nothing for a change refused;
// every value put on screen as "shown". Without a trace file nothing is written anywhere.

#include "core/ProgressTrace.h"
#include "core/Progress.h"
#include "platform/Services.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

struct Traced {
    const char* name;
    std::int32_t level, diamonds; // stored before
    std::function<void()> change;
    const char* lines; // what the trace holds after its "run" line
};

const Traced cases[] = {
    {"Grant", 1, 120, [] { Progress::GrantDiamonds(50); }, "begin grant Diamonds 120 170\nend\n"},
    {"GrantRefused", 1, 120, [] { Progress::GrantDiamonds(-1); }, ""},
    {"Spend", 1, 120, [] { Progress::SpendDiamonds(20); }, "begin spend Diamonds 120 100\nend\n"},
    {"SpendRefused", 1, 10, [] { Progress::SpendDiamonds(20); }, ""},
    {"RaiseLevel", 4, 0, [] { Progress::RaiseLevel(); }, "begin level Level 4 5\nend\n"},
    {"PaidSkipIsOneChangeOfBoth", 3, 250, [] { Progress::PayForSkip(200); },
     "begin skip Diamonds 250 50 Level 3 4\nend\n"},
    {"FreeSkip", 3, 0, [] { Progress::PayForSkip(0); }, "begin skip Level 3 4\nend\n"},
    {"FirstLevelOfAFreshInstall", 0, 0, [] { EXPECT_EQ(Progress::StartLevel(), 1); },
     "begin first Level 0 1\nend\n"},
    {"LaterStartsChangeNothing", 6, 0, [] { EXPECT_EQ(Progress::StartLevel(), 6); }, ""},
    {"Shown", 6, 0, [] { ProgressTrace::shown("panel", "Diamonds", 17); }, "shown panel Diamonds 17\n"},
};

class ProgressTraced : public testing::TestWithParam<Traced> {
protected:
    ProgressTraced() { platform::services().prefs = prefs.get(); }
    ~ProgressTraced() override {
        ProgressTrace::close();
        platform::services() = platform::Services{};
    }
    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    test::TempFolder folder;
};

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(ProgressTraced, WritesEachChangeAroundItsCommit) {
    const Traced& c = GetParam();
    if (c.level > 0) prefs->setInt("Level", c.level);
    prefs->setInt("Diamonds", c.diamonds);
    std::string error;
    ASSERT_TRUE(ProgressTrace::open(folder / "trace", error)) << error;
    c.change();
    ProgressTrace::close();
    EXPECT_EQ(contents(folder / "trace"), "run " + std::to_string(::getpid()) + "\n" + c.lines);
}

INSTANTIATE_TEST_SUITE_P(Changes, ProgressTraced, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Traced>& info) { return info.param.name; });

TEST(ProgressTrace, AFileThatCannotBeMadeSaysWhy) {
    test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(ProgressTrace::open(folder / "no-such-folder" / "trace", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    // Closed, the calls write nothing and fail nothing.
    ProgressTrace::shown("menu", "Level", 3);
}

} // namespace
