#pragma once
// The folder where the game keeps what outlives a run: the preference store, the settings store,
// the log file and the lock file that keeps a second copy of the game away (from both stores).
// The folder is, in this order: the --data-dir override; $XDG_DATA_HOME/tinct when XDG_DATA_HOME
// is an absolute path (a relative one is ignored, as the XDG rules say); $HOME/.local/share/tinct.

#include <filesystem>
#include <string>

namespace platform {

class DataFolder {
public:
    static constexpr const char* storeFileName = "prefs.sqlite";
    static constexpr const char* settingsFileName = "settings.sqlite";
    static constexpr const char* logFileName = "tinct.log";
    static constexpr const char* lockFileName = "tinct.lock";

    // Works out the folder and creates it with its parents. An empty override counts as none.
    // On failure ok() is false, error() says why (path() then names the folder tried, if any) and
    // a log line says the same.
    static DataFolder prepare(const std::filesystem::path& overrideDir = {});

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path storeFile() const { return path_ / storeFileName; }
    std::filesystem::path settingsFile() const { return path_ / settingsFileName; }
    std::filesystem::path logFile() const { return path_ / logFileName; }
    std::filesystem::path lockFile() const { return path_ / lockFileName; }

private:
    DataFolder(std::filesystem::path path, std::string error)
        : path_(std::move(path)), error_(std::move(error)) {}

    std::filesystem::path path_;
    std::string error_;
};

} // namespace platform
