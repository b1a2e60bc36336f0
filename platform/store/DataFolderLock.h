#pragma once
// Makes sure one copy of the game at a time uses a data folder: an exclusive lock on a file of its
// own there (never the store itself), held for the whole run. Two copies on one folder would each
// count diamonds from what they read and overwrite the other's. The system drops the lock when the
// process ends, however it ends, so a killed game never blocks the next start; and the file is
// closed across exec, so a program the game starts (a browser for a store link) cannot hold it on.

#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
public:
    enum class State {
        Held,          // this run is the only one on the folder
        HeldElsewhere, // another copy of the game runs on it
        Unavailable,   // no lock could be taken (the file cannot be made, or locks do not work there)
    };

    static DataFolderLock take(const std::filesystem::path& lockFile);

    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is not held: for Unavailable the system's reason.
    const std::string& error() const { return error_; }
    // The process id the holder wrote into the file, for the message of HeldElsewhere; 0 if unknown.
    long holder() const { return holder_; }

private:
    DataFolderLock(int fd, State state, std::string error, long holder)
        : fd_(fd), state_(state), error_(std::move(error)), holder_(holder) {}

    int fd_ = -1;
    State state_;
    std::string error_;
    long holder_ = 0;
};

} // namespace platform
