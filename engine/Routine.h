#pragma once
// Routines that wait and resume: C++20 coroutines owned by their component.
//
//   engine::Routine UI_Manager::AddDiamondss(int n) {
//       for (int k = 0; k < n; ++k) { ...; co_await engine::WaitSeconds{0.01f}; }
//   }
//   StartRoutine(AddDiamondss(50));
//
// A routine runs at once up to its first wait. The frame loop resumes it when its wait is over;
// its component's destruction destroys the coroutine frame, so it can never resume afterwards.

#include "base/Async.h"

#include "base/Coroutine.h"
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Routine {
public:
    struct promise_type {
        std::uint64_t frame = 0;        // the frame it runs in, handed over by whoever resumes it
        double frameSeconds = 1.0 / 60; // the length of a frame then
        std::uint64_t resumeFrame = 0;  // the frame in which a timed wait is over
        std::uint64_t suspendedAt = 0;  // frame of the last suspension: a wait lasts at least one frame
        std::shared_ptr<const AsyncOperation> waitingOn;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Held until StartRoutine runs it (at once, up to its first wait) with the frame it runs in.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception(); // logs and ends the routine; failures stay quiet for the caller
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_), stopped_(o.stopped_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            stopped_ = o.stopped_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // A stopped routine never resumes; its frame is freed when the engine next prunes.
    void stop() { stopped_ = true; }
    bool finished() const { return stopped_ || done(); }
    // Whether the wait it is suspended in is over at this frame.
    bool ready(std::uint64_t frame) const;
    // Keeps the time left of a timed wait when frames change length from `old` to `now`.
    void rebase(std::uint64_t frame, double old, double now);
    // Runs it on to its next wait, in this frame of this length.
    void resume(std::uint64_t frame, double frameSeconds);

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    std::coroutine_handle<promise_type> handle_;
    bool stopped_ = false;
};

// co_await WaitSeconds{s}: resume once s seconds of game time have passed (and at least one frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume on the next frame; the same as WaitSeconds{0}.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitFor{request}: resume on the first frame after the request reports completion.
// `request` must be a named shared_ptr (a local or a member) that outlives the wait. The awaiter
// itself stays trivially destructible: GCC 12 destroys some awaiter temporaries twice.
struct WaitFor {
    template <class T>
    requires std::is_base_of_v<AsyncOperation, T> WaitFor(const std::shared_ptr<T>& request)
        : operation_(request.get()), keep_(&keepAlive<T>), request_(&request) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}

private:
    template <class T> static std::shared_ptr<const AsyncOperation> keepAlive(const void* request) {
        return *static_cast<const std::shared_ptr<T>*>(request);
    }
    const AsyncOperation* operation_;
    std::shared_ptr<const AsyncOperation> (*keep_)(const void*);
    const void* request_;
};

} // namespace engine
