#pragma once
// Collects the log lines written while it lives, in place of stderr.

#include "base/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture() {
        engine::log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

} // namespace test
