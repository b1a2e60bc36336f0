#include "crash/CrashTrial.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crash {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wall time a run may take before the trial calls it hung (a debug build under load included).
constexpr auto runLimit = std::chrono::seconds(90);
// How often the killer looks at the trace: finely for a moment a few microseconds after its line
// (a commit takes tens of them), coarsely otherwise.
constexpr auto pollFinely = std::chrono::microseconds(10);
constexpr auto pollCoarsely = std::chrono::microseconds(200);

// The start of every script: consent given and the rate-us dialog kept away (it would stand over
// the menu that home-and-back comes to), the first frame's requests (the feed's downloads among
// them) settled, and into play once the play button has faded in.
const char* const prologue =
    "set-pref Accepted int 1\nset-pref Rated int 1\nframes 1\nsettle\nwait 2.2\npress play\nwait 1\n";

// The log line that closes the feed's download chain.
const char* const feedOverLine = "FetchAdsData: interstitial scan over";

// One level each, from its start in play to the start of the next one (home-and-back stays).
const char* const finishAndContinue = "solve\npress continue\nwait 3\n";
const char* const finishAndWatch = "ad rewarded load\nsettle\nsolve\npress watch-video\nframes 1\nsettle\n"
                                   "ad rewarded complete\nsettle\nwait 4\n";
const char* const skipForDiamonds = "press skip-diamonds\nwait 2\n";
const char* const skipForVideo = "ad rewarded load\nsettle\npress skip-video\nframes 1\nsettle\n"
                                 "ad rewarded complete\nsettle\nwait 2\n";
const char* const homeAndBack = "press home\nwait 2.5\npress play\nwait 1\n";

std::string readFrom(const fs::path& file, std::uintmax_t offset) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Complete lines of `text` that start with `prefix` (inLog: that hold it anywhere).
int countLines(const std::string& text, const std::string& prefix, bool anywhere) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos) break;
        const std::string_view line(text.data() + start, newline - start);
        if (anywhere ? line.find(prefix) != std::string_view::npos : line.rfind(prefix, 0) == 0) ++n;
        start = newline + 1;
    }
    return n;
}

// Counts the matching lines of a file that grows, reading only what is new.
class LineWatch {
public:
    LineWatch(fs::path file, std::string prefix, bool anywhere, std::uintmax_t from)
        : file_(std::move(file)), prefix_(std::move(prefix)), anywhere_(anywhere), read_(from) {}

    int count() {
        std::string fresh = readFrom(file_, read_);
        const std::size_t lastNewline = fresh.rfind('\n');
        if (lastNewline == std::string::npos) return count_;
        fresh.resize(lastNewline + 1);
        read_ += fresh.size();
        count_ += countLines(fresh, prefix_, anywhere_);
        return count_;
    }

private:
    fs::path file_;
    std::string prefix_;
    bool anywhere_;
    std::uintmax_t read_;
    int count_ = 0;
};

struct Finished {
    bool killedByUs = false;
    bool hung = false;
    int status = 0; // the raw wait status
};

pid_t start(const fs::path& tinct, const std::vector<std::string>& args, const fs::path& output) {
    std::vector<char*> argv;
    std::string program = tinct.string();
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

} // namespace

