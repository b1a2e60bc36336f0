// tinct in a browser page: the game starts once the page has loaded the progress, and the browser
// calls its loop once a display frame.

#include "app/web/BrowserRun.h"

#include "base/Log.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

// The run lives as long as the page: the loop is the browser's, and main() returns at once.
std::unique_ptr<BrowserRun>& run() {
    static std::unique_ptr<BrowserRun> theRun;
    return theRun;
}

void displayFrame() {
    if (!run() || !run()->turn()) emscripten_cancel_main_loop();
}

} // namespace

// The state of the run as JSON, for the browser tests (the desktop driver's dump); "null" before
// the game has started. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tinct_state_dump() {
    static std::string text;
    text = run() ? run()->dumpJson() : "null";
    return text.c_str();
}

// The cost of each game step since the last call, as JSON (app/web/FrameLog.h), for the browser
// benchmark; the first call starts the record. "[]" before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tinct_frame_log() {
    static std::string text;
    text = run() ? run()->frameLogJson() : "[]";
    return text.c_str();
}

int main() {
    engine::log::info("tinct ", TINCT_VERSION, " starting in a browser");
    run() = BrowserRun::start();
    if (!run()) return 1;
    // 0: at the display's own rate, by requestAnimationFrame; false: main returns.
    emscripten_set_main_loop(displayFrame, 0, false);
    return 0;
}
