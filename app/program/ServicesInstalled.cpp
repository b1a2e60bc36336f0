/*
 * Fills the global service table with pointers it does not own, after a reset so that no entry of
 * an earlier run stays, and empties it again on destruction.
 */
#include "app/program/ServicesInstalled.h"

#include "app/program/RunDevices.h"
#include "platform/Services.h"

ServicesInstalled::ServicesInstalled(RunDevices& devices, platform::PreferenceStore& prefs,
                                     platform::PreferenceStore& settings) {
    auto& s = platform::services();
    s = platform::Services{};
    s.prefs = &prefs;
    s.settings = &settings;
    s.analytics = &devices.analytics;
    s.android = &devices.android;
    s.http = &devices.downloads;
    s.ads = &devices.ads;
}

ServicesInstalled::~ServicesInstalled() {
    platform::services() = platform::Services{};
}
