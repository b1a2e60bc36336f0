/*
 * Draws the engine's current draw list off screen and saves it as a PNG, handing back the first
 * error text.
 */
#include "app/driver/Screenshot.h"

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlOffscreen.h"

#include <system_error>

std::string writeScreenshot(const engine::Engine& engine, const std::filesystem::path& file,
                            const platform::AdOverlay& ads, bool grey, bool pausedVeil) {
    platform::SdlOffscreen picture;
    if (!picture.ok()) return picture.error();
    // Overlay and veil are set before draw; grey comes after it, as it changes finished pixels.
    picture.renderer()->setAdOverlay(ads);
    picture.renderer()->setPausedVeil(pausedVeil);
    picture.draw(engine::DrawList::build(engine));
    if (grey) picture.makeGrey();
    if (file.has_parent_path()) {
        std::error_code ec;
        // With ec nothing is thrown; savePng's result decides.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!picture.savePng(file)) return picture.error();
    return {};
}
