#include "app/driver/Settle.h"

#include "app/play/Session.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/http/DownloadLog.h"

#include <sstream>
#include <thread>

namespace {

std::string stillPending(Session& session, std::chrono::milliseconds wallTime) {
    std::string what;
    if (session.http)
        for (const auto& e : session.http->entries())
            if (e.outcome == "pending") what += (what.empty() ? "" : ", ") + e.url;
    const int events = session.ads ? session.ads->pending() : 0;
    if (events > 0)
        what += (what.empty() ? "" : "; ") + std::string("the ad network's ") + std::to_string(events) +
                (events == 1 ? " event" : " events");
    std::ostringstream seconds;
    seconds << static_cast<double>(wallTime.count()) / 1000;
    return "still pending after " + seconds.str() + " s of wall time: " + what;
}

} // namespace

std::string Settle::run(Session& session, std::chrono::milliseconds wallTime) {
    const auto deadline = std::chrono::steady_clock::now() + wallTime;
    auto unseen = [&] { return session.http ? session.http->finishedSinceFrameBegan() : 0; };
    auto unfinished = [&] { return session.http ? session.http->unfinished() : 0; };
    auto events = [&] { return session.ads ? session.ads->pending() : 0; };
    auto eventsUnseen = [&] {
        return session.ads && session.ads->delivered() > session.adEventsAtFrameBegin;
    };
    while (!session.quitRequested()) {
        // What is still under way is read first: a download or an event that ends between the
        // two reads then shows as unseen, and gets its frame. Read the other way round, it
        // could end just after the unseen read, leaving nothing pending and no frame run for it.
        const bool quiet = unfinished() == 0 && events() == 0;
        // A download or an ad event no frame has begun since: one frame lets the game take it
        // in (a routine resumes, a per-frame step reads a flag), and may ask for more.
        if (unseen() > 0 || eventsUnseen()) {
            session.frames(1);
            continue;
        }
        if (quiet) return {};
        if (std::chrono::steady_clock::now() >= deadline) return stillPending(session, wallTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}
