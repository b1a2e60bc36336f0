/*
 * Two signals share one process-wide flag, which the handler sets and the loop reads.
 */
#include "app/program/StopSignals.h"

#include <csignal>

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler writes it");

extern "C" void onStopSignal(int) {
    stopRequested.store(true);
}

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving right after is kept.
    stopRequested.store(false);
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

const std::atomic<bool>& StopSignals::flag() const {
    return stopRequested;
}
