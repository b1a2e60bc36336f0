#pragma once
// The command line of the tinct program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;   // --data-dir: else the platform's data folder
    std::optional<std::filesystem::path> scenesDir; // --scenes: else found from the binary or the source tree
    std::optional<std::uint64_t> seed;              // --seed: else from the clock
    int fps = 60;                                   // --fps: game time per frame is 1/fps s
    std::optional<std::uint64_t> frames;            // --frames: run this many, then exit
    std::optional<std::filesystem::path> script;    // --script: drive the game by the script's commands
    std::optional<std::uint64_t> autoplay;          // --autoplay: the built-in player plays this many levels
    double mistakes = 0; // --mistakes: chance of a wrong dip, 0 to 1, with --autoplay
    bool levelLines =
        false; // --level-lines: a line of what the engine and the heap hold as each level starts
    std::optional<std::uint64_t>
        monkey;            // --monkey: this many random inputs, the game's rules checked every frame
    double monkeyPace = 1; // --monkey-pace: the share of random play's usual frames, 0 to 1
    std::optional<std::filesystem::path>
        screenshot;                 // --screenshot: a PNG of the last frame when the run ends
    std::optional<int> adLatencyMs; // --ad-latency: the simulated ad network's round trip
    // --ad-fill: the chance that a load of the format fills, 0 to 1 (windowed play)
    std::optional<double> bannerFill, interstitialFill, rewardedFill;
    std::optional<std::string> feedUrl; // --feed-url: the cross-promotion feed's main document
    bool demoFeed = false;              // --demo-feed: serve the sample feed on loopback and read it
    std::vector<std::string> installed; // --installed: packages on the pretend device
    std::optional<std::filesystem::path> progressTrace; // --progress-trace: progress changes, values shown
};

struct OptionsParse {
    Options options;
    std::string error; // empty when the command line was good
};

OptionsParse parseOptions(int argc, const char* const* argv);
std::string usageText();
