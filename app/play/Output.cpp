/*
 * Writes a line straight to the output descriptor, flushing stdio first to keep the order, and
 * carries on after partial or interrupted writes.
 */
#include "app/play/Output.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

void printLine(const std::string& line) {
    std::fflush(stdout);
    const std::string text = line + "\n";
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
}
