/*
 * Reads the switch anew on enabling and in each LateUpdate, so nothing has to tell the icon about
 * a change.
 */
#include "shell/SoundIcon.h"

#include "engine/GameObject.h"
#include "engine/components/Image.h"
#include "shell/AppController.h"

void SoundIcon::Describe(engine::ClassBuilder<SoundIcon>& c) {
    c.field("onSprite", &SoundIcon::onSprite).field("offSprite", &SoundIcon::offSprite);
}

void SoundIcon::OnEnable() {
    follow();
}

void SoundIcon::LateUpdate() {
    follow();
}

void SoundIcon::follow() {
    // An object without an Image is passed over.
    if (auto* image = gameObject()->GetComponent<engine::Image>())
        image->sprite = AppController::isSound ? onSprite : offSprite;
}
