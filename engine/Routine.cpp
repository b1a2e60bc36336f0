/*
 * Decides when a suspended routine may go on. The awaiters record in the promise either a resume
 * frame or an operation to wait on, and ready() tests that record. resume() stores the current
 * frame and its length before continuing the coroutine, because the next wait is counted from
 * them.
 */
#include "engine/Routine.h"

#include "base/Log.h"
#include "engine/FrameTime.h"

#include <algorithm>
#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn the error's type. Returning normally afterwards takes the coroutine to
        // its final suspension, so done() turns true.
        throw;
    } catch (const std::exception& e) {
        log::info("routine ended by an error: ", e.what());
    } catch (...) {
        log::info("routine ended by an unknown error");
    }
}

bool Routine::ready(std::uint64_t frame) const {
    if (finished()) return false;
    const auto& p = handle_.promise();
    if (frame <= p.suspendedAt) return false;
    if (p.waitingOn) return p.waitingOn->isDone();
    return frame >= p.resumeFrame;
}

void Routine::rebase(std::uint64_t frame, double old, double now) {
    if (finished()) return;
    auto& p = handle_.promise();
    if (p.waitingOn || p.resumeFrame <= frame) return;
    // 30 frames left at 1/60 s are 0.5 s, which is then counted in frames of the new length.
    p.resumeFrame = frame + framesIn(static_cast<double>(p.resumeFrame - frame) * old, now);
}

void Routine::resume(std::uint64_t frame, double frameSeconds) {
    // The Routine object may move while the coroutine runs (it can start another routine on the
    // same component), so only a copy of the handle is touched here.
    auto h = handle_;
    if (!h || h.done()) return;
    h.promise().frame = frame;
    h.promise().frameSeconds = frameSeconds;
    h.resume();
}

namespace {
void suspendFor(std::coroutine_handle<Routine::promise_type> h, double seconds) {
    auto& p = h.promise();
    p.suspendedAt = p.frame;
    p.resumeFrame = p.frame + std::max<std::uint64_t>(framesIn(seconds, p.frameSeconds), 1);
    p.waitingOn.reset();
}
} // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    suspendFor(h, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    suspendFor(h, 0);
}

void WaitFor::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // Must come first, as it clears waitingOn. With a null request this one-frame wait is all that
    // remains.
    suspendFor(h, 0);
    if (operation_) h.promise().waitingOn = keep_(request_);
}

} // namespace engine
