/*
 * Stores the integer 1 under "Accepted" when AcceptConsent runs; without a preference store
 * nothing is recorded.
 */
#include "shell/ConsentAccept.h"

#include "platform/PreferenceStore.h"
#include "platform/Services.h"

void ConsentAccept::Describe(engine::ClassBuilder<ConsentAccept>& c) {
    c.op("AcceptConsent", &ConsentAccept::AcceptConsent);
}

void ConsentAccept::AcceptConsent() {
    if (auto* prefs = platform::services().prefs) prefs->setInt("Accepted", 1);
}
