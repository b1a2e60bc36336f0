#include "core/ProgressTrace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int ProgressTrace::fd_ = -1;

bool ProgressTrace::open(const std::filesystem::path& file, std::string& error) {
    close();
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    write("run " + std::to_string(::getpid()));
    return true;
}

void ProgressTrace::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ProgressTrace::begin(std::string_view what, std::initializer_list<Change> changes) {
    if (fd_ < 0) return;
    std::string line = "begin " + std::string(what);
    for (const Change& c : changes)
        line += " " + std::string(c.key) + " " + std::to_string(c.before) + " " + std::to_string(c.after);
    write(line);
}

void ProgressTrace::end() {
    if (fd_ >= 0) write("end");
}

void ProgressTrace::shown(std::string_view where, const char* key, std::int32_t value) {
    if (fd_ >= 0) write("shown " + std::string(where) + " " + key + " " + std::to_string(value));
}

void ProgressTrace::write(const std::string& line) {
    const std::string text = line + "\n";
    // O_APPEND puts the whole line at the end in one go; a short write only on a full disk, where
    // the rest is dropped rather than interleaved with the next line.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}
