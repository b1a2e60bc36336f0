#pragma once
// A seed when the command line gives none: the clock's.

#include <cstdint>

std::uint64_t seedFromClock();
