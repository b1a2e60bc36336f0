#include "app/play/Monkey.h"

#include <array>
#include <utility>

namespace {

using Kind = MonkeyInput::Kind;

// How often each input comes, in ten-thousandths. Quits and restarts cost a whole start of the
// game, so they are rare; frames come often, or nothing that takes time would ever finish.
constexpr std::array<std::pair<Kind, int>, 9> weights{{
    {Kind::Tap, 1500},
    {Kind::Press, 2843},
    {Kind::Back, 4},
    {Kind::Focus, 150},
    {Kind::Frames, 2600},
    {Kind::Ad, 1500},
    {Kind::Dip, 1250},
    {Kind::Reset, 150},
    {Kind::Restart, 3},
}};

constexpr int totalWeight() {
    int sum = 0;
    for (const auto& w : weights)
        sum += w.second;
    return sum;
}

using platform::AdOutcome;
constexpr std::array<std::pair<AdOutcome, int>, 6> outcomeWeights{{
    {AdOutcome::Load, 35},
    {AdOutcome::Fail, 10},
    {AdOutcome::Complete, 25},
    {AdOutcome::Close, 10},
    {AdOutcome::CloseEarly, 10},
    {AdOutcome::Open, 10},
}};

template <class T, std::size_t N>
T weighted(engine::Random& random, const std::array<std::pair<T, int>, N>& table) {
    int sum = 0;
    for (const auto& w : table)
        sum += w.second;
    int roll = random.range(0, sum);
    for (const auto& w : table) {
        if (roll < w.second) return w.first;
        roll -= w.second;
    }
    return table.back().first;
}

bool takesTime(Kind kind) {
    return kind == Kind::Frames || kind == Kind::Dip || kind == Kind::Reset || kind == Kind::Back ||
           kind == Kind::Restart;
}

} // namespace

bool Monkey::kept() {
    return pace_ >= 1 || random_.range(0.0f, 1.0f) < static_cast<float>(pace_);
}

const char* MonkeyInput::nameOf(Kind kind) {
    switch (kind) {
    case Kind::Tap:
        return "tap";
    case Kind::Press:
        return "press";
    case Kind::Back:
        return "back";
    case Kind::Focus:
        return "focus lost and regained";
    case Kind::Frames:
        return "frames";
    case Kind::Ad:
        return "ad";
    case Kind::Dip:
        return "dip";
    case Kind::Reset:
        return "reset";
    case Kind::Restart:
        return "quit and restart";
    }
    return "?";
}

MonkeyInput Monkey::next() {
    static_assert(totalWeight() == 10000);
    MonkeyInput in;
    do
        in.kind = weighted(random_, weights);
    while (takesTime(in.kind) && !kept());
    switch (in.kind) {
    case Kind::Tap:
        in.x = random_.range(0.0f, 1079.0f);
        in.y = random_.range(0.0f, 1919.0f);
        break;
    case Kind::Press:
        in.pick = static_cast<std::uint32_t>(random_.range(0, 1 << 30));
        break;
    case Kind::Ad:
        in.adFormat = static_cast<platform::AdFormat>(random_.range(0, 3));
        in.adOutcome = weighted(random_, outcomeWeights);
        break;
    case Kind::Frames: {
        // Mostly a frame; now and then seconds, so that delays, count-ups and reloads run out.
        const int roll = random_.range(0, 100);
        in.frames = roll < 80 ? 1 : roll < 95 ? random_.range(2, 11) : random_.range(30, 241);
        break;
    }
    default:
        break;
    }
    // Mostly none, so that several inputs land in the same frame.
    if (in.kind != Kind::Frames) in.frames = random_.range(0, 10) < 3 && kept() ? 1 : 0;
    return in;
}
