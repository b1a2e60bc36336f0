/*
 * Maps a tapped overlay part to an ad format and outcome, and converts both enums to and from
 * their text names. Each enum has one table that both directions search, so the two cannot
 * disagree. A failed lookup gives an empty view or no value.
 */
#include "platform/ads/AdAnswer.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// Keep the stated size equal to the entries: a spare slot would hold an empty name, which valueIn
// would then match for empty text.
constexpr std::array<std::pair<AdFormat, std::string_view>, 3> formatNames{{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
}};

constexpr std::array<std::pair<AdOutcome, std::string_view>, 6> outcomeNames{{
    {AdOutcome::Load, "load"},
    {AdOutcome::Fail, "fail"},
    {AdOutcome::Open, "open"},
    {AdOutcome::Close, "close"},
    {AdOutcome::Complete, "complete"},
    {AdOutcome::CloseEarly, "close-early"},
}};

template <class Enum, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // Names found above view string literals, so they outlive the call.
    return {};
}

template <class Enum, std::size_t N>
std::optional<Enum> valueIn(const std::array<std::pair<Enum, std::string_view>, N>& table,
                            std::string_view name) {
    // The match is exact, including case: "Close" finds nothing.
    for (const auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}

} // namespace

std::optional<AdTapAnswer> answerForTap(AdOverlay::Part part) {
    using Part = AdOverlay::Part;
    switch (part) {
    case Part::Banner:
        return AdTapAnswer{AdFormat::Banner, AdOutcome::Open};
    case Part::InterstitialClose:
        return AdTapAnswer{AdFormat::Interstitial, AdOutcome::Close};
    case Part::InterstitialBody:
        return AdTapAnswer{AdFormat::Interstitial, AdOutcome::Open};
    case Part::VideoClose:
        // Only the part is known here, not the seconds left, so the video's close control gives
        // this outcome at any time.
        return AdTapAnswer{AdFormat::Rewarded, AdOutcome::CloseEarly};
    case Part::VideoBody:
    case Part::Game:
        break;
    }
    return std::nullopt;
}

std::string_view nameOf(AdFormat format) {
    return nameIn(formatNames, format);
}
std::string_view nameOf(AdOutcome outcome) {
    return nameIn(outcomeNames, outcome);
}
std::optional<AdFormat> adFormatNamed(std::string_view name) {
    return valueIn(formatNames, name);
}
std::optional<AdOutcome> adOutcomeNamed(std::string_view name) {
    return valueIn(outcomeNames, name);
}

} // namespace platform
