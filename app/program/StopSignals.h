#pragma once
// Ctrl-C and a termination request, while one is alive: each sets the flag, and the loop ends
// after its frame, so the run still saves. A fresh one starts with the flag clear.

#include <atomic>

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // What the loop looks at (GameLoop::setStopFlag).
    const std::atomic<bool>& flag() const;
};
