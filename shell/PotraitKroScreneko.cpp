/*
 * Applies the consent, sleep, frame rate and camera settings in one pass through OnEnable. The
 * consent part needs only the preference store and comes first, so it is done even when there is
 * no application port. The rest stops early when the port or a usable screen size is absent.
 */
#include "shell/PotraitKroScreneko.h"

#include "ads/AspectRatio.h"
#include "engine/Engine.h"
#include "engine/components/Camera.h"
#include "engine/ports/Application.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace {
constexpr int framesPerSecond = 60;
} // namespace

void PotraitKroScreneko::Describe(engine::ClassBuilder<PotraitKroScreneko>& c) {
    c.field("isConsent", &PotraitKroScreneko::isConsent)
        .field("consentObj", &PotraitKroScreneko::consentObj)
        .field("consentNext", &PotraitKroScreneko::consentNext)
        .field("sleepTime_On", &PotraitKroScreneko::sleepTime_On);
}

void PotraitKroScreneko::OnEnable() {
    if (isConsent) {
        // Without a store nothing was ever accepted, so the panel asks again.
        auto* prefs = platform::services().prefs;
        // A key that was never set reads as 0, so a first launch takes the asking branch, which
        // leaves consentNext as the scene set it.
        if (prefs && prefs->getInt("Accepted") != 0) {
            if (consentObj) consentObj->SetActive(false);
            if (consentNext) consentNext->SetActive(true);
        } else if (consentObj) {
            consentObj->SetActive(true);
        }
    }

    auto* app = engine::engine().ports().app;
    if (!app) return;
    app->setSleepTimeout(sleepTime_On ? engine::SleepTimeout::NeverSleep
                                      : engine::SleepTimeout::SystemSetting);
    app->setTargetFrameRate(framesPerSecond);

    const engine::ScreenSize screen = app->screenSize();
    if (screen.width <= 0 || screen.height <= 0) return; // no screen to take an aspect from
    const engine::Vec2 ratio = AspectRatio::GetAspectRatio(screen.width, screen.height);
    // Only the quotient matters to the camera: a ratio of 9 by 16 gives an aspect of 0.5625.
    if (auto* camera = engine::Camera::main()) camera->aspect = ratio.x / ratio.y;
}
