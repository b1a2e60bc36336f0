/*
 * Parses JSON text and converts single values to engine types, refusing what does not fit instead
 * of rounding or clamping it into range. parseDocument reports through its return value and an
 * error text, while the read functions throw through the SceneLocation they are given. The vector
 * and colour arrays go through readNumbers and so through readFloat, which puts the same range
 * check on each number. describe supplies the "got ..." part of messages, and plainReason strips
 * the JSON library's own prefix.
 */
#include "engine/SceneValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::sceneValues {

namespace {

// "line 3, column 7" of the byte at the offset.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
    // An offset past the end counts as the end. Columns count bytes, so a letter of two UTF-8
    // bytes advances the column by two.
    const std::size_t end = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "syntax error at line 3, column 7 (byte 41): <the parser's reason>"
std::string syntaxMessage(std::string_view text, const nlohmann::json::parse_error& e) {
    std::string reason = plainReason(e.what());
    // The library's reason repeats the position before its first ": "; that part is cut because
    // our own position replaces it. If the wording differs, the reason stays whole.
    if (auto at = reason.find("parse error"); at != std::string::npos)
        if (auto colon = reason.find(": ", at); colon != std::string::npos) reason = reason.substr(colon + 2);
    // The parser counts bytes from 1 and lineAndColumn takes an offset from 0; the test keeps a
    // byte of 0 from wrapping round.
    return "JSON syntax error at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + " (byte " +
           std::to_string(e.byte) + "): " + reason;
}

bool numberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The library names the number it could not hold ("number overflow parsing '1e400'") but not
// where it is: the first place the text holds that number on its own.
std::string overflowMessage(std::string_view text, const std::string& what) {
    std::string number;
    if (auto open = what.find('\''); open != std::string::npos)
        if (auto close = what.rfind('\''); close > open) number = what.substr(open + 1, close - open - 1);
    std::string at;
    // A hit inside a longer number is passed over: looking for 1e400 in "11e400, 1e400", the hit
    // at offset 1 follows a digit, so the one at offset 8 is reported as column 9. With no number
    // or no separate hit, the message goes without a position.
    for (std::size_t from = 0; !number.empty() && at.empty();) {
        const std::size_t found = text.find(number, from);
        if (found == std::string_view::npos) break;
        const std::size_t after = found + number.size();
        if ((found == 0 || !numberChar(text[found - 1])) &&
            (after >= text.size() || !numberChar(text[after])))
            at = " at " + lineAndColumn(text, found);
        from = found + 1;
    }
    return "number too large" + at + (number.empty() ? std::string() : ": " + number);
}

} // namespace

bool parseDocument(const std::string& label, std::string_view text, SceneJson& out, std::string& error) {
    try {
        out = SceneJson::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        error = label + ": " + syntaxMessage(text, e);
    } catch (const nlohmann::json::out_of_range& e) {
        // This and parse_error derive from the library's exception class, so the general handler
        // has to come last.
        error = label + ": " + overflowMessage(text, e.what());
    } catch (const nlohmann::json::exception& e) {
        error = label + ": the JSON cannot be read: " + plainReason(e.what());
    }
    return false;
}

// "[json.exception.type_error.302] type must be ..." becomes "type must be ..."; a message without
// that prefix is returned unchanged.
std::string plainReason(std::string_view message) {
    constexpr std::string_view code = "[json.exception.";
    if (message.starts_with(code))
        if (auto close = message.find("] "); close != std::string_view::npos)
            message.remove_prefix(close + 2);
    return std::string(message);
}

std::string describe(const SceneJson& v) {
    // Containers are named, never printed: a deeply nested one would take the stack with it.
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    if (v.is_object()) return "a JSON object";
    if (v.is_null()) return "null";
    // With the replace handler, invalid UTF-8 is printed with a substitute character; the default
    // handler would throw while a message is being made.
    std::string text = v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // 37 characters and three dots make 40, the longest text let through.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

void rejectUnknownKeys(const SceneJson& v, std::initializer_list<const char*> allowed,
                       const SceneLocation& at) {
    // v must be an object. The first unknown key in the document's order ends the check.
    for (auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known) at.fail("unknown key '" + key + "'");
    }
}

// Takes only numbers written as integers: 2.0 is refused as no integer, and 3000000000 as out of
// range.
int readInt(const SceneJson& v, const SceneLocation& at) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    const auto tooLarge = [&] {
        at.fail("integer out of range: " + describe(v) + " (a whole number here is " + std::to_string(lo) +
                " to " + std::to_string(hi) + ")");
    };
    // A whole number beyond 64 bits reaches us as a float: still a whole number, only too large.
    if (v.is_number_float()) {
        // For example, 18446744073709551616 (2^64) arrives as a float and gets the range message
        // rather than "expected an integer".
        const double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && (d < lo || d > hi)) tooLarge();
    }
    if (!v.is_number_integer()) at.fail("expected an integer, got " + describe(v));
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and pass. The parser stores whole numbers without a minus sign
    // this way, so the signed branch below is for negative ones.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) tooLarge();
        return static_cast<int>(v.get<std::uint64_t>());
    }
    auto n = v.get<std::int64_t>();
    if (n < lo || n > hi) tooLarge();
    return static_cast<int>(n);
}

