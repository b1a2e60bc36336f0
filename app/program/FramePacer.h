#pragma once
// How a windowed run keeps game time in step with the wall clock while the display paces the
// frames. The game always steps by the same fixed amount; each shown frame gets the steps that
// the time since the last one is worth: now none and now one on a faster display, and a few extra
// (at most `mostSteps`) after a slow frame. Time beyond that is let go rather than caught up in a
// rush. A frame that comes a little early or late still counts as one step, so the display's
// jitter never turns into uneven motion. A display within 1% of the game's rate (59.94 Hz for
// 60) gets exactly one step per refresh: the game then keeps the display's time, which is never
// more than that 1% off, rather than stepping twice or not at all now and then to make it up.
//
// When presenting does not wait for the display (no vsync, or a vsync that does not hold, as on
// a virtual display), the loop sleeps out the rest of each step instead of drawing flat out. A
// frame that was not presented (it looked as the last one) waits for nothing either: the loop
// sleeps out the rest of its refresh, as the present would have, and its short busy time does
// not count against the vsync.

class FramePacer {
public:
    static constexpr int defaultMostSteps = 4;

    // `displaySeconds`: one refresh of the display; `vsync`: whether presenting is meant to wait for it.
    FramePacer(double stepSeconds, double displaySeconds, bool vsync, int mostSteps = defaultMostSteps);

    // The game steps for a frame shown `elapsedSeconds` after the last one.
    int stepsFor(double elapsedSeconds);
    // Starts afresh (after a pause): the time away is not caught up.
    void restart() { owed_ = 0; }

    // Takes in how long a frame took from its start until its picture was handed to the display
    // (or kept, `presented` false), and answers how long to sleep before the next one starts.
    double sleepAfter(double busySeconds, bool presented = true);
    // Whether presenting has been seen to wait for the display.
    bool vsyncHolds() const;

private:
    double step_;
    double display_;
    bool vsync_;
    int mostSteps_;
    double unit_;      // the time one step stands for: the step, or the refresh in lockstep
    double owed_ = 0;  // time the wall clock is ahead of the game by
    double busy_ = -1; // running average of a frame's busy time; negative before the first
};
