#pragma once
// Where the game's log lines go: every line to the console (stderr) as it is, and appended to the
// log file ("tinct.log" in the data folder) behind a UTC timestamp, flushed at once so a crash
// loses nothing.
// While it lives it is the engine's log sink; on destruction the engine logs to stderr again.
// A log file that cannot be opened leaves the console working and says so there, once.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace platform {

class FileLog {
public:
    explicit FileLog(std::filesystem::path file, std::FILE* console = stderr);
    ~FileLog();
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    // Safe from any thread; engine::log::line ends up here.
    void write(std::string_view line);

    bool hasFile() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::mutex mutex_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::FILE* console_;
};

} // namespace platform
