// A program the windowed figures run and watch from outside: started with its output in a file,
// its CPU time read from /proc (every thread's, to the nanosecond), stopped as a player would stop
// it (SIGTERM, so the game saves as it quits). Linux only, like the figures themselves.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Seconds on the steady clock, the clock the programs report their first frame on.
inline double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Child {
public:
    // Starts `argv` with stdout and stderr in `output`; `started` is the steady time just before.
    Child(const std::vector<std::string>& argv, std::filesystem::path output) : output_(std::move(output)) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        started_ = steadySeconds();
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
                close(fd);
            }
            execv(args[0], args.data());
            std::perror(args[0]);
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !waited_) stop();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    double started() const { return started_; }
    int pid() const { return pid_; }

    // The CPU time of every thread the program has now, in seconds.
    double cpuSeconds() const {
        double total = 0;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
            std::ifstream stat(task.path() / "schedstat");
            unsigned long long ns = 0;
            if (stat >> ns) total += static_cast<double>(ns) * 1e-9;
        }
        return total;
    }

    // Still running: it has not ended, of itself or by a fault.
    bool running() {
        if (waited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        waited_ = true;
        return false;
    }

    // Waits for it to end of itself; its exit status.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int stop() {
        kill(pid_, SIGTERM);
        return wait();
    }

    std::string output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The rest of the first output line that holds `marker`, after it; empty when none does.
    std::string lineAfter(const std::string& marker) const {
        std::istringstream text(output());
        for (std::string line; std::getline(text, line);)
            if (auto at = line.find(marker); at != std::string::npos) return line.substr(at + marker.size());
        return {};
    }

private:
    std::filesystem::path output_;
    double started_ = 0;
    int pid_ = -1;
    bool waited_ = false;
};

// Stops the figures with a plain message when there is no display to open windows on.
inline bool haveDisplay(const char* program) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    std::fprintf(stderr, "%s: no DISPLAY; scripts/bench.sh starts Xvfb for it\n", program);
    return false;
}

// The game and the bare floor program of this build.
inline std::string gameProgram() {
    return std::string(TINCT_BUILD_DIR) + "/app/tinct";
}
inline std::string floorProgram() {
    return std::string(TINCT_BUILD_DIR) + "/bench/floor/BareWindow";
}

// The game as a player starts it, windowed, on the data folder; the feed's address leads nowhere
// on this machine, so no figure waits on the network or reaches beyond loopback.
inline std::vector<std::string> gameCommand(const std::filesystem::path& data,
                                            std::vector<std::string> more = {}) {
    std::vector<std::string> argv{gameProgram(), "--data-dir", data.string(), "--feed-url",
                                  "http://127.0.0.1:9/feed.plist"};
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
}

// The window's size the game reported ("window: 540 x 960 points"), as two arguments.
inline std::vector<std::string> windowSizeOf(const Child& game) {
    int w = 0, h = 0;
    const std::string size = game.lineAfter("window: ");
    if (std::sscanf(size.c_str(), "%d x %d", &w, &h) != 2) return {"540", "960"};
    return {std::to_string(w), std::to_string(h)};
}

} // namespace bench
