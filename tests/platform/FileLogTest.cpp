// The log: each line reaches the console plain and the file behind a UTC timestamp, as one line
// whatever it holds; lines from many threads arrive whole, the file is appended to, a file that
// cannot be opened leaves the console working, and the file is kept small by moving it to one
// older file.

#include "support/TempFolder.h"

#include "base/Log.h"
#include "platform/log/FileLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileLog;

// Runs FileLog against a real file in a temporary folder and a std::tmpfile that takes the place
// of the console, then reads both back as lines. Each test builds the log in an inner block,
// writes through engine::log or straight through log.write, and compares the results after the
// block has destroyed the log. The fixture owns the console stream, so the stream outlives the log
// that writes to it. The last three tests pass a small byte cap as third argument to make the file
// move to tinct.log.1.
class FileLogTest : public ::testing::Test {
protected:
    FileLogTest() { console = std::tmpfile(); }
    // Closing a std::tmpfile also deletes it. This runs after the test body, when the logs built
    // in inner blocks are already gone.
    ~FileLogTest() override { std::fclose(console); }

    fs::path file() const { return folder / "tinct.log"; }
    fs::path older() const { return folder / "tinct.log.1"; }
    // Counts the direct entries of the folder, so a stray third file would show up as well as a
    // missing one.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    // getline drops the newline and gives no extra line after the last one: "a\nb\n" becomes two
    // lines, and an empty text becomes none.
    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // A file that does not exist reads as no lines, so a test fails on its size check and not
    // here.
    std::vector<std::string> fileLines(const fs::path& which) const {
        std::ifstream in(which);
        std::ostringstream text;
        text << in.rdbuf();
        return linesOf(text.str());
    }
    std::vector<std::string> fileLines() const { return fileLines(file()); }
    std::vector<std::string> consoleLines() const {
        // Text still in the stream's buffer has to be flushed before the position goes back to the
        // start. After reading, the position is at the end again.
        std::fflush(console);
        std::rewind(console);
        std::string text;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, console)) > 0)
            text.append(buffer, n);
        return linesOf(text);
    }

    // The order matters: folder is initialised from scratch, so scratch must be declared first.
    test::TempFolder scratch;
    fs::path folder = scratch.path();
    std::FILE* console;
};

// Group 1 is the stamp with milliseconds and Z, group 2 the text as it was logged. A dot does not
// match a newline, so two lines run together are not taken for one.
const std::regex stamped(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z) (.*))");

TEST_F(FileLogTest, LinesReachFileWithUtcStampAndConsolePlain) {
    {
        FileLog log(file(), console);
        ASSERT_TRUE(log.hasFile());
        // The parts are joined with nothing between them, which is why the spaces are inside the
        // literals.
        engine::log::info("scene: ", "Splash", " loaded");
        engine::log::line("second line");
    }
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 2u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, stamped)) << lines[0];
    EXPECT_EQ(m[2], "scene: Splash loaded");
    ASSERT_TRUE(std::regex_match(lines[1], m, stamped)) << lines[1];
    EXPECT_EQ(m[2], "second line");
    // The comparison is exact, so a stamp on the console would fail it.
    EXPECT_EQ(consoleLines(), (std::vector<std::string>{"scene: Splash loaded", "second line"}));
}

TEST_F(FileLogTest, AppendsToWhatEarlierRunsWrote) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // FileLog opens the file.
    std::ofstream(file()) << "an earlier run\n";
    {
        FileLog log(file(), console);
        engine::log::line("this run");
    }
    {
        // A second FileLog on the same path plays the part of a later run. Opening it must neither
        // empty the file nor write a line of its own.
        FileLog log(file(), console);
        engine::log::line("the next run");
    }
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "an earlier run");
    EXPECT_TRUE(lines[1].ends_with(" this run")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(" the next run")) << lines[2];
}

TEST_F(FileLogTest, LogAfterTheFileLogIsGoneNoLongerReachesIt) {
    {
        FileLog log(file(), console);
        engine::log::line("while it lives");
    }
    // The destroyed log must no longer be reachable from engine::log. The line may show up neither
    // in the file nor on this console.
    engine::log::line("after it is gone");
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(" while it lives"));
    EXPECT_EQ(consoleLines(), (std::vector<std::string>{"while it lives"}));
}

