/*
 * Gives random play without a data folder a temporary one, and deletes it on destruction unless a
 * failing status was reported first.
 */
#include "app/program/MonkeyFolder.h"

#include "app/program/Options.h"
#include "app/program/RunSeed.h"

#include <cstdio>
#include <string>
#include <system_error>

#include <unistd.h>

MonkeyFolder::MonkeyFolder(const Options& options) {
    if (!options.monkey || options.dataDir) return;
    std::error_code ec;
    // Process id and clock seed together keep runs at the same time apart.
    path_ = std::filesystem::temp_directory_path(ec) /
            ("tinct-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seedFromClock()));
    std::filesystem::create_directories(path_, ec);
}

MonkeyFolder::~MonkeyFolder() {
    std::error_code ec;
    // An empty path_ means no folder was made here, so a given --data-dir is left alone.
    if (!path_.empty() && keep_.empty()) std::filesystem::remove_all(path_, ec);
}

std::filesystem::path MonkeyFolder::dataDir(const Options& options) const {
    return options.dataDir.value_or(path_);
}

void MonkeyFolder::keepAfterFailure(int status) {
    if (!path_.empty() && status != 0) {
        keep_ = path_;
        std::printf("monkey: its data folder and log are kept in %s\n", path_.c_str());
    }
}
