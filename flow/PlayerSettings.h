#pragma once
// The player's settings, kept in the settings store beside the progress (platform::Services::settings):
//   "ColorBlindMode"  1 when every colour also shows its symbol; off (absent or 0) by default
//   "HandHintShown"   1 once the level-1 hand has walked the player through a first dip
//   "MaskHintShown"   1 once the mask card has been tapped away
// Without a settings store nothing is remembered: the mode reads off and no hint is offered, since
// one could not be kept from coming back.

#include <string>

class PlayerSettings {
public:
    static constexpr const char* colorBlindModeKey = "ColorBlindMode";
    static constexpr const char* handHintKey = "HandHintShown";
    static constexpr const char* maskHintKey = "MaskHintShown";

    static bool colorBlindMode();
    static void setColorBlindMode(bool on);

    // A hint is offered only when a store can remember it and it has not been seen yet.
    static bool hintWanted(const char* key);
    static void markHintShown(const char* key);
};
