#pragma once
// Text that came from outside the game (a feed's values, addresses, package names, what a server
// said) as it may be printed in the log or on a terminal: every control character, C1 control and
// byte that is not UTF-8 written as \xHH, so that it can neither start a forged log line nor steer
// the terminal, and a long value cut with its whole length said, so that one value cannot push
// the history out of the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t outsideTextShown = 256;

// "abc\x0adef"; past `shown` bytes (never within a character): the first ones, then
// "... (1048576 bytes)".
std::string outsideText(std::string_view text, std::size_t shown = outsideTextShown);

// The same escapes with nothing cut: how the log's sinks write every line, whoever made it, so
// that no line can become two or reach the terminal as an escape.
std::string printableText(std::string_view text);

} // namespace engine
