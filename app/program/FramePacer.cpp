#include "app/program/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame up to this share of a step early still gets its step (and the next one owes it).
constexpr double earlyAllowance = 0.25;
// A display this close to the game's rate is followed one step per refresh.
constexpr double lockstepShare = 0.01;
// How much one frame moves the running average of busy times.
constexpr double busyWeight = 0.1;

} // namespace

FramePacer::FramePacer(double stepSeconds, double displaySeconds, bool vsync, int mostSteps)
    : step_(stepSeconds > 0 ? stepSeconds : 1.0 / 60), display_(displaySeconds > 0 ? displaySeconds : step_),
      vsync_(vsync), mostSteps_(std::max(mostSteps, 1)),
      unit_(std::abs(display_ - step_) < lockstepShare * step_ ? display_ : step_),
      // Presenting is taken at its word until it is seen not to wait.
      busy_(vsync ? display_ : 0) {}

int FramePacer::stepsFor(double elapsedSeconds) {
    owed_ += std::max(elapsedSeconds, 0.0);
    const int due = static_cast<int>(std::floor(owed_ / unit_ + earlyAllowance));
    const int steps = std::clamp(due, 0, mostSteps_);
    owed_ -= steps * unit_;
    // Further behind than the catch-up allows: that time is gone.
    if (owed_ > unit_) owed_ = 0;
    return steps;
}

bool FramePacer::vsyncHolds() const {
    return vsync_ && busy_ >= 0.5 * display_;
}

double FramePacer::sleepAfter(double busySeconds, bool presented) {
    busySeconds = std::max(busySeconds, 0.0);
    if (!presented) return std::max((vsyncHolds() ? display_ : step_) - busySeconds, 0.0);
    busy_ += busyWeight * (busySeconds - busy_);
    if (vsyncHolds()) return 0;
    return std::max(step_ - busySeconds, 0.0);
}
