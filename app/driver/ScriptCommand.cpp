/*
 * Turns the text of a script into a list of commands, or into one error that names the line.
 * parseScript cuts the text into lines, strips comments and blanks, and hands each remaining line
 * to parseLine, which takes words off the front and fills the fields its kind of command uses.
 * Limits, paths and operators are checked here, before a single command runs, so a mistake on the
 * last line stops the script from starting. The helpers pass views into the caller's text, and
 * what a command keeps is copied into its own strings.
 */
#include "app/driver/ScriptCommand.h"

#include "base/FromChars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

bool isSpace(char c) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // have.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line up to its comment: a '#' at the start of the line or after a space.
std::string_view withoutComment(std::string_view line) {
    // "tap Play # start" is cut to "tap Play ", while "level#2" stays whole.
    for (std::size_t k = 0; k < line.size(); ++k)
        if (line[k] == '#' && (k == 0 || isSpace(line[k - 1]))) return line.substr(0, k);
    return line;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view nextWord(std::string_view& rest) {
    rest = trimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    rest = trimmed(rest.substr(end));
    return word;
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class T> std::optional<T> parsed(std::string_view text) {
    T v{};
    auto [at, ec] = engine::fromChars(text.data(), text.data() + text.size(), v);
    // Trailing characters, an empty text and a value outside T's range all give nothing.
    if (ec != std::errc() || at != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// A number of seconds; one too large for a double reads as infinity (past any limit), one too
// small as the tiny value it is. Nothing for what is no number, or "inf" and "nan" written out.
std::optional<double> seconds(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = engine::fromChars(text.data(), end, v);
    // Tested before the range error, so "1e999x" is no number rather than one too large.
    if (text.empty() || at != end) return std::nullopt;
    // A range error does not tell too large from too small, so strtod reads the text again, from a
    // copy that ends in a null. "1e999" gives infinity, which the wait command refuses as more
    // than a day.
    if (ec == std::errc::result_out_of_range) return std::strtod(std::string(text).c_str(), nullptr);
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A text in quotes is decoded as a JSON string, escapes included; if that fails it is kept as
// written, quotes and all. The size test keeps a lone quote from counting as both ends.
std::string quotedOrPlain(std::string_view text) {
    std::string s(text);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        auto j = nlohmann::json::parse(s, nullptr, false);
        if (j.is_string()) return j.get<std::string>();
    }
    return s;
}

std::string aDay(int fps) {
    return "a day of game time: at most " + std::to_string(ScriptCommand::maxFrames(fps)) + " frames at " +
           std::to_string(fps) + " fps";
}

// Reads one command; returns the fault, empty when it is good.
std::string parseLine(std::string_view body, int fps, ScriptCommand& c) {
    std::string_view rest = body;
    const std::string word(nextWord(rest));
    using K = ScriptCommand::Kind;
    // For commands that are a single word; anything left on the line is a fault.
    auto noArguments = [&](K kind) -> std::string {
        c.kind = kind;
        return rest.empty() ? std::string()
                            : "'" + word + "' takes nothing after it, not '" + std::string(rest) + "'";
    };
    if (word == "frames") {
        c.kind = K::Frames;
        auto n = parsed<std::uint64_t>(rest);
        // parsed gives nothing both for a word and for a number past 64 bits. Digits alone mean
        // the latter, so the message speaks of the limit. At 60 fps, 5184000 frames pass and
        // 5184001 are refused.
        if ((n && *n > ScriptCommand::maxFrames(fps)) || (!n && allDigits(rest)))
            return "frames " + std::string(rest) + " is more than " + aDay(fps);
        if (!n) return "frames wants a whole number, not '" + std::string(rest) + "'";
        c.count = *n;
    } else if (word == "wait") {
        c.kind = K::Wait;
        auto s = seconds(rest);
        if (!s || *s < 0) return "wait wants seconds, not '" + std::string(rest) + "'";
        if (*s > ScriptCommand::maxSeconds)
            return "wait " + std::string(rest) + " is more than a day of game time: at most " +
                   std::to_string(static_cast<int>(ScriptCommand::maxSeconds)) + " seconds";
        c.seconds = *s;
    } else if (word == "tap" || word == "press") {
        c.kind = word == "tap" ? K::Tap : K::Press;
        if (rest.empty()) return word + " wants the name of what to " + word;
        // The whole rest of the line, so a name may contain spaces.
        c.name = rest;
    } else if (word == "back") {
        return noArguments(K::Back);
    } else if (word == "solve") {
        return noArguments(K::Solve);
    } else if (word == "dip") {
        return noArguments(K::Dip);
    } else if (word == "dump") {
        return noArguments(K::Dump);
    } else if (word == "settle") {
        return noArguments(K::Settle);
    } else if (word == "set-pref") {
        c.kind = K::SetPref;
        c.name = nextWord(rest);
        const std::string type(nextWord(rest));
        if (c.name.empty() || (type != "int" && type != "text"))
            return "set-pref wants KEY int VALUE or KEY text VALUE";
        c.intValue = type == "int";
        if (c.intValue) {
            auto n = parsed<std::int32_t>(rest);
            if (!n)
                return "set-pref " + c.name + " int wants a 32-bit whole number, not '" + std::string(rest) +
                       "'";
            c.number = *n;
        } else {
            // May be empty: "set-pref KEY text" stores an empty text.
            c.text = quotedOrPlain(rest);
        }
    } else if (word == "ad") {
        c.kind = K::Ad;
        const std::string format(nextWord(rest));
        const std::string outcome(nextWord(rest));
        constexpr const char* formats = "banner, interstitial, rewarded";
        constexpr const char* outcomes = "load, fail, open, close, complete, close-early";
        // Words left over are refused too, so a third word is not silently dropped.
        if (format.empty() || outcome.empty() || !rest.empty())
            return std::string("ad wants FORMAT OUTCOME: FORMAT one of ") + formats + "; OUTCOME one of " +
                   outcomes;
        const auto f = platform::adFormatNamed(format);
        if (!f) return "ad: '" + format + "' is no ad format; one of " + formats;
        const auto o = platform::adOutcomeNamed(outcome);
        if (!o) return "ad " + format + ": '" + outcome + "' is no outcome; one of " + outcomes;
        c.adFormat = *f;
        c.adOutcome = *o;
    } else if (word == "screenshot" || word == "screenshot-grey") {
        c.kind = K::Screenshot;
        c.grey = word == "screenshot-grey";
        c.text = quotedOrPlain(rest);
        // Tested after the quotes are off, so a file given as "" is refused as well.
        if (c.text.empty()) return word + " wants the file to write";
    } else if (word == "focus") {
        c.kind = K::Focus;
        if (rest != "lost" && rest != "back")
            return "focus wants lost or back, not '" + std::string(rest) + "'";
        c.focused = rest == "back";
    } else if (word == "expect") {
        c.kind = K::Expect;
        c.expectation.path = nextWord(rest);
        c.expectation.op = nextWord(rest);
        // Kept with its quotes, since how it is read depends on the value found in the dump. An
        // empty text can be expected by writing "", which leaves rest non-empty.
        c.expectation.value = rest;
        if (c.expectation.path.empty() || !Expectation::isOperator(c.expectation.op) || rest.empty())
            return "expect wants PATH OP VALUE, OP one of == != < <= > >=";
        // Caught here, a mistyped path stops the script at once; at run time it would only look
        // like an absent value.
        if (std::string fault = Expectation::pathFault(c.expectation.path); !fault.empty())
            return "expect " + c.expectation.path + ": " + fault;
        if (std::string fault = Expectation::valueFault(c.expectation.value); !fault.empty())
            return "expect " + c.expectation.path + ": " + fault;
    } else {
        return "unknown command '" + word + "'";
    }
    return {};
}

} // namespace

std::uint64_t ScriptCommand::maxFrames(int fps) {
    // A rate of zero or less counts as 1, giving 86400 frames. The product is taken in 64 bits, so
    // a high rate does not overflow an int.
    return static_cast<std::uint64_t>(maxSeconds) * static_cast<std::uint64_t>(fps > 0 ? fps : 1);
}

// The result is either all the commands or an error with no commands: the first fault clears those
// already read.
ScriptParse parseScript(std::string_view text, int fps) {
    ScriptParse out;
    int lineNumber = 0;
    // Handles a last line with no newline. A text that ends in a newline gives one more, empty
    // line, which is skipped.
    for (std::size_t start = 0; start <= text.size();) {
        ++lineNumber;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // The comment goes first, then the blanks before it. Trimming also takes the '\r' of
        // Windows line ends.
        const std::string_view body = trimmed(withoutComment(text.substr(start, end - start)));
        start = end + 1;
        if (body.empty()) continue;
        ScriptCommand c;
        c.line = lineNumber;
        if (std::string fault = parseLine(body, fps, c); !fault.empty()) {
            out.error = "line " + std::to_string(lineNumber) + ": " + fault;
            out.commands.clear();
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}
