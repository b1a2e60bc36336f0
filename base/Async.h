#pragma once
// A request that completes later, possibly on another thread (a download, say). The frame loop
// only polls isDone(), so a routine waiting on it resumes on the main thread between frames.

#include <atomic>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_.load(std::memory_order_acquire); }

protected:
    // Called by the producer once its results are written; they are visible to the reader after isDone().
    void markDone() { done_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> done_{false};
};

} // namespace engine
