/*
 * Stores the consent before it touches the ads, and does either only when a preference store
 * exists; without a live ad object the consent is still stored.
 */
#include "shell/ConsentAccept.h"

#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

void ConsentAccept::Describe(engine::ClassBuilder<ConsentAccept>& c) {
    c.op("AcceptConsent", &ConsentAccept::AcceptConsent);
}

void ConsentAccept::AcceptConsent() {
    auto* prefs = platform::services().prefs;
    if (!prefs) return; // nothing stored, so nothing agreed to: the ads stay off
    prefs->setInt("Accepted", 1);
    if (GoogleMobileAdsDemoScript::adMob.live()) GoogleMobileAdsDemoScript::adMob->StartAds();
}
