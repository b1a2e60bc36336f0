#pragma once
// The one function each fuzz target defines, as libFuzzer calls it. Under the normal build the
// same function replays the target's seed corpus (ReplayCorpus.cpp), so the seeds run as a test.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
