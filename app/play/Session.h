#pragma once
// A headless run as the script driver and the built-in player see it: the running game, the
// devices they act through (the input they tap and press on), and the records the dump reads.
// Time passes only through frames(), which stops within a frame of the game quitting or of
// Ctrl-C or a termination request. Made with each field named (Session{.engine = ..., .loop = ...}):
// the references first, the fields with defaults left out where a session does without them.

#include <cstdint>
#include <functional>

class AudioLog;
class GameLoop;
namespace engine {
class Engine;
}
namespace platform {
class DownloadLog;
class HeadlessAndroidBridge;
class HeadlessApplication;
class HeadlessInput;
class JsonlAnalytics;
class PreferenceStore;
class SimulatedAdNetwork;
} // namespace platform

struct Session {
    engine::Engine& engine;
    GameLoop& loop;
    platform::HeadlessInput& input;
    platform::HeadlessApplication& app;
    platform::PreferenceStore& prefs;
    platform::JsonlAnalytics& analytics;
    AudioLog& audio;
    int fps = 60;
    // Runs after every frame, the driver's and the built-in player's alike (tests that watch each one).
    std::function<void()> afterFrame = nullptr;
    // The simulated ad network, the HTTP client's record of downloads and the pretend device's
    // packages; null in a session made without them.
    platform::SimulatedAdNetwork* ads = nullptr;
    platform::DownloadLog* http = nullptr;
    platform::HeadlessAndroidBridge* android = nullptr;
    // The network's delivered() when the last frame began: later events no frame has seen yet.
    std::uint64_t adEventsAtFrameBegin = 0;

    // Runs n frames, fewer once the game has asked to quit or the run is told to stop. Returns
    // the number run.
    std::uint64_t frames(std::uint64_t n);
    // The whole frames that make up the seconds: ceil(seconds * fps), at least 0.
    std::uint64_t framesFor(double seconds) const;
    // The game asked to quit, or the run was told to stop.
    bool quitRequested() const;
    // Ctrl-C or a termination request: the driver ends the run as a quit would, saving.
    bool stopRequested() const;
};