TEST_F(FileLogTest, FileThatCannotBeOpenedLeavesTheConsoleWithOneNotice) {
    // Two ways to fail: the parent folder does not exist, or the path is itself a folder.
    for (const fs::path& bad : {folder / "missing-folder" / "tinct.log", folder}) {
        // Empties the console between the two cases, or the second would find four lines instead
        // of two. The flush comes first so that no buffered text lands after the cut, and the
        // rewind is needed because ftruncate leaves the position where it was.
        std::fflush(console);
        std::rewind(console);
        ASSERT_EQ(ftruncate(fileno(console), 0), 0);
        {
            FileLog log(bad, console);
            EXPECT_FALSE(log.hasFile()) << bad;
            engine::log::line("still heard");
        }
        const auto lines = consoleLines();
        ASSERT_EQ(lines.size(), 2u) << bad;
        EXPECT_NE(lines[0].find(bad.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("console only"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "still heard");
    }
    // The log does not create a missing parent folder to get its file.
    EXPECT_FALSE(fs::exists(folder / "missing-folder"));
}

// Lines from several threads, through the engine's log and straight to the FileLog, come out
// whole, each thread's in its own order.
TEST_F(FileLogTest, LinesFromManyThreadsArriveWholeAndInOrderPerThread) {
    constexpr int threads = 6, perThread = 300;
    {
        FileLog log(file(), console);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([t, &log] {
                for (int i = 0; i < perThread; ++i) {
                    // Odd lines go through the engine's log and even ones straight to the FileLog,
                    // so the two routes must be kept apart from each other too. The tail is 40
                    // times the thread's own letter, which shows any mixing of two threads' text.
                    if (i % 2)
                        engine::log::info("thread ", t, " line ", i, " ", std::string(40, char('a' + t)));
                    else
                        log.write("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                                  std::string(40, char('a' + t)));
                }
            });
        // The workers hold a reference to log, so they must end before the block destroys it.
        for (auto& w : workers)
            w.join();
    }
    const std::regex body(R"(thread (\d) line (\d+) ([a-z]{40}))");
    for (const auto& [where, lines] :
         {std::pair{"file", fileLines()}, std::pair{"console", consoleLines()}}) {
        ASSERT_EQ(lines.size(), std::size_t(threads * perThread)) << where;
        // A missing key starts at 0, so next[t] is the line number expected next from thread t: 0,
        // then 1, up to 299.
        std::map<int, int> next;
        for (const auto& line : lines) {
            std::smatch stamp, m;
            const bool hasStamp = std::regex_match(line, stamp, stamped);
            EXPECT_EQ(hasStamp, std::string(where) == "file") << where << ": '" << line << "'";
            // The match results point into the string they were made from, so the text is kept in
            // a named variable and not passed as a temporary.
            const std::string text = hasStamp ? stamp[2].str() : line;
            ASSERT_TRUE(std::regex_match(text, m, body)) << where << ": broken line '" << line << "'";
            const int t = std::stoi(m[1]);
            EXPECT_EQ(m[3], std::string(40, char('a' + t))) << where;
            EXPECT_EQ(std::stoi(m[2]), next[t]++) << where << ": thread " << t << " out of order";
        }
    }
}

// Whatever a message holds, it is one line behind its own timestamp in the file and one line on
// the console: a forged line with a made-up timestamp, a carriage return that would write over
// the line on a terminal, and escapes that would retitle and clear it all arrive as \xHH.
TEST_F(FileLogTest, NoMessageCanForgeALineOrSteerTheTerminal) {
    {
        FileLog log(file(), console);
        engine::log::info("IsAppInstalled: ", "com.maker.game\n2027-01-01T00:00:00.000Z forged");
        engine::log::line("banner 1 of 3\rbanner 3 of 3");
        log.write("\x1b]0;title\x07\x1b[2Jcleared \x9b"
                  "31m");
        engine::log::line("after");
    }
    const std::vector<std::string> bodies = {
        "IsAppInstalled: com.maker.game\\x0a2027-01-01T00:00:00.000Z forged",
        "banner 1 of 3\\x0dbanner 3 of 3", "\\x1b]0;title\\x07\\x1b[2Jcleared \\x9b31m", "after"};
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), bodies.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[k], m, stamped)) << lines[k];
        EXPECT_EQ(m[2], bodies[k]);
    }
    EXPECT_EQ(consoleLines(), bodies);
    std::ifstream in(file(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(std::count_if(bytes.begin(), bytes.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
              0);
}

// Before the platform sets a sink, lines go to stderr with the same escapes.
TEST(LogWithoutASink, WritesToStderrEscaped) {
    testing::internal::CaptureStderr();
    engine::log::line("com.maker.game\n2027-01-01T00:00:00.000Z forged\r\x1b[2J");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "com.maker.game\\x0a2027-01-01T00:00:00.000Z forged\\x0d\\x1b[2J\n");
}

// ---- Keeping the file small ----------------------------------------------------------------------

TEST_F(FileLogTest, ALogFilledByEarlierRunsBecomesTheOlderOneAtTheStart) {
    // 15 + 2000 + 1 = 2016 bytes, already past the cap of 1000 before this run writes anything.
    const std::string earlier = "an earlier run\n" + std::string(2000, 'x') + "\n";
    std::ofstream(file()) << earlier;
    // An older file is there already, so the move has to replace it and not fail or make a third
    // file.
    std::ofstream(older()) << "the oldest run\n";
    {
        FileLog log(file(), console, 1000);
        engine::log::line("this run");
    }
    EXPECT_EQ(fileLines(older()), linesOf(earlier)) << "the older file is the whole earlier log";
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(" this run")) << lines[0];
    EXPECT_EQ(filesInFolder(), 2u);
}

