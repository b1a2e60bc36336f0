/*
 * Sends randomly chosen inputs to a running game and stops at the first broken rule. Each input
 * goes through send, is noted for the report, and is then followed by its frames; a hook after
 * every frame settles the ads, feeds the ledger and checks the rules. A fault found in the hook is
 * kept in a string that the main loop, the exit status and the report all look at. Step counts,
 * ledger and chooser carry over from one start to the next, so play is called again on the same
 * object to go on.
 */
#include "app/play/MonkeyPlay.h"

#include "app/play/BuiltInPlayer.h"
#include "app/play/Finger.h"
#include "app/play/GameLoop.h"
#include "app/play/Session.h"
#include "core/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScreenMapping.h"
#include "engine/components/Button.h"
#include "engine/components/Collider.h"
#include "platform/AdOverlay.h"
#include "platform/ads/AdAnswer.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessInput.h"

#include <chrono>
#include <sstream>
#include <vector>

namespace {

using Kind = MonkeyInput::Kind;
using platform::AdFormat;
using platform::AdOutcome;

constexpr std::size_t recentKept = 8;
// Real time, unlike dipSeconds: the wait is for the ad network, not for the game's clock.
constexpr std::chrono::seconds adQuietLimit{5};
constexpr double dipSeconds = 10; // game time the built-in player may take for a dip or a reset

// What a finger can press: every shown control and every tappable area, in scene order.
void pressables(engine::GameObject& obj, std::vector<engine::GameObject*>& out) {
    // Returning here leaves out the whole subtree, not just this object.
    if (obj.isDestroyed() || obj.isTemplate() || !obj.activeInHierarchy()) return;
    auto* button = obj.GetComponent<engine::Button>();
    auto* collider = obj.GetComponent<engine::Collider>();
    if ((button && button->isActiveAndEnabled()) || (collider && collider->isActiveAndEnabled()))
        out.push_back(&obj);
    // Parents come before their children. The order matters, since a press picks by index and the
    // same seed must pick the same object.
    for (std::size_t k = 0; k < obj.childCount(); ++k)
        pressables(*obj.child(k), out);
}

engine::ScreenMapping mappingOf(const Session& session) {
    const engine::ScreenSize screen = session.app.screenSize();
    return engine::ScreenMapping::throughMainCamera(static_cast<float>(screen.width),
                                                    static_cast<float>(screen.height));
}

} // namespace

int MonkeyPlay::play(Session& session) {
    ++starts_;
    restart_ = false;
    // Made on the first start only, so that the balance and the first level are measured from the
    // beginning of the whole play.
    if (!ledger_) {
        ledger_.emplace(Progress::Diamonds());
        firstLevel_ = Progress::Level();
    }
    ledger_->runBegins();
    session.afterFrame = [this, &session] { afterFrame(session); };
    engine::Button::watchPresses([this](const engine::Button& b) { ledger_->pressTaken(b); });
    // The watcher is shared by all buttons and holds this object's pointer, so it is removed on
    // every way out, the early return included.
    struct Unwatch {
        ~Unwatch() { engine::Button::watchPresses(nullptr); }
    } unwatch;

    // What the store holds when the game starts again must agree with what was played before.
    if (fault_ = rules_.check(session.engine, *ledger_); !fault_.empty()) return 1;
    while (step_ < inputs_ && fault_.empty()) {
        // Being told to stop counts as a fault and gives status 1; a quit is an ordinary end of
        // the start.
        if (session.stopRequested()) {
            fault_ = "told to stop";
            break;
        }
        if (session.quitRequested()) break;
        // Counted before the input is sent, so a fault or a report line names the input under way,
        // starting from 1.
        ++step_;
        const MonkeyInput in = chooser_.next();
        // Noted here because the break skips the usual path; the input's own frames are not run.
        if (in.kind == Kind::Restart) {
            remember(in);
            ++restarts_;
            restart_ = true;
            break;
        }
        send(session, in);
        // After send, because the description of a press needs the path that send stores, and
        // before the frames, so that an input whose frames break a rule is already in the report.
        remember(in);
        if (fault_.empty()) frames(session, in.frames);
    }
    ledger_->runEnds(Progress::Diamonds());
    session.afterFrame = nullptr;
    if (!fault_.empty()) return 1;
    // Leaving the loop with inputs to spare, no fault and no chosen restart means that the game
    // quit by itself. A quit on the very last input asks for no new start.
    if (!restart_ && step_ < inputs_) {
        ++quitsByGame_;
        restart_ = true;
    }
    return 0;
}

