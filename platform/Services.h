#pragma once
// The outside services that components call. The program (or a test) fills this in before the
// first scene loads; a service left null is simply absent (no ads, no analytics...).

namespace platform {

class PreferenceStore;
class Analytics;
class HttpClient;
class AdNetwork;
class AndroidBridge;

struct Services {
    PreferenceStore* prefs = nullptr;
    // The player's settings (colour-blind mode, the hints already seen): a store of their own, so
    // the progress store keeps exactly its keys. Null: no settings are kept and no hint is shown.
    PreferenceStore* settings = nullptr;
    Analytics* analytics = nullptr;
    HttpClient* http = nullptr;
    AdNetwork* ads = nullptr;
    AndroidBridge* android = nullptr;
};

Services& services();

} // namespace platform
