#pragma once
// Where the game's log lines go: every line to the console (stderr), and appended to the log file
// ("tinct.log" in the data folder) behind a UTC timestamp, flushed at once so a crash loses
// nothing. Both get the line with its control characters and stray bytes escaped (\xHH), so that
// no line, whatever it holds, can start a second one or steer the terminal.
// The file is kept to about rotateAt bytes: at the start, and before a line would take it past
// that, it becomes "tinct.log.1" (replacing the one before) and a new file is begun, so the folder
// holds at most the current file and one older one.
// While it lives it is the engine's log sink; on destruction the engine logs to stderr again.
// A log file that cannot be opened leaves the console working and says so there, once.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace platform {

class FileLog {
public:
    static constexpr std::uintmax_t defaultRotateAt = 1024 * 1024;

    explicit FileLog(std::filesystem::path file, std::FILE* console = stderr,
                     std::uintmax_t rotateAt = defaultRotateAt);
    ~FileLog();
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    // Safe from any thread; engine::log::line ends up here.
    void write(std::string_view line);

    bool hasFile() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // The older file: the path with ".1" after it.
    std::filesystem::path olderPath() const;

private:
    // Moves the file to the older one's place and opens a new one.
    void rotate();
    void openFile();

    std::mutex mutex_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::FILE* console_;
    std::uintmax_t rotateAt_;
    std::uintmax_t size_ = 0;     // bytes in the current file
    bool rotationFailed_ = false; // then the file just grows, rather than trying at every line
};

} // namespace platform
