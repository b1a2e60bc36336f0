/*
 * Turns the command line into an Options value, or into the text of the first fault met.
 * parseOptions goes through the arguments once, splits off inline values, and has the small
 * parsers above it check numbers, chances, addresses and package names. Questions about the line
 * as a whole, such as which options clash and whether the script file can be read, wait until that
 * pass is over, so the order of the options does not matter to them.
 */
#include "app/program/Options.h"

#include "app/driver/ScriptRunner.h"
#include "base/FromChars.h"
#include "platform/StoreLink.h"
#include "platform/ads/AdAnswer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr int maxFps = 1000;
constexpr int maxAdLatencyMs = 10000;
// parseChance accepts 0 to 1, so --monkey-pace tests this lower bound itself; its error text and
// usageText spell the number out again.
constexpr double minMonkeyPace = 0.001;

// The number must fill the whole text: for '12x' from_chars stops at the x, end falls short of the
// text's end and the answer is nullopt. An unsigned from_chars takes no sign, so '-1' fails as
// well, and a number past 64 bits comes back as an error code rather than wrapped.
std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> parseChance(std::string_view text) {
    double value = 0;
    auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    // Written as a negated range so that NaN is refused: its comparisons are false, and value < 0
    // || value > 1 would let it pass. Empty text can reach here from 'banner=' in --ad-fill.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !(value >= 0 && value <= 1))
        return std::nullopt;
    return value;
}

// --ad-fill CHANCE (every format) or FORMAT=CHANCE (one of them); false for anything else.
bool parseAdFill(std::string_view text, Options& o) {
    std::optional<std::string_view> format;
    if (const auto eq = text.find('='); eq != std::string_view::npos) {
        format = text.substr(0, eq);
        text = text.substr(eq + 1);
    }
    const auto chance = parseChance(text);
    if (!chance) return false;
    if (!format) {
        // A bare chance overwrites all three formats, so order counts when the option repeats:
        // '0.2' then 'banner=1' leaves banner at 1 and the others at 0.2, while the other order
        // leaves all at 0.2.
        o.bannerFill = o.interstitialFill = o.rewardedFill = *chance;
        return true;
    }
    const auto named = platform::adFormatNamed(*format);
    // Nothing has been stored yet at this point, so a bad name leaves the options as they were.
    // Below, rewarded is the case for whatever is neither banner nor interstitial; a further
    // format would need its own branch.
    if (!named) return false;
    (*named == platform::AdFormat::Banner         ? o.bannerFill
     : *named == platform::AdFormat::Interstitial ? o.interstitialFill
                                                  : o.rewardedFill) = *chance;
    return true;
}

bool isWebAddress(std::string_view text) {
    // 7 and 8 are the lengths of the two prefixes, so at least one character must follow. The
    // match is case-sensitive, and what follows is not examined.
    return (text.starts_with("http://") && text.size() > 7) ||
           (text.starts_with("https://") && text.size() > 8);
}

// Package names separated by commas; the fault, empty when every one is a package name.
std::string readPackages(std::string_view list, std::vector<std::string>& out) {
    for (std::size_t start = 0;;) {
        // find gives npos after the last comma, and min turns that into the list's end. With
        // 'a.b,c.d' the first name spans 0 to 3, start moves to 4, and the second runs to 7, the
        // size, which ends the loop. After a trailing comma an empty name is still put to the
        // check.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        if (!platform::StoreLink::isPackageName(name))
            return "--installed wants package names separated by commas (com.tinct.games.name), not '" +
                   std::string(name) + "'";
        // Names ahead of a bad one are already in the list when the fault is returned; the caller
        // then gives up on the whole line. Repeating --installed adds to the list.
        out.emplace_back(name);
        if (comma == list.size()) return {};
        start = comma + 1;
    }
}

// Options that only make sense together, or not at all together.
std::string combinationError(const Options& o, bool mistakesGiven, bool adFillGiven, bool monkeyPaceGiven) {
    // The tests run in order and the first clash is the one reported. The optionals are asked
    // whether they were given, not for their value, so '--autoplay 0' counts as autoplay.
    if (o.feedUrl && o.demoFeed) return "'--feed-url' and '--demo-feed' do not go together";
    if (o.script && o.autoplay) return "'--script' and '--autoplay' do not go together";
    if (o.monkey && (o.script || o.autoplay)) return "'--monkey' does not go with --script or --autoplay";
    if (o.frames && (o.script || o.autoplay || o.monkey))
        return "'--frames' does not go with --script, --autoplay or --monkey";
    if (o.screenshot && o.monkey) return "'--screenshot' does not go with --monkey";
    // 0 is both the default and a legal value of mistakes, so it takes the flag to tell that the
    // option was given; monkeyPace with its default of 1 needs one for the same reason.
    if (mistakesGiven && !o.autoplay) return "'--mistakes' needs --autoplay";
    if (o.levelLines && !o.script && !o.autoplay) return "'--level-lines' needs --script or --autoplay";
    if (monkeyPaceGiven && !o.monkey) return "'--monkey-pace' needs --monkey";
    // Without a window the wall clock must not decide what the game sees.
    if (adFillGiven && (o.headless || o.script || o.autoplay || o.monkey))
        return "'--ad-fill' is for play in a window: without one, an ad loads only when a script says "
               "'ad FORMAT load'";
    return {};
}

} // namespace

