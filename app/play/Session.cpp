#include "app/play/Session.h"

#include "app/play/GameLoop.h"
#include "engine/FrameTime.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/http/DownloadLog.h"

std::uint64_t Session::frames(std::uint64_t n) {
    std::uint64_t run = 0;
    for (; run < n && !quitRequested(); ++run) {
        if (http) http->frameBegins(); // what finished by now, this frame's routines see
        if (ads) {
            adEventsAtFrameBegin = ads->delivered();
            // The back key pressed for this frame goes to a full-screen ad up now, as in a window.
            input.setAdOverlay(ads->screen().overlay());
        }
        loop.stepFrame();
        if (ads) ads->answerTaps(input.adTaps());
        if (afterFrame) afterFrame();
    }
    return run;
}

std::uint64_t Session::framesFor(double seconds) const {
    return engine::framesIn(seconds, 1.0 / fps);
}

bool Session::quitRequested() const {
    return app.quitRequested() || stopRequested();
}

bool Session::stopRequested() const {
    return loop.stopFlagSet();
}
