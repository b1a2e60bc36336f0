/*
 * Checks whether a file starts like a SQLite database, and renames an unusable one together with
 * its side files. moveAside first finds a name that is free for the file and its side files, then
 * renames the main file, then whichever side files exist. The filesystem calls take an error_code,
 * so a failed rename is returned as text rather than thrown.
 */
#include "platform/store/StoreFile.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* sideSuffixes[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

} // namespace

bool StoreFile::looksLikeDatabase(const fs::path& file) {
    std::error_code missing;
    if (!fs::is_regular_file(file, missing)) return true;
    static constexpr char magic[] = "SQLite format 3"; // and its terminating zero
    char head[sizeof magic] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    // The 16 bytes compared include the terminating zero. A file that cannot be opened also reads
    // 0 bytes and passes, like an empty one.
    return in.gcount() == 0 || std::equal(std::begin(magic), std::end(magic), head);
}

std::optional<fs::path> StoreFile::moveAside(const fs::path& file, std::string& error) {
    const std::string stamp = ".corrupt-" + utcStamp();
    fs::path aside;
    // The stamp counts whole seconds, so a second move within the same second finds its name taken
    // and tries the ending "-2", then "-3". Side names count as well, because a POSIX rename
    // silently replaces an existing file.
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

} // namespace platform
