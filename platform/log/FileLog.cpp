/*
 * Sends log lines to a console stream and to a file of limited size. The constructor settles the
 * file through rotate or openFile and only then installs write as the engine's sink; the
 * destructor unhooks the sink before it closes the file. In between, write keeps size_ in step
 * with what it appends and calls rotate when the next line would not fit, with mutex_ held
 * throughout.
 */
#include "platform/log/FileLog.h"

#include "base/Log.h"
#include "base/OutsideText.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

namespace platform {
namespace {

// "2025-01-31T23:59:59.123Z"
std::string utcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads can make their stamps at the same time
    // without the lock.
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

} // namespace

FileLog::FileLog(std::filesystem::path file, std::FILE* console, std::uintmax_t rotateAt)
    : path_(std::move(file)), console_(console), rotateAt_(rotateAt) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(path_, missing);
    // Earlier runs filled it: this run starts a new file.
    if (!missing && size >= rotateAt_) {
        rotate();
    } else {
        openFile();
    }
    engine::log::setSink([this](std::string_view line) { write(line); });
}

FileLog::~FileLog() {
    // No new line may arrive through the sink once the file is closed; the lock then waits for a
    // write still under way.
    engine::log::setSink({});
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::filesystem::path FileLog::olderPath() const {
    std::filesystem::path older = path_;
    older += ".1";
    return older;
}

void FileLog::openFile() {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        // Saved first, since the printing below may change errno.
        const int err = errno;
        std::fprintf(console_, "log: cannot open %s (%s); logging to the console only\n", path_.c_str(),
                     std::strerror(err));
        std::fflush(console_);
        return;
    }
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path_, unknown);
    size_ = unknown ? 0 : size;
}

// Call with mutex_ held, or from the constructor. After a failed rename the file is still at
// path_, so openFile goes on appending to it.
void FileLog::rotate() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code failure;
    std::filesystem::rename(path_, olderPath(), failure);
    if (failure) {
        std::fprintf(console_, "log: cannot move %s to %s (%s); it grows on\n", path_.c_str(),
                     olderPath().c_str(), failure.message().c_str());
        std::fflush(console_);
        rotationFailed_ = true;
    }
    openFile();
}

void FileLog::write(std::string_view text) {
    // Outside the lock: the clock and the formatting need no protection. Escaped, a line whatever
    // it holds stays one line behind its own timestamp, and sends the terminal no escape.
    const std::string line = engine::printableText(text);
    const int length = static_cast<int>(line.size());
    const std::string stamp = utcTimestamp();
    std::lock_guard lock(mutex_);
    std::fprintf(console_, "%.*s\n", length, line.data());
    if (!file_) return;
    // Timestamp, space, line and newline: a 10-character line counts 24 + 1 + 10 + 1 = 36 bytes.
    const std::uintmax_t bytes = stamp.size() + 1 + line.size() + 1;
    // An empty file takes a line of any length, as rotating it would gain no room.
    if (size_ > 0 && size_ + bytes > rotateAt_ && !rotationFailed_) {
        rotate();
        // The reopening may have failed; the console already has the line.
        if (!file_) return;
    }
    std::fprintf(file_, "%s %.*s\n", stamp.c_str(), length, line.data());
    std::fflush(file_);
    size_ += bytes;
}

} // namespace platform