void MonkeyPlay::remember(const MonkeyInput& in) {
    recent_.push_back(describe(in));
    if (recent_.size() > recentKept) recent_.pop_front();
}

void MonkeyPlay::frames(Session& session, int n) {
    if (n > 0) session.frames(static_cast<std::uint64_t>(n));
}

void MonkeyPlay::afterFrame(Session& session) {
    ++frames_;
    // Whatever the network was told, or the game asked of it, arrives before the next frame.
    if (session.ads && session.ads->pending() > 0) session.ads->waitQuiet(adQuietLimit);
    // Only the names past those already seen are handed over. This comes before the check, which
    // compares the balance with the ledger.
    ledger_->frameEnded(session.analytics.namesFrom(ledger_->eventsSeen()));
    // The first fault is kept, even if more frames run before the quit takes hold.
    if (fault_.empty()) fault_ = rules_.check(session.engine, *ledger_);
    // A broken rule ends the play here, inside whatever is running frames.
    if (!fault_.empty()) session.app.quit();
}

bool MonkeyPlay::adOnScreen(const Session& session) const {
    return session.ads && session.ads->screen().fullScreen != platform::SimulatedAdScreen::FullScreen::None;
}

void MonkeyPlay::answerAd(Session& session, int format, int outcome) {
    if (!session.ads) return;
    session.ads->answer(static_cast<AdFormat>(format), static_cast<AdOutcome>(outcome));
    // Waiting here lets the answer take effect before the next input looks at the screen.
    session.ads->waitQuiet(adQuietLimit);
}

void MonkeyPlay::touch(Session& session, float x, float y, const engine::ScreenMapping& mapping) {
    using Part = platform::AdOverlay::Part;
    // Without an ad network no overlay can be in the way, so the point belongs to the game.
    const Part part =
        session.ads ? session.ads->screen().overlay().partAt(x, y) : platform::AdOverlay::Part::Game;
    if (part == Part::Game) {
        // The input takes window pixels and the loop maps them back to the picture, so the logical
        // point is turned round first.
        const engine::Vec2 window = mapping.logicalToWindow({x, y});
        session.input.tap({window.x, window.y});
    } else if (const auto answer = platform::answerForTap(part)) {
        // A part of the ad that has no answer swallows the tap: nothing reaches the game.
        answerAd(session, static_cast<int>(answer->format), static_cast<int>(answer->outcome));
    }
}

void MonkeyPlay::pressSomething(Session& session, std::uint32_t pick) {
    // Between two frames the screen stays as it is: the presses in between share one look at it.
    if (pressablesFrame_ != session.engine.frame() || pressablesStart_ != starts_) {
        // The list is rebuilt for a new frame or a new start; the start is part of the key because
        // two starts can reach the same frame number.
        std::vector<engine::GameObject*> all;
        for (const auto& root : session.engine.roots())
            pressables(*root, all);
        pressables_.assign(all.begin(), all.end());
        pressablesFrame_ = session.engine.frame();
        pressablesStart_ = starts_;
    }
    // Cleared first, so that a press with no target is not reported under the previous one's path.
    pressed_.clear();
    if (pressables_.empty()) return;
    // With 5 objects a pick of 17 takes index 2. The chosen one may have gone since the list was
    // made, hence the null test.
    engine::GameObject* chosen = pressables_[pick % pressables_.size()].get();
    if (!chosen) return;
    engine::GameObject& target = *chosen;
    pressed_ = target.path();
    const engine::ScreenMapping mapping = mappingOf(session);
    const engine::Vec2 at = mapping.worldToLogical(Finger::aimAt(target));
    // A target whose aim point lies off the picture is named in the report but gets no tap.
    if (engine::ScreenMapping::onPicture(at)) touch(session, at.x, at.y, mapping);
}