// Lines numbered 0 to 199, about 50 bytes each, under a cap of 1000 bytes: the two files hold the
// latest lines with none missing between them, each under the cap, and nothing else is left.
TEST_F(FileLogTest, LinesPastTheCapMoveTheFileToTheOlderOneKeepingOnlyOne) {
    constexpr std::uintmax_t cap = 1000;
    constexpr int count = 200;
    {
        // A stamped line here takes 43 to 45 bytes with its newline, so about 22 fit under the cap
        // and 200 lines force several moves.
        FileLog log(file(), console, cap);
        for (int i = 0; i < count; ++i)
            engine::log::info("line ", i, " of the run");
    }
    EXPECT_EQ(filesInFolder(), 2u);
    EXPECT_LE(fs::file_size(file()), cap);
    EXPECT_LE(fs::file_size(older()), cap);
    // The older file goes first, which puts the kept lines in the order they were written.
    std::vector<std::string> kept = fileLines(older());
    for (const auto& line : fileLines())
        kept.push_back(line);
    ASSERT_GT(kept.size(), 10u);
    const std::regex body(R"(line (\d+) of the run)");
    // The kept lines must be the last ones. If 30 were kept, the first must be number 170 and the
    // last 199.
    int expected = count - static_cast<int>(kept.size());
    EXPECT_GT(expected, 0) << "the earliest lines are gone";
    for (const auto& line : kept) {
        std::smatch stamp, m;
        ASSERT_TRUE(std::regex_match(line, stamp, stamped)) << line;
        const std::string text = stamp[2].str();
        ASSERT_TRUE(std::regex_match(text, m, body)) << line;
        EXPECT_EQ(std::stoi(m[1]), expected++) << "a line went missing or came twice";
    }
    EXPECT_EQ(consoleLines().size(), std::size_t(count)) << "the console still gets every line";
}

// A line longer than the cap still lands whole, in a file of its own.
TEST_F(FileLogTest, ALineLongerThanTheCapIsWrittenWhole) {
    const std::string longLine(3000, 'y');
    {
        FileLog log(file(), console, 1000);
        engine::log::line("before");
        // The long line does not fit behind "before", so that file becomes the older one. Then
        // "after" does not fit behind the long line, which moves in turn and replaces the file
        // with "before".
        engine::log::line(longLine);
        engine::log::line("after");
    }
    // The local variable hides the fixture's method of the same name, hence this->.
    const auto older = fileLines(this->older());
    ASSERT_EQ(older.size(), 1u);
    EXPECT_TRUE(older[0].ends_with(" " + longLine));
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(" after"));
}

} // namespace
