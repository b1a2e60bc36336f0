/*
 * Reads and writes each setting straight through the settings store and keeps no copy, so a change
 * shows at the next read; without a store, reads give false and writes do nothing.
 */
#include "flow/PlayerSettings.h"

#include "base/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace {

platform::PreferenceStore* store() {
    return platform::services().settings;
}

} // namespace

bool PlayerSettings::colorBlindMode() {
    platform::PreferenceStore* s = store();
    // Any nonzero number reads as on, though only 0 and 1 are written here.
    return s && s->getInt(colorBlindModeKey) != 0;
}

void PlayerSettings::setColorBlindMode(bool on) {
    platform::PreferenceStore* s = store();
    if (!s) {
        engine::log::info("settings: no settings store; colour-blind mode stays off");
        return;
    }
    s->setInt(colorBlindModeKey, on ? 1 : 0);
}

bool PlayerSettings::hintWanted(const char* key) {
    platform::PreferenceStore* s = store();
    return s && s->getInt(key) == 0;
}

void PlayerSettings::markHintShown(const char* key) {
    if (platform::PreferenceStore* s = store()) s->setInt(key, 1);
}
