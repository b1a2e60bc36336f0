#include "app/web/FrameLog.h"

#include "app/play/BuiltInPlayer.h"
#include "app/play/GameLoop.h"
#include "app/play/LevelState.h"

#include <emscripten.h>

#include <utility>

namespace {

// Entries kept while nobody takes them: a benchmark takes them a few times a second.
constexpr std::size_t mostEntries = 100000;

} // namespace

FrameLog::FrameLog(GameLoop& loop, engine::Input& input, engine::Renderer& renderer)
    : input_(input, *this), renderer_(renderer, *this) {
    loop.setInput(&input_);
    loop.setRenderer(&renderer_);
}

nlohmann::json FrameLog::take() {
    recording_ = true;
    return std::exchange(entries_, nlohmann::json::array());
}

void FrameLog::TimedInput::beginFrame() {
    // A turn that catches up steps the game twice before it draws: the step before ends here.
    if (log_.stepOpen_) log_.endStep(emscripten_get_now(), 0);
    log_.began_ = emscripten_get_now();
    log_.stepOpen_ = log_.recording_;
    inner_.beginFrame();
}

void FrameLog::TimedRenderer::drawList(engine::DrawList frame) {
    if (!log_.stepOpen_) {
        inner_.drawList(std::move(frame));
        return;
    }
    const double handed = emscripten_get_now();
    inner_.drawList(std::move(frame));
    log_.endStep(handed, emscripten_get_now() - handed);
}

void FrameLog::endStep(double ended, double drawMs) {
    stepOpen_ = false;
    if (entries_.size() >= mostEntries) return;
    entries_.push_back({ended - began_, drawMs, BuiltInPlayer::readyForDip(), LevelState::read().has_value(),
                        BuiltInPlayer::levelCompleteShown()});
}
