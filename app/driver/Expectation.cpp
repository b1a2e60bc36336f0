/*
 * Breaks a path such as level.recipe[0][1] into steps, walks a JSON dump along them and compares
 * the value found with the text a script wrote. The type of the value found, not the look of the
 * wanted text, decides whether the two meet as numbers, as texts or as JSON text. Either order
 * overload reduces the comparison to -1, 0 or 1, which holds turns into the operator's answer. The
 * fault functions share the same helpers, so a caller can refuse a bad path or value before there
 * is a dump.
 */
#include "app/driver/Expectation.h"

#include "base/FromChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr double tolerance = 1e-6;

// Compact, so both sides of a comparison have the same spacing. Bytes that are not UTF-8 become
// replacement characters; the library's default handler would throw on them.
std::string jsonText(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Says nothing of size: a text of digits can still overflow, so callers check the range
// themselves.
bool isIndex(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One step of a path: a key (which, all digits, is also a list position), or a position in brackets.
struct Step {
    std::string key;
    bool bracketed = false;
};

// The steps of the path; false, with the fault, when it is not one. Each part between dots is a
// key, then any number of positions in brackets.
bool stepsOf(const std::string& path, std::vector<Step>& out, std::string& fault) {
    // The <= lets an empty path, or one ending in a dot, give one last empty part, which is
    // refused below: "a." gives "a", then "".
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string part = path.substr(start, dot - start);
        start = dot + 1;
        const std::size_t bracket = std::min(part.find('['), part.size());
        if (bracket == 0) {
            fault = "the path has an empty key";
            return false;
        }
        out.push_back({part.substr(0, bracket), false});
        for (std::size_t k = bracket; k < part.size();) {
            const std::size_t close = part.find(']', k);
            // Without a closing bracket the index stays empty and fails isIndex, so close + 1
            // below is a real position. In "[12]", k = 0 and close = 3 give "12". The test for '['
            // refuses text after a bracket, as in "a[0]b".
            const std::string index = close == std::string::npos ? "" : part.substr(k + 1, close - k - 1);
            if (part[k] != '[' || !isIndex(index)) {
                fault = "a list position in brackets is a whole number: [0], [1], ...";
                return false;
            }
            // The length is tested first because stoull throws on a number past 64 bits; ten
            // digits always fit.
            if (index.size() > 10 || std::stoull(index) > Expectation::maxIndex) {
                fault = "list position " + index + " is more than any list holds (at most " +
                        std::to_string(Expectation::maxIndex) + ")";
                return false;
            }
            out.push_back({index, true});
            k = close + 1;
        }
    }
    return true;
}

std::optional<double> number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = engine::fromChars(text.data(), end, v);
    // The whole text must be the number: "12px" stops early and gives nothing.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return v;
}

// -1, 0 or 1, with numbers equal within the tolerance.
int order(double a, double b) {
    // At least 1, so the tolerance is absolute near zero and relative for large numbers: 0 and
    // 0.00001 differ, while 1000000 and 1000000.5 are equal, the allowed difference there being
    // about 1.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    if (std::fabs(a - b) <= tolerance * scale) return 0;
    return a < b ? -1 : 1;
}

// Compares byte by byte, so the text "10" comes before "9".
int order(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Expects an op that isOperator accepts; any other text would be taken for ">=".
bool holds(int ordering, const std::string& op) {
    if (op == "==") return ordering == 0;
    if (op == "!=") return ordering != 0;
    if (op == "<") return ordering < 0;
    if (op == "<=") return ordering <= 0;
    if (op == ">") return ordering > 0;
    return ordering >= 0; // ">="
}

// Quotes come off, and escapes are decoded, only when the whole text is one JSON string; "a" or
// "b", quotes included, is not, and stays as written.
std::string unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_string()) return parsed.get<std::string>();
    }
    return text;
}

// The deepest nesting of lists and objects in the text, brackets inside JSON strings aside.
std::size_t nesting(const std::string& text) {
    // A counter instead of recursion, so deep text costs no stack. [[1],[2]] gives 2.
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++k;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Parsing and dumping again evens out the spacing: "[1, 2]" becomes "[1,2]". Key order is kept, so
// objects with the same keys in another order differ.
std::string asJsonText(const std::string& text) {
    // Too deep for any dump: compared as it stands, it cannot match (and is never read whole).
    if (nesting(text) > Expectation::maxValueDepth) return text;
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_discarded() ? text : jsonText(parsed);
}

} // namespace

bool Expectation::isOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

std::string Expectation::pathFault(const std::string& path) {
    std::vector<Step> steps;
    std::string fault;
    return stepsOf(path, steps, fault) ? std::string() : fault;
}

std::string Expectation::valueFault(const std::string& value) {
    if (nesting(value) <= maxValueDepth) return {};
    return "the value nests lists or objects more than " + std::to_string(maxValueDepth) + " deep";
}

// The pointer leads into the dump and is good only as long as the dump is. A bare number fits an
// object's key or a list position; a bracketed one fits lists only.
const nlohmann::ordered_json* ExpectationCheck::find(const nlohmann::ordered_json& dump,
                                                     const std::string& path) {
    std::vector<Step> steps;
    std::string fault;
    if (!stepsOf(path, steps, fault)) return nullptr;
    const Json* at = &dump;
    for (const Step& step : steps) {
        if (at->is_object() && !step.bracketed) {
            auto it = at->find(step.key);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array() && isIndex(step.key)) {
            std::size_t index = 0;
            const char* end = step.key.data() + step.key.size();
            // A position too large for any list, written after a dot, is simply not there.
            if (std::from_chars(step.key.data(), end, index).ec != std::errc() || index >= at->size())
                return nullptr;
            at = &(*at)[index];
        } else {
            return nullptr;
        }
    }
    return at;
}

// passed starts false, so each early return is a failure, even for "!=" against an absent path or
// a value that is not a number.
ExpectationOutcome ExpectationCheck::run(const nlohmann::ordered_json& dump, const Expectation& e) {
    ExpectationOutcome out;
    const Json* actual = find(dump, e.path);
    if (!actual) {
        out.actual = "(absent)";
        return out;
    }
    if (actual->is_number()) {
        out.actual = jsonText(*actual);
        const auto wanted = number(e.value);
        if (!wanted) {
            out.note = "'" + e.value + "' is not a number";
            return out;
        }
        out.passed = holds(order(actual->get<double>(), *wanted), e.op);
    } else if (actual->is_string()) {
        const std::string text = actual->get<std::string>();
        out.actual = text;
        out.passed = holds(order(text, unquoted(e.value)), e.op);
    } else {
        out.actual = jsonText(*actual);
        out.passed = holds(order(out.actual, asJsonText(e.value)), e.op);
    }
    return out;
}