CrashTrial::CrashTrial(fs::path tinct, fs::path folder, std::uint64_t seed)
    : tinct_(std::move(tinct)), folder_(std::move(folder)), random_(seed) {
    // Sleeps as short as asked, not the system's default 50 microseconds longer.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

std::int64_t CrashTrial::delayUpTo(std::int64_t microseconds) {
    // Right at the line a fifth of the time; else spread evenly over the orders of magnitude, so
    // that the microseconds of a commit get as many kills as the milliseconds that follow.
    if (std::uniform_int_distribution<int>(0, 4)(random_) == 0) return 0;
    const double top = std::log(static_cast<double>(microseconds));
    return static_cast<std::int64_t>(std::exp(std::uniform_real_distribution<double>(0, top)(random_)));
}

CrashTrial::Moment CrashTrial::pickMoment() {
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); };
    switch (pick(0, 6)) {
    case 0:
        return {"feed download", true, "FetchAdsData: this game's category", 1, delayUpTo(300'000)};
    case 1:
        return {"start", false, "run ", 1, delayUpTo(400'000)};
    case 2:
        return {"commit", false, "begin ", pick(1, 5), delayUpTo(200)};
    case 3:
        return {"count-up", false, "shown panel Diamonds", pick(1, 50), delayUpTo(2'000)};
    case 4:
        return {"skip", false, "begin skip", 1, delayUpTo(1'000)};
    case 5:
        return {"level change", false, "begin level", pick(1, 2), delayUpTo(50'000)};
    default:
        // Anywhere in most of the length of the last run that ended by itself.
        return {"any time", false, "run ", 1,
                std::uniform_int_distribution<std::int64_t>(0, typicalRunMicroseconds_ * 4 / 5)(random_)};
    }
}

std::string CrashTrial::script(const Moment& moment) {
    std::string text = prologue;
    // With the feed its own interstitial comes over the first won level, where the player stops;
    // the moment is in the downloads before it anyway.
    if (moment.name == "feed download") return text + finishAndContinue;
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); };
    const int levels = pick(3, 6);
    for (int k = 0; k < levels; ++k) {
        // The first level brings the moment: a skip trial skips (for diamonds when the balance
        // allows it), the others win it.
        const int choice = k > 0 ? pick(0, 4) : moment.name == "skip" ? 3 : pick(0, 1);
        if (choice == 0) {
            text += finishAndContinue;
            expectedDiamonds_ += 50;
        } else if (choice == 1) {
            text += finishAndWatch;
            expectedDiamonds_ += 150;
        } else if (choice == 3 && expectedDiamonds_ >= 200) {
            text += skipForDiamonds;
            expectedDiamonds_ -= 200;
        } else if (choice == 3 || choice == 2) {
            text += skipForVideo;
        } else {
            // To the menu and back to the same level; half of these take a level's place.
            text += homeAndBack;
            if (pick(0, 1) == 0) --k;
        }
    }
    return text;
}

StoredProgress CrashTrial::readStore(std::vector<std::string>& faults) const {
    StoredProgress out;
    const fs::path file = folder_ / "data" / "prefs.sqlite";
    if (!fs::exists(file)) return out; // killed before the store was made: nothing to lose yet
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        faults.push_back("the store does not open: " + std::string(db ? sqlite3_errmsg(db) : "no memory"));
        sqlite3_close(db);
        return out;
    }
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            faults.push_back(std::string("the store cannot run ") + sql + ": " + sqlite3_errmsg(db));
            return;
        }
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW)
            row(statement);
        if (code != SQLITE_DONE) faults.push_back(std::string(sql) + ": " + sqlite3_errmsg(db));
        sqlite3_finalize(statement);
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!text || std::string(text) != "ok")
            faults.push_back("the store is damaged: " + std::string(text ? text : ""));
    });
    bool hasTable = false;
    query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
          [&](sqlite3_stmt*) { hasTable = true; });
    if (hasTable) {
        query("SELECT key, value FROM prefs WHERE key IN ('Level', 'Diamonds')", [&](sqlite3_stmt* s) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
                faults.push_back("\"" + key + "\" is not an integer in the store");
                return;
            }
            (key == "Level" ? out.level : out.diamonds) = sqlite3_column_int(s, 1);
        });
    }
    sqlite3_close(db);
    return out;
}

