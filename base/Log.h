#pragma once
// Plain diagnostic lines at information level. The platform decides where they go (stderr and a
// log file in the game); until it does, they go to stderr. Either way a line is written with its
// control characters escaped (printableText), so one message is always one line; a message of
// several lines is logged as several.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

using Sink = std::function<void(std::string_view line)>;
void setSink(Sink sink);
void line(std::string_view text);

template <class... Parts> void info(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    line(out.str());
}

} // namespace engine::log
