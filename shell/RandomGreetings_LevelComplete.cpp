#include "shell/RandomGreetings_LevelComplete.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/components/Image.h"

void RandomGreetings_LevelComplete::Describe(engine::ClassBuilder<RandomGreetings_LevelComplete>& c) {
    c.field("randomGreetingImages", &RandomGreetings_LevelComplete::randomGreetingImages);
}

void RandomGreetings_LevelComplete::Start() {
    myImage = gameObject()->GetComponent<engine::Image>();
    // With no pictures the image keeps the one the scene gave it. The pick is looks only, so it
    // comes from the effects' source and leaves the game's draws alone.
    if (myImage && !randomGreetingImages.empty()) {
        const int k =
            engine::engine().effectsRandom().range(0, static_cast<int>(randomGreetingImages.size()));
        myImage->sprite = randomGreetingImages[static_cast<std::size_t>(k)];
    }
    engine::log::info("ImagePassed");
}
