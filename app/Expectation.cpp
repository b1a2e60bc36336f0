/*
 * Checks one expectation against a JSON dump. The dotted path is walked to a value, and that
 * value's type decides how the expected text is read: as a number, as a string, or as JSON. Each
 * comparison is reduced to -1, 0 or 1, to which the operator is then applied.
 */
#include "app/Expectation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

constexpr double tolerance = 1e-6;

std::string jsonText(const Json& j) {
    // Compact text; invalid UTF-8 is replaced, where the default handler would make dump throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isIndex(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<double> number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be used up, so "12px" is refused rather than read as 12.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return v;
}

// -1, 0 or 1, with numbers equal within the tolerance.
int order(double a, double b) {
    // The tolerance is absolute up to 1 and grows with the larger value beyond it: 1000000 and
    // 1000000.5 are equal, while 0 and 0.00001 differ.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    if (std::fabs(a - b) <= tolerance * scale) return 0;
    return a < b ? -1 : 1;
}

int order(const std::string& a, const std::string& b) {
    // Goes character by character, so the string "10" comes before "9".
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool holds(int ordering, const std::string& op) {
    if (op == "==") return ordering == 0;
    if (op == "!=") return ordering != 0;
    if (op == "<") return ordering < 0;
    if (op == "<=") return ordering <= 0;
    if (op == ">") return ordering > 0;
    // Whatever is not matched above lands here, so callers must pass only what isOperator accepts.
    return ordering >= 0; // ">="
}

std::string unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        // Parsing without exceptions gives a discarded value on bad JSON, which is not a string,
        // so the text is then compared with its quotes.
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_string()) return parsed.get<std::string>();
    }
    return text;
}

std::string asJsonText(const std::string& text) {
    Json parsed = Json::parse(text, nullptr, false);
    // Written out again in the dump's own form, so spacing does not matter: "[1, 2]" becomes
    // "[1,2]". The order of an object's keys is kept and does matter.
    return parsed.is_discarded() ? text : jsonText(parsed);
}

} // namespace

bool Expectation::isOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

const nlohmann::ordered_json* ExpectationCheck::find(const nlohmann::ordered_json& dump, const std::string& path) {
    const Json* at = &dump;
    std::size_t start = 0;
    while (true) {
        // For "a.1" the first pass takes the member "a"; the second takes element 1 if that is an
        // array, or the member named "1" if it is an object.
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (at->is_object()) {
            auto it = at->find(key);
            if (it == at->end()) return nullptr;
            at = &*it;
        } else if (at->is_array() && isIndex(key)) {
            const auto index = static_cast<std::size_t>(std::stoull(key));
            if (index >= at->size()) return nullptr;
            at = &(*at)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) return at;
        start = dot + 1;
    }
}

ExpectationOutcome ExpectationCheck::run(const nlohmann::ordered_json& dump, const Expectation& e) {
    ExpectationOutcome out;
    const Json* actual = find(dump, e.path);
    // A missing value is not compared, whatever the operator: even != leaves out.passed at its
    // initial value.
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
