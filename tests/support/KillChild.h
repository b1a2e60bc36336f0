#pragma once
// Ends a child process as the system ends a game that hangs or crashes (no destructor, no close)
// and waits for it; the id reads -1 afterwards. Nothing happens for an id that is not a child's.

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

namespace test {

inline void killChild(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace test