// Ranges and defaults are typed into this text by hand: a change to the limits at the top or to
// the defaults in Options has to be repeated here.
std::string usageText() {
    return "Usage: tinct [options]\n"
           "\n"
           "  --help            show this text and exit\n"
           "  --version         print the version and exit\n"
           "  --data-dir DIR    keep saves and the log in DIR\n"
           "  --scenes DIR      read the scene files from DIR\n"
           "  --headless        run without a window, sound or real input, as fast as possible\n"
           "  --seed N          seed the random source with N (default: from the clock)\n"
           "  --fps N           frames per second of game time, 1 to 1000 (default 60)\n"
           "  --frames N        run N frames, then exit\n"
           "  --script FILE     run headless, driven by the commands of FILE (exit 0, 1 on a failed\n"
           "                    expectation, 2 on a bad command)\n"
           "  --autoplay N      run headless while the built-in player plays N levels\n"
           "  --mistakes P      with --autoplay: make a wrong dip with probability P, 0 to 1\n"
           "  --level-lines     with --script or --autoplay: as each level starts, print its number, the\n"
           "                    live scene objects, timed calls, routines and tweens, the live heap and\n"
           "                    the peak resident memory (bytes); a level that starts with other counts\n"
           "                    than the first is said, and the run then ends with 1\n"
           "  --monkey N        run headless while N random inputs play every scene, restarts included;\n"
           "                    the game's rules are checked every frame (exit 1 at the first broken one)\n"
           "  --monkey-pace P   with --monkey: the share of its usual frames, quits and restarts that\n"
           "                    random play lets pass, 0.001 to 1 (default 1); below 1 more inputs\n"
           "                    land in each frame\n"
           "  --screenshot FILE when the run ends, write what the screen shows as a PNG (1080 x 1920;\n"
           "                    needs no display)\n"
           "  --ad-latency MS   the simulated ad network answers after MS milliseconds, 0 to 10000\n"
           "                    (default 300)\n"
           "  --ad-fill F       in a window: the chance that an ad load fills, 0 to 1 (default 1);\n"
           "                    FORMAT=F for one of banner, interstitial, rewarded (may repeat)\n"

           "  --feed-url URL    read the cross-promotion feed's main document from URL (http or https);\n"
           "                    a headless run reads no feed unless given this or --demo-feed\n"
           "  --demo-feed       serve the sample feed of assets/feed/ on 127.0.0.1 and read it\n"
           "  --installed LIST  packages installed on the pretend device, separated by commas\n"
           "  --progress-trace FILE\n"
           "                    append a line to FILE for every change of the stored level and balance\n"
           "                    and for every value of them put on screen (what crash trials check)\n";
}