void MonkeyPlay::send(Session& session, const MonkeyInput& in) {
    switch (in.kind) {
    case Kind::Tap:
        touch(session, in.x, in.y, mappingOf(session));
        break;
    case Kind::Press:
        pressSomething(session, in.pick);
        break;
    case Kind::Back:
        // The input gives it to a full-screen ad up as the frame begins (a video closes before its
        // end), else it reaches the game.
        session.input.pressBack();
        break;
    case Kind::Focus:
        // The loop notices a pause only when notePause is called. The first call fires the pause
        // hook; the second records the return, so that another focus input before the next frame
        // fires it again.
        session.app.setPaused(true);
        session.loop.notePause();
        session.app.setPaused(false);
        session.loop.notePause();
        break;
    case Kind::Frames:
        break;
    case Kind::Ad:
        answerAd(session, static_cast<int>(in.adFormat), static_cast<int>(in.adOutcome));
        break;
    case Kind::Dip:
    case Kind::Reset:
        // Only when a level waits for a dip, and never under an ad on screen: the built-in player
        // taps the game itself, and would tap through the ad.
        if (adOnScreen(session) || !BuiltInPlayer::readyForDip()) break;
        {
            BuiltInPlayer player(session);
            // The deadline is in game time: begun at 42 s, the dip or reset has until 52 s.
            const double deadline = session.engine.time() + dipSeconds;
            // Only one that reports success is counted, and dips and resets share the count.
            if (in.kind == Kind::Dip ? player.dipRight(deadline) : player.reset(deadline)) ++dips_;
        }
        break;
    case Kind::Restart:
        break;
    }
}

std::string MonkeyPlay::describe(const MonkeyInput& in) const {
    std::ostringstream out;
    out << step_ << ": " << MonkeyInput::nameOf(in.kind);
    switch (in.kind) {
    case Kind::Tap:
        out << " at " << in.x << ", " << in.y;
        break;
    case Kind::Press:
        out << " " << (pressed_.empty() ? std::string("(nothing to press)") : pressed_);
        break;
    case Kind::Ad:
        out << " " << platform::nameOf(in.adFormat) << " " << platform::nameOf(in.adOutcome);
        break;
    case Kind::Frames:
        break;
    default:
        break;
    }
    // Inputs that run no frames get no suffix, so a line without one shares its frame with the
    // next input.
    if (in.frames > 0) out << ", " << in.frames << (in.frames == 1 ? " frame" : " frames");
    return out.str();
}

std::string MonkeyPlay::report() const {
    std::ostringstream out;
    if (!fault_.empty()) {
        out << "monkey: seed " << seed_ << ": broken at step " << step_ << " of " << inputs_ << " (frame "
            << frames_ << ", start " << starts_ << "): " << fault_ << "\n";
        out << "monkey: the last inputs:\n";
        for (const std::string& line : recent_)
            out << "  " << line << "\n";
        out << "monkey: play it again with --monkey " << inputs_ << " --seed " << seed_ << "\n";
        return out.str();
    }
    // The ledger is missing if play was never called; its figures then read as 0.
    const std::int64_t earned = ledger_ ? ledger_->earned() : 0, paid = ledger_ ? ledger_->paid() : 0;
    out << "monkey: seed " << seed_ << ": " << step_ << " inputs, " << frames_ << " frames, " << starts_
        << " starts (" << quitsByGame_ << " quits by the game, " << restarts_ << " restarts); level "
        << firstLevel_ << " to " << rules_.highestLevel() << "; " << dips_
        << " dips and resets by the built-in player; " << earned << " diamonds earned ("
        << (ledger_ ? ledger_->continues() : 0) << " continues, " << (ledger_ ? ledger_->videos() : 0)
        << " videos), " << paid << " paid (" << (ledger_ ? ledger_->skips() : 0)
        << " skips); every rule held\n";
    return out.str();
}
