// Where the data folder ends up for each combination of --data-dir, XDG_DATA_HOME and HOME, and
// what a folder that cannot be made reports.

#include "platform/store/DataFolder.h"
#include "base/Log.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::DataFolder;

using TempRoot = test::TempFolder;

// Sets or unsets one environment variable for the life of the object, then puts it back.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied at once, since the pointer from getenv may go stale when the variable is set
        // below. A variable that was not set leaves saved_ without a value, which is not the same
        // as an empty one.
        if (const char* old = std::getenv(name)) saved_ = old;
        // An empty string sets the variable to nothing, while no value removes it. The cases for
        // XDG_DATA_HOME need both.
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, perhaps over a newer setting.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> saved_;
};

using test::LogCapture;

// "@" stands for the test's temporary root.
struct FolderCase {
    const char* name;
    std::string overrideDir; // empty: no --data-dir
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

std::string underRoot(std::string text, const fs::path& root) {
    // Only a leading "@" counts: with a root of /tmp/r, "@/xdg" becomes /tmp/r/xdg, while
    // "xdg-relative" and the empty string stay as they are.
    if (text.starts_with("@")) text = root.string() + text.substr(1);
    return text;
}

// An override is used exactly as given, whereas XDG_DATA_HOME gets "tinct" added and HOME gets
// ".local/share/tinct".
const FolderCase folderCases[] = {
    {"OverrideWinsOverEverything", "@/chosen", "@/xdg", "@/home", "@/chosen"},
    {"OverrideWithMissingParents", "@/a/b/c", std::nullopt, "@/home", "@/a/b/c"},
    {"ExistingOverride", "@", std::nullopt, "@/home", "@"},
    {"AbsoluteXdg", "", "@/xdg", "@/home", "@/xdg/tinct"},
    {"AbsoluteXdgWithoutHome", "", "@/xdg", std::nullopt, "@/xdg/tinct"},
    {"RelativeXdgIsIgnored", "", "xdg-relative", "@/home", "@/home/.local/share/tinct"},
    {"EmptyXdgIsIgnored", "", "", "@/home", "@/home/.local/share/tinct"},
    {"NoXdg", "", std::nullopt, "@/home", "@/home/.local/share/tinct"},
};

class DataFolderChoice : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderChoice, IsResolvedAndCreated) {
    const FolderCase& c = GetParam();
    TempRoot root;
    // Passes a missing value through, so a variable the case leaves out is unset rather than
    // empty.
    auto inRoot = [&](const std::optional<std::string>& text) {
        return text ? std::optional<std::string>(underRoot(*text, root.path())) : std::nullopt;
    };
    // The environment belongs to the whole process, so both variables are set in every case, and
    // their old values come back when the test ends.
    EnvVar xdg("XDG_DATA_HOME", inRoot(c.xdg));
    EnvVar home("HOME", inRoot(c.home));
    LogCapture log;

    // An empty override stays an empty path here, which prepare() takes as no override.
    const DataFolder folder = DataFolder::prepare(underRoot(c.overrideDir, root.path()));
    const fs::path expected = underRoot(c.expected, root.path());
    ASSERT_TRUE(folder.ok()) << folder.error();
    EXPECT_EQ(folder.path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(folder.storeFile(), expected / "prefs.sqlite");
    EXPECT_EQ(folder.logFile(), expected / "tinct.log");
    // Success is silent, also where a relative or empty XDG_DATA_HOME was passed over.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(root.path() / "xdg-relative"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderChoice, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             // These names become part of the test names, so they must be unique
                             // and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(DataFolder, KeepsWhatIsAlreadyInTheFolder) {
    TempRoot root;
    const fs::path chosen = root.path() / "chosen";
    fs::create_directory(chosen);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // prepare() runs.
    std::ofstream(chosen / "prefs.sqlite") << "kept";
    const DataFolder folder = DataFolder::prepare(chosen);
    ASSERT_TRUE(folder.ok()) << folder.error();
    // Read through storeFile(), so the test also fails if the store were placed under another
    // name.
    std::ifstream in(folder.storeFile());
    std::string content;
    in >> content;
    EXPECT_EQ(content, "kept");
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedWithItsPath) {
    TempRoot root;
    std::ofstream(root.path() / "plain-file") << "x";
    // A plain file in the place of the parent makes creation fail for any user; a folder without
    // write permission would not stop root.
    const fs::path wanted = root.path() / "plain-file" / "tinct";
    LogCapture log;
    const DataFolder folder = DataFolder::prepare(wanted);
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find(wanted.string()), std::string::npos) << folder.error();
    // One line and no more, with the same text that error() gives, so the log and the caller tell
    // the same story.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(folder.error()), std::string::npos) << log.lines[0];
}

TEST(DataFolder, AnOverrideThatIsAFileIsReported) {
    TempRoot root;
    const fs::path wanted = root.path() / "plain-file";
    // Here the path itself exists, so a mere check for existence would wrongly accept it.
    std::ofstream(wanted) << "x";
    LogCapture log;
    const DataFolder folder = DataFolder::prepare(wanted);
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find(wanted.string()), std::string::npos) << folder.error();
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(DataFolder, NoOverrideNoXdgAndNoHomeIsReported) {
    // Both have to go, since either one alone would give prepare() a place to use.
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EnvVar home("HOME", std::nullopt);
    LogCapture log;
    const DataFolder folder = DataFolder::prepare();
    EXPECT_FALSE(folder.ok());
    // There is no path to look for in this error, so the test asks only that it says something.
    EXPECT_FALSE(folder.error().empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
