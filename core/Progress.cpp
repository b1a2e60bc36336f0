/*
 * Reads and changes the level and the diamond balance in the preference store. Each change follows
 * one path: fetch the store, test the request against the current values, then write between
 * ProgressTrace::begin and end. A refusal returns before the write, so it leaves neither a stored
 * change nor a trace entry. Without a store, reads give 0, StartLevel gives 1 and changes do
 * nothing.
 */
#include "core/Progress.h"

#include "base/Log.h"
#include "core/ProgressTrace.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

#include <limits>

namespace {

constexpr const char* levelKey = "Level";
constexpr const char* diamondsKey = "Diamonds";
constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();

platform::PreferenceStore* store() {
    return platform::services().prefs;
}

std::int32_t stored(const char* key) {
    auto* prefs = store();
    return prefs ? prefs->getInt(key) : 0;
}

// a + b for b >= 0, stopping at the top instead of wrapping.
std::int32_t upTo(std::int32_t a, std::int32_t b) {
    // Compares by subtraction because a + b could itself overflow. With a = top - 3 and b = 5, a
    // is above top - 5, so the result is top.
    return a > top - b ? top : a + b;
}

} // namespace

std::int32_t Progress::Level() {
    return stored(levelKey);
}

std::int32_t Progress::Diamonds() {
    return stored(diamondsKey);
}

// The return value is what really went in: a balance of top - 3 granted 5 ends at top and returns
// 3. At top already, nothing is written and 0 comes back.
std::int32_t Progress::GrantDiamonds(std::int32_t diamonds) {
    auto* prefs = store();
    if (!prefs || diamonds <= 0) return 0;
    const std::int32_t before = prefs->getInt(diamondsKey);
    const std::int32_t after = upTo(before, diamonds);
    if (after != before) {
        ProgressTrace::begin("grant", {{diamondsKey, before, after}});
        prefs->setInt(diamondsKey, after);
        ProgressTrace::end();
    }
    if (after - before < diamonds) engine::log::info("diamonds: the balance is at its largest, ", after);
    return after - before;
}

// Spending 0 succeeds without a write. Otherwise the balance is at least the amount, so the
// difference can't fall below 0.
bool Progress::SpendDiamonds(std::int32_t diamonds) {
    auto* prefs = store();
    if (!prefs || diamonds < 0) return false;
    const std::int32_t before = prefs->getInt(diamondsKey);
    if (before < diamonds) return false;
    if (diamonds > 0) {
        ProgressTrace::begin("spend", {{diamondsKey, before, before - diamonds}});
        prefs->setInt(diamondsKey, before - diamonds);
        ProgressTrace::end();
    }
    return true;
}

void Progress::RaiseLevel() {
    auto* prefs = store();
    if (!prefs) return;
    const std::int32_t before = prefs->getInt(levelKey);
    // Stops here because before + 1 would overflow a signed integer.
    if (before == top) {
        engine::log::info("level: already at the largest level, ", before);
        return;
    }
    ProgressTrace::begin("level", {{levelKey, before, before + 1}});
    prefs->setInt(levelKey, before + 1);
    ProgressTrace::end();
}

std::int32_t Progress::StartLevel() {
    auto* prefs = store();
    if (!prefs) return 1;
    // Tests for the key rather than the value, so a stored level is never replaced, whatever it
    // is.
    if (!prefs->hasKey(levelKey)) {
        ProgressTrace::begin("first", {{levelKey, 0, 1}});
        prefs->setInt(levelKey, 1);
        ProgressTrace::end();
    }
    return prefs->getInt(levelKey);
}

bool Progress::PayForSkip(std::int32_t price) {
    auto* prefs = store();
    if (!prefs || price < 0) return false;
    const std::int32_t balance = prefs->getInt(diamondsKey);
    if (balance < price) return false;
    const std::int32_t before = prefs->getInt(levelKey);
    const std::int32_t level = upTo(before, 1);
    // A free skip leaves the balance out of both the trace and the write.
    if (price == 0) {
        ProgressTrace::begin("skip", {{levelKey, before, level}});
        prefs->setInt(levelKey, level);
    } else {
        ProgressTrace::begin("skip", {{diamondsKey, balance, balance - price}, {levelKey, before, level}});
        prefs->setMany({{diamondsKey, balance - price}, {levelKey, level}});
    }
    ProgressTrace::end();
    return true;
}
