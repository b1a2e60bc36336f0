#pragma once
// The main menu's settings panel: opened by the settings button, closed by its Done button. It
// holds two switches side by side: sound, whose control runs the menu's own sound toggle
// (UI_Manager::SoundOnOff on the menu's sound button, so both show the one in-memory switch), and
// colour-blind mode, kept in the settings store (PlayerSettings). Each switch shows its state by
// its picture, looked up every frame, so it is right however the state was changed.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>

namespace engine {
class Image;
}

class SettingsPanel : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SettingsPanel>& c);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> soundSwitch;
    engine::Ref<engine::Image> colorBlindSwitch;
    std::shared_ptr<engine::Sprite> switchOn;
    std::shared_ptr<engine::Sprite> switchOff;

    void Start() override;
    void Update() override;

    void OpenSettings();
    void CloseSettings();
    void ToggleColorBlindMode();

    bool shows() const;

private:
    void show(const engine::Ref<engine::Image>& control, bool on);
};
