// Animation files, whatever a file under assets/animations/ holds: the document, and then the
// controller played by an animator through frames short and long, with its parameters switched
// back and forth, so that every track is sampled and every event and transition can fire.

#include "FuzzTarget.h"
#include "base/Log.h"
#include "engine/AnimationFile.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/SceneFile.h"
#include "engine/components/Animator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

const char* const playground = R"({
  "objects": [{"name": "Holder"}],
  "templates": [{"name": "Blank", "components": [{"type": "Animator"}, {"type": "SpriteRenderer"},
    {"type": "Image"}, {"type": "Text"}]}]
})";

// Frame lengths in seconds, a long one among them to wrap a looping state many times at once.
constexpr double frameLengths[] = {1.0 / 60, 1.0 / 60, 0.25, 1.0 / 60, 30, 1.0 / 60, 1e-4, 1.0 / 60};

void sampleEveryTrack(const engine::AnimationController& controller) {
    for (const auto& state : controller.states)
        for (const auto& track : state.tracks) {
            for (const auto& key : track.keys)
                for (float t : {key.time, std::nextafter(key.time, 0.0f), key.time * 0.5f})
                    for (float v : track.sample(t))
                        if (!std::isfinite(v)) std::abort(); // finite keys never sample to more
            (void)track.sample(-1);
            (void)track.sample(state.duration * 2);
        }
}

void play(const std::shared_ptr<engine::AnimationController>& controller) {
    static engine::Engine e;
    static engine::MemoryAssetSource assets;
    static const bool ready = [] {
        // An event no component answers is logged, not a fault: a line for each would drown the run.
        engine::log::setSink([](std::string_view) {});
        e.setAssets(&assets);
        if (std::string fault = e.addScene("Anim", playground); !fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::abort();
        }
        return true;
    }();
    (void)ready;
    if (!e.loadSceneNow("Anim").empty()) std::abort();
    engine::GameObject* obj = e.Instantiate(*e.prototype("Anim")->findTemplate("Blank"), e.find("Holder"));
    auto* animator = obj->GetComponent<engine::Animator>();
    animator->controller = controller;
    for (int frame = 0; frame < 48; ++frame) {
        e.setFrameSeconds(frameLengths[frame % std::size(frameLengths)]);
        for (const auto& state : controller->states)
            for (const auto& t : state.transitions) {
                if (t.condition == engine::TransitionCondition::Bool)
                    animator->SetBool(t.parameter, (frame / 3) % 2 == 0);
                if (t.condition == engine::TransitionCondition::Trigger && frame % 5 == 0)
                    animator->SetTrigger(t.parameter);
            }
        if (frame == 30) animator->setEnabled(false);
        if (frame == 33) animator->setEnabled(true);
        e.step();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto result = engine::parseAnimationController("fuzz.json", json);
    // A controller is read, or refused with a message that names the file.
    if (!result.controller) {
        if (!result.error.starts_with("fuzz.json")) std::abort();
        return 0;
    }
    sampleEveryTrack(*result.controller);
    play(result.controller);
    return 0;
}
