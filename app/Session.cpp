/*
 * Steps the loop up to a given number of frames, ending early once the app or the loop asks to
 * stop, and turns a duration in seconds into a frame count.
 */
#include "app/Session.h"

#include "app/GameLoop.h"
#include "platform/headless/HeadlessApplication.h"

#include <cmath>

std::uint64_t Session::frames(std::uint64_t n) {
    std::uint64_t run = 0;
    for (; run < n && !quitRequested(); ++run) loop.stepFrame();
    return run;
}

std::uint64_t Session::framesFor(double seconds) const {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0)) return 0;
    // 0.1 s at 60 fps is 6 frames, though 0.1 * 60 comes out a hair above 6.
    return static_cast<std::uint64_t>(std::ceil(seconds * fps - 1e-9));
}

bool Session::quitRequested() const {
    return app.quitRequested() || stopRequested();
}

bool Session::stopRequested() const {
    return loop.stopFlagSet();
}