TrialOutcome CrashTrial::run() {
    TrialOutcome outcome;
    const bool fresh = trials_++ == 0 || std::uniform_int_distribution<int>(0, 9)(random_) == 0;
    const fs::path data = folder_ / "data";
    const fs::path trace = folder_ / "trace";
    const fs::path output = folder_ / "output";
    const fs::path scriptFile = folder_ / "trial.tinct";
    if (fresh) {
        fs::remove_all(data);
        fs::remove(trace);
        check_ = TraceCheck{};
        traceRead_ = 0;
        expectedDiamonds_ = 0;
    }
    const Moment moment = pickMoment();
    const std::uint64_t gameSeed = random_() % 1'000'000;
    std::ofstream(scriptFile) << script(moment);

    std::vector<std::string> args = {"--seed",           std::to_string(gameSeed),
                                     "--data-dir",       data.string(),
                                     "--script",         scriptFile.string(),
                                     "--ad-latency",     "0",
                                     "--progress-trace", trace.string()};
    if (moment.name == "feed download") args.push_back("--demo-feed");
    std::ostringstream plan;
    plan << (fresh ? "fresh" : "carried-over") << " data, seed " << gameSeed << ", kill at " << moment.name
         << ": " << moment.delayMicroseconds << " us after " << (moment.inLog ? "log" : "trace") << " line '"
         << moment.linePrefix << "' #" << moment.occurrence;

    // Only this run's lines count.
    fs::remove(output);
    LineWatch watch(moment.inLog ? output : trace, moment.linePrefix, moment.inLog,
                    moment.inLog ? 0 : traceRead_);
    const pid_t pid = start(tinct_, args, output);
    Finished finished;
    const auto began = Clock::now();
    std::optional<Clock::time_point> killAt;
    while (true) {
        if (waitpid(pid, &finished.status, WNOHANG) == pid) break;
        const auto now = Clock::now();
        if (!killAt && watch.count() >= moment.occurrence)
            killAt = now + std::chrono::microseconds(moment.delayMicroseconds);
        if ((killAt && now >= *killAt) || now - began > runLimit) {
            kill(pid, SIGKILL);
            waitpid(pid, &finished.status, 0);
            finished.killedByUs = killAt.has_value();
            finished.hung = !killAt;
            break;
        }
        const auto left = killAt ? *killAt - now : std::chrono::microseconds(moment.delayMicroseconds);
        std::this_thread::sleep_for(left > std::chrono::milliseconds(2) ? pollCoarsely : pollFinely);
    }
    outcome.killed = finished.killedByUs;
    if (!finished.killedByUs && !finished.hung)
        typicalRunMicroseconds_ =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();

    const std::string printed = readFrom(output, 0);
    if (finished.hung) outcome.faults.push_back("the game was still running after 90 s");
    if (!finished.killedByUs && WIFSIGNALED(finished.status))
        outcome.faults.push_back("the game died of signal " + std::to_string(WTERMSIG(finished.status)));
    for (const char* bad : {"AddressSanitizer", "runtime error:", "LeakSanitizer", "is damaged"})
        if (printed.find(bad) != std::string::npos)
            outcome.faults.push_back(std::string("the game's output says '") + bad + "'");
    if (!outcome.killed) {
        plan << "; ended first with status "
             << (WIFEXITED(finished.status) ? WEXITSTATUS(finished.status) : -1);
        // Where a script stopped early, its last line says why.
        const std::size_t cut = printed.rfind("tinct: ");
        if (cut != std::string::npos)
            plan << " (" << printed.substr(cut, printed.find('\n', cut) - cut) << ")";
    }

    outcome.store = readStore(outcome.faults);
    std::string lines = readFrom(trace, traceRead_);
    // A line the kill cut short is dropped from the file too, so the next run's lines start on
    // a line of their own.
    lines.resize(lines.rfind('\n') == std::string::npos ? 0 : lines.rfind('\n') + 1);
    traceRead_ += lines.size();
    if (fs::exists(trace) && fs::file_size(trace) > traceRead_) fs::resize_file(trace, traceRead_);
    const int inside = check_.endedInsideCommit(), taken = check_.takenInsideCommit();
    for (std::string& fault : check_.afterRun(lines, outcome.store))
        outcome.faults.push_back(std::move(fault));
    outcome.insideCommit = check_.endedInsideCommit() > inside;
    outcome.commitTaken = check_.takenInsideCommit() > taken;
    expectedDiamonds_ = outcome.store.diamonds;
    // The feed's chain ends with its interstitial pictures; a kill before that line came in the
    // middle of the downloads.
    if (outcome.killed && moment.inLog && printed.find(feedOverLine) == std::string::npos)
        plan << "; the feed was still downloading";
    if (outcome.insideCommit)
        plan << "; killed inside a commit, " << (outcome.commitTaken ? "taken" : "not taken");
    plan << "; store: Level " << outcome.store.level << ", Diamonds " << outcome.store.diamonds;
    outcome.plan = plan.str();
    return outcome;
}

} // namespace crash
