/*
 * Start queues the scene change whether or not a preference store exists; only the flag write
 * needs one.
 */
#include "shell/splash.h"

#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

void splash::Describe(engine::ClassBuilder<splash>& c) {
    c.op("ToMainMenuScreen", &splash::ToMainMenuScreen);
}

void splash::Start() {
    if (auto* prefs = platform::services().prefs) prefs->setInt("IsFromGamePlay", 0);
    // This name must match the one registered in Describe.
    Invoke("ToMainMenuScreen", 0.1f);
}

void splash::ToMainMenuScreen() {
    engine::engine().LoadScene("MainMenu");
}
