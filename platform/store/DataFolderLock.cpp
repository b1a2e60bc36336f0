/*
 * Takes an flock lock without waiting and ties its life to a descriptor that one object owns.
 * take() returns that descriptor only with Held; the other states carry -1. Moving hands the
 * descriptor on, and closing it gives the lock up. The process id in the file is only information:
 * the lock alone decides who holds the folder.
 */
#include "platform/store/DataFolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Gives 0 for an empty, unreadable or non-numeric file; "4321\n" gives 4321, as strtol stops at
// the newline.
long readHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

// Only a note for the message of a second copy: a failure to write it changes nothing.
void writeHolder(int fd) {
    const std::string text = std::to_string(static_cast<long>(getpid())) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
    }
}

} // namespace

DataFolderLock DataFolderLock::take(const std::filesystem::path& lockFile) {
    // No O_TRUNC here: the lock is not yet ours, and emptying the file would wipe the holder's id.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        return DataFolderLock(-1, State::Unavailable,
                              "cannot open " + lockFile.string() + ": " + std::strerror(err), 0);
    }
    int result;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Copied first, because readHolder and close may overwrite errno.
        const int err = errno;
        const long holder = err == EWOULDBLOCK ? readHolder(fd) : 0;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return DataFolderLock(-1, State::HeldElsewhere, "held by another process", holder);
        return DataFolderLock(-1, State::Unavailable,
                              "cannot lock " + lockFile.string() + ": " + std::strerror(err), 0);
    }
    writeHolder(fd);
    return DataFolderLock(fd, State::Held, {}, 0);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor cannot close the descriptor that now belongs here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(std::move(other.error_)),
      holder_(other.holder_) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // A lock held until now is released before the other is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        error_ = std::move(other.error_);
        holder_ = other.holder_;
    }
    return *this;
}

} // namespace platform
