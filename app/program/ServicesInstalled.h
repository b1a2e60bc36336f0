#pragma once
// The service table pointed at a run's stores and devices while it is alive, and cleared when the
// run ends, before the devices it points at go.

namespace platform {
class PreferenceStore;
}
struct RunDevices;

class ServicesInstalled {
public:
    ServicesInstalled(RunDevices& devices, platform::PreferenceStore& prefs,
                      platform::PreferenceStore& settings);
    ~ServicesInstalled();
    ServicesInstalled(const ServicesInstalled&) = delete;
    ServicesInstalled& operator=(const ServicesInstalled&) = delete;
};
