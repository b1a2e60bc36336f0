/*
 * Turns the system clock's ticks since its epoch into a seed.
 */
#include "app/program/RunSeed.h"

#include <chrono>

std::uint64_t seedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
