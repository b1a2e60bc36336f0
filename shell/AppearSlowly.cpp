/*
 * Waits, then fades a picture in by adding up frame times. OnEnable looks up the drawing component
 * and the optional button, and schedules StartLerping. That only raises isLerping; from then on
 * Update moves the colour through DoLerp, until the end of the fade lowers the flag and releases
 * the button.
 */
#include "shell/AppearSlowly.h"

#include "engine/Engine.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"

#include <algorithm>

namespace {
constexpr float delayBeforeFade = 0.5f;
constexpr engine::Color transparentWhite{1, 1, 1, 0};
constexpr engine::Color opaqueWhite{1, 1, 1, 1};
} // namespace

void AppearSlowly::Describe(engine::ClassBuilder<AppearSlowly>& c) {
    c.field("duration", &AppearSlowly::duration)
        .field("hasBttn", &AppearSlowly::hasBttn)
        .field("isUiImage", &AppearSlowly::isUiImage)
        .op("StartLerping", &AppearSlowly::StartLerping);
}

void AppearSlowly::OnEnable() {
    if (hasBttn) {
        myBttn = gameObject()->GetComponent<engine::Button>();
        if (myBttn) myBttn->interactable = false;
    }
    if (isUiImage)
        myImg = gameObject()->GetComponent<engine::Image>();
    else
        mySp = gameObject()->GetComponent<engine::SpriteRenderer>();
    Invoke("StartLerping", delayBeforeFade);
}

void AppearSlowly::Update() {
    DoLerp();
}

void AppearSlowly::StartLerping() {
    isLerping = true;
}

void AppearSlowly::DoLerp() {
    if (!isLerping) return;
    t += engine::engine().deltaTime();
    // With duration 2 and t at 0.5, u is 0.25. The clamp holds u at 1 when the last frame
    // overshoots, and a duration of 0 gives full opacity at once instead of a division by zero.
    const float u = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    const engine::Color colour = engine::lerp(transparentWhite, opaqueWhite, u);
    if (isUiImage) {
        if (myImg) myImg->color = colour;
    } else if (mySp) {
        mySp->color = colour;
    }
    // The frame that passes the end has already applied full opacity.
    if (t > duration) {
        // Back to zero, so the next enable fades from the beginning.
        t = 0;
        isLerping = false;
        if (hasBttn && myBttn) myBttn->interactable = true;
    }
}