OptionsParse parseOptions(int argc, const char* const* argv) {
    OptionsParse out;
    Options& o = out.options;
    bool mistakesGiven = false;
    bool adFillGiven = false;
    bool monkeyPaceGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=', so a value may hold more of them: '--ad-fill=banner=0.5' gives
        // the value 'banner=0.5'. Single-dash arguments are left whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // The option's value: after '=' or the next argument.
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            // Stepping i here keeps the loop from reading the value as an option, so value() must
            // run at most once per option. The next argument is taken whatever it looks like: in
            // '--seed --headless' the seed's text is '--headless', which parseCount refuses.
            if (i + 1 < argc) return std::string_view(argv[++i]);
            return std::nullopt;
        };
        auto fail = [&](std::string message) {
            out.error = std::move(message);
            return out;
        };
        // Keep this list in step with the inner branches below. A name with a branch but no entry
        // here is reported as unknown, and one with an entry but no branch ends in the last else
        // and is read as --fps.
        const bool takesValue = name == "--data-dir" || name == "--scenes" || name == "--seed" ||
                                name == "--fps" || name == "--frames" || name == "--script" ||
                                name == "--autoplay" || name == "--mistakes" || name == "--monkey" ||
                                name == "--monkey-pace" || name == "--screenshot" || name == "--ad-latency" ||
                                name == "--ad-fill" || name == "--feed-url" || name == "--installed" ||
                                name == "--progress-trace";
        if (!takesValue && inlineValue) return fail("option '" + std::string(name) + "' takes no value");

        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--headless") {
            o.headless = true;
        } else if (name == "--demo-feed") {
            o.demoFeed = true;
        } else if (name == "--level-lines") {
            o.levelLines = true;
        } else if (takesValue) {
            auto v = value();
            if (!v || v->empty()) return fail("option '" + std::string(name) + "' needs a value");
            if (name == "--data-dir") {
                o.dataDir = std::filesystem::path(*v);
            } else if (name == "--scenes") {
                o.scenesDir = std::filesystem::path(*v);
            } else if (name == "--seed") {
                // The assignment yields the optional, so the test is whether a number was read,
                // not whether it is nonzero: '--seed 0' is good.
                if (!(o.seed = parseCount(*v)))
                    return fail("--seed wants a whole number, not '" + std::string(*v) + "'");
            } else if (name == "--frames") {
                if (!(o.frames = parseCount(*v)))
                    return fail("--frames wants a whole number, not '" + std::string(*v) + "'");
            } else if (name == "--script") {
                o.script = std::filesystem::path(*v);
            } else if (name == "--screenshot") {
                o.screenshot = std::filesystem::path(*v);
            } else if (name == "--progress-trace") {
                o.progressTrace = std::filesystem::path(*v);
            } else if (name == "--feed-url") {
                if (!isWebAddress(*v))
                    return fail("--feed-url wants an http:// or https:// address, not '" + std::string(*v) +
                                "'");
                o.feedUrl = std::string(*v);
            } else if (name == "--installed") {
                if (std::string fault = readPackages(*v, o.installed); !fault.empty()) return fail(fault);
            } else if (name == "--autoplay") {
                if (!(o.autoplay = parseCount(*v)))
                    return fail("--autoplay wants a whole number of levels, not '" + std::string(*v) + "'");
            } else if (name == "--monkey") {
                if (!(o.monkey = parseCount(*v)))
                    return fail("--monkey wants a whole number of inputs, not '" + std::string(*v) + "'");
            } else if (name == "--monkey-pace") {
                auto share = parseChance(*v);
                if (!share || *share < minMonkeyPace)
                    return fail("--monkey-pace wants a number from 0.001 to 1, not '" + std::string(*v) +
                                "'");
                o.monkeyPace = *share;
                monkeyPaceGiven = true;
            } else if (name == "--mistakes") {
                auto chance = parseChance(*v);
                if (!chance)
                    return fail("--mistakes wants a number from 0 to 1, not '" + std::string(*v) + "'");
                o.mistakes = *chance;
                mistakesGiven = true;
            } else if (name == "--ad-latency") {
                auto ms = parseCount(*v);
                // Compared as 64-bit before the cast, so a huge count is refused instead of being
                // cut down to an int that looks in range.
                if (!ms || *ms > static_cast<std::uint64_t>(maxAdLatencyMs))
                    return fail("--ad-latency wants milliseconds from 0 to " +
                                std::to_string(maxAdLatencyMs) + ", not '" + std::string(*v) + "'");
                o.adLatencyMs = static_cast<int>(*ms);
            } else if (name == "--ad-fill") {
                if (!parseAdFill(*v, o))
                    return fail("--ad-fill wants a chance from 0 to 1, or FORMAT=CHANCE with FORMAT one of "
                                "banner, interstitial, rewarded; not '" +
                                std::string(*v) + "'");
                adFillGiven = true;
            } else {
                // Of the names that take a value, --fps is the one left. 0 is refused because a
                // frame lasts 1/fps seconds.
                auto fps = parseCount(*v);
                if (!fps || *fps < 1 || *fps > maxFps)
                    return fail("--fps wants a number from 1 to " + std::to_string(maxFps) + ", not '" +
                                std::string(*v) + "'");
                o.fps = static_cast<int>(*fps);
            }
        } else if (arg.starts_with("-")) {
            return fail("unknown option '" + std::string(arg) + "'");
        } else {
            return fail("unexpected argument '" + std::string(arg) + "'");
        }
    }
    if (std::string error = combinationError(o, mistakesGiven, adFillGiven, monkeyPaceGiven);
        !error.empty()) {
        out.error = std::move(error);
        return out;
    }
    // A script that cannot be read is a bad command line: nothing starts.
    if (o.script)
        if (std::string fault = ScriptRunner::scriptFileFault(*o.script); !fault.empty()) {
            out.error = "--script: " + fault;
            return out;
        }
    // The driver and the player step as fast as they can, with no window.
    if (o.script || o.autoplay || o.monkey) o.headless = true;
    // An empty error marks success. --help and --version have merely set flags, so a mistake
    // elsewhere on the line wins over them: '--help --fps 0' returns the --fps error.
    return out;
}
