// Scene files, whatever a modder or a damaged disk hands the game: the document, every object,
// component and setting, with the game's own component classes.

#include "FuzzTarget.h"
#include "app/program/GameComponents.h"
#include "engine/AnimationController.h"
#include "engine/ClassInfo.h"
#include "engine/SceneFile.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Serves every asset a file names, so the fuzzer's scenes get past the names to their settings,
// except names with "missing" in them, so the message for an asset that is not there is met too.
class AnyAssets : public engine::AssetSource {
public:
    AnyAssets() {
        auto texture = std::make_shared<engine::Texture>(1, 1);
        sprite_ = engine::Sprite::create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 100);
        clip_ = std::make_shared<engine::AudioClip>();
        animation_ = std::make_shared<engine::AnimationController>();
        engine::AnimationState idle;
        idle.name = "Idle";
        animation_->states.push_back(idle);
        animation_->defaultState = "Idle";
    }
    std::shared_ptr<engine::Sprite> sprite(const std::string& name) override {
        return served(name) ? sprite_ : nullptr;
    }
    std::shared_ptr<engine::AudioClip> clip(const std::string& name) override {
        return served(name) ? clip_ : nullptr;
    }
    std::shared_ptr<engine::AnimationController> animation(const std::string& name) override {
        return served(name) ? animation_ : nullptr;
    }

private:
    static bool served(const std::string& name) { return name.find("missing") == std::string::npos; }

    std::shared_ptr<engine::Sprite> sprite_;
    std::shared_ptr<engine::AudioClip> clip_;
    std::shared_ptr<engine::AnimationController> animation_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AnyAssets assets;
    static const bool registered = [] {
        registerGameComponents(engine::classes());
        return true;
    }();
    (void)registered;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto result = engine::parseScene("fuzz.json", "Fuzz", json, assets);
    // A scene is built, or refused with a message that names the file.
    if (result.scene ? !result.error.empty() : !result.error.starts_with("fuzz.json")) std::abort();
    return 0;
}
