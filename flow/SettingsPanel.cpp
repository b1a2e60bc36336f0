/*
 * Opens and closes the settings panel and, while it is open, redraws both switches every frame
 * from the values held in AppController and PlayerSettings, so a toggle only has to change the
 * value.
 */
#include "flow/SettingsPanel.h"

#include "engine/components/Image.h"
#include "flow/PlayerSettings.h"
#include "shell/AppController.h"

void SettingsPanel::Describe(engine::ClassBuilder<SettingsPanel>& c) {
    c.field("panel", &SettingsPanel::panel)
        .field("soundSwitch", &SettingsPanel::soundSwitch)
        .field("colorBlindSwitch", &SettingsPanel::colorBlindSwitch)
        .field("switchOn", &SettingsPanel::switchOn)
        .field("switchOff", &SettingsPanel::switchOff)
        .op("OpenSettings", &SettingsPanel::OpenSettings)
        .op("CloseSettings", &SettingsPanel::CloseSettings)
        .op("ToggleColorBlindMode", &SettingsPanel::ToggleColorBlindMode);
}

void SettingsPanel::Start() {
    if (panel) panel->SetActive(false);
}

void SettingsPanel::Update() {
    if (!shows()) return;
    show(soundSwitch, AppController::isSound);
    show(colorBlindSwitch, PlayerSettings::colorBlindMode());
}

void SettingsPanel::show(const engine::Ref<engine::Image>& control, bool on) {
    if (control) control->sprite = on ? switchOn : switchOff;
}

void SettingsPanel::OpenSettings() {
    if (!panel) return;
    panel->SetActive(true);
    Update(); // the switches are right in the panel's first frame
}

void SettingsPanel::CloseSettings() {
    if (panel) panel->SetActive(false);
}

// Touches no picture: the next Update reads the mode back. If the store is missing the write is
// dropped, and the switch goes on showing off.
void SettingsPanel::ToggleColorBlindMode() {
    PlayerSettings::setColorBlindMode(!PlayerSettings::colorBlindMode());
}

// live() comes first, so a destroyed panel counts as closed; so does one whose parent is inactive.
bool SettingsPanel::shows() const {
    return panel.live() && panel->activeInHierarchy();
}