float readFloat(const SceneJson& v, const SceneLocation& at) {
    if (!v.is_number()) at.fail("expected a number, got " + describe(v));
    double d = v.get<double>();
    // Compared as a double, since converting a value beyond float's range is undefined: 1e39 still
    // fits a double but is refused here. Whole numbers are accepted as well.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        at.fail("number out of range: " + describe(v) +
                " (a number here is at most about 3.4e38 either way)");
    return static_cast<float>(d);
}

bool readBool(const SceneJson& v, const SceneLocation& at) {
    if (!v.is_boolean()) at.fail("expected true or false, got " + describe(v));
    return v.get<bool>();
}

std::string readText(const SceneJson& v, const SceneLocation& at) {
    if (!v.is_string()) at.fail("expected a text, got " + describe(v));
    return v.get<std::string>();
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only on success. "#FF8000" gives the pairs 255, 128 and 0, so 1, about 0.502 and 0.
bool parseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Size 7 gives three rounds and size 9 gives four, so both digits of a pair are within the
    // text.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The numbers of an array of one of the given lengths.
void readNumbers(const SceneJson& v, const SceneLocation& at, std::size_t minCount, std::size_t maxCount,
                 const char* expected, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        at.fail(std::string("expected ") + expected + ", got " + describe(v));
    // Writes only as many entries as the array has; the rest of out keeps what the caller put
    // there. out must have room for maxCount numbers.
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = readFloat(v[i], at.atIndex(i));
}

} // namespace

Color readColor(const SceneJson& v, const SceneLocation& at) {
    constexpr const char* expected = "a colour ([r, g, b, a] from 0 to 1, \"#RRGGBB\" or \"#RRGGBBAA\")";
    Color c;
    if (v.is_string()) {
        if (!parseHexColor(v.get<std::string>(), c))
            at.fail(std::string("expected ") + expected + ", got " + describe(v));
        return c;
    }
    float f[4] = {};
    // An array needs all four channels, unlike the hex form, where alpha may be left out.
    readNumbers(v, at, 4, 4, expected, f);
    // readFloat accepts any float, so the 0 to 1 limit is checked here, with the faulty channel's
    // index in the location.
    for (std::size_t i = 0; i < 4; ++i)
        if (f[i] < 0 || f[i] > 1) at.atIndex(i).fail("colour channel outside 0 to 1: " + describe(v[i]));
    return {f[0], f[1], f[2], f[3]};
}

Vec2 readVec2(const SceneJson& v, const SceneLocation& at) {
    float f[2] = {};
    readNumbers(v, at, 2, 2, "[x, y]", f);
    return {f[0], f[1]};
}

Vec3 readVec3(const SceneJson& v, const SceneLocation& at, float zWhenOmitted) {
    // The third entry is preset, so [3, 4] yields (3, 4, zWhenOmitted).
    float f[3] = {0, 0, zWhenOmitted};
    readNumbers(v, at, 2, 3, "[x, y, z] or [x, y]", f);
    return {f[0], f[1], f[2]};
}

} // namespace engine::sceneValues
