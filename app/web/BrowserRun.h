#pragma once
// One run of the game in a browser page: the same scenes, components and frame loop as a desktop
// window (WindowedLoop over the SDL devices, which SDL draws on the page's canvas with WebGL),
// with the browser's services: the progress and the settings in IndexedDB, the simulated ad
// network on the main loop's timers, downloads through the browser's fetch (the feed's address
// from the page's own, PageFeed), no installed apps.
//
// The browser owns the loop: turn() runs once a display frame (requestAnimationFrame), steps the
// game as the frame pacer says for the time since the last frame (a few steps at most after a
// slow one, none of the time the tab was hidden) and never waits. The game pauses as the tab is
// hidden, as it does when the window loses focus. When the game quits, the run saves, stops
// the loop and leaves the page to say "Thanks for playing".
//
// dumpJson() is the state of the run as the desktop driver's dump has it (app/StateDump.h), for
// the browser tests, with the page's own part (where to tap, the module's memory); frameLogJson() the cost of
// each frame, for the browser benchmark.

#include <memory>
#include <string>

class BrowserRun {
public:
    // Null with the reason logged when the page cannot run the game (no canvas, no first scene).
    static std::unique_ptr<BrowserRun> start();
    ~BrowserRun();
    BrowserRun(const BrowserRun&) = delete;
    BrowserRun& operator=(const BrowserRun&) = delete;

    // One display frame; false once the game has quit and the page has been told.
    bool turn();
    std::string dumpJson();
    // The frames' cost since the last call, as JSON (FrameLog); the first call starts the record.
    std::string frameLogJson();

private:
    struct Parts;
    explicit BrowserRun(std::unique_ptr<Parts> parts);
    void end();

    std::unique_ptr<Parts> parts_;
    bool ended_ = false;
};
