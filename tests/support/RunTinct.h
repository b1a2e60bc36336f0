#pragma once
// Runs the built tinct binary as a player or a script would, and hands back what it printed and
// how it ended; and a scratch folder per test.

#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

struct Run {
    int status = -1;    // the exit status; -1 when it did not exit normally
    std::string output; // stdout and stderr together
};

inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline Run runTinct(const std::vector<std::string>& args) {
    std::string command = shellQuoted(TINCT_BINARY);
    for (const auto& a : args)
        command += " " + shellQuoted(a);
    command += " 2>&1";
    Run run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The binary started with `args` and left running, what it prints going to `output`; the child's
// process id, or -1 when it could not start.
inline pid_t startTinct(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<std::string> all = {TINCT_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(output.c_str(), "w", stdout);
        dup2(fileno(stdout), fileno(stderr));
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

using ScratchFolder = TempFolder;

} // namespace test
