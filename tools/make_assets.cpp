// Draws the game's pictures and synthesises its sounds into the assets folder, and its icons for
// the desktop into the icons folder:
//   make_assets [assets-folder [icons-folder]]    (default: the source tree's assets/ and
//                                                  packaging/icons/)
// The output depends on nothing but this code, so every run writes the same bytes.

#include "FeedArt.h"
#include "GreetingArt.h"
#include "HintArt.h"
#include "IconArt.h"
#include "MaskArt.h"
#include "SceneryArt.h"
#include "SoundArt.h"
#include "SymbolArt.h"
#include "UiArt.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const std::filesystem::path assets =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(TINCT_SOURCE_DIR) / "assets";
    const std::filesystem::path icons = argc > 2
                                            ? std::filesystem::path(argv[2])
                                            : std::filesystem::path(TINCT_SOURCE_DIR) / "packaging" / "icons";
    bool ok = MaskArt::write(assets);
    ok = UiArt::write(assets / "ui") && ok;
    ok = SceneryArt::write(assets / "ui") && ok;
    ok = GreetingArt::write(assets / "ui") && ok;
    ok = SoundArt::write(assets / "sounds") && ok;
    ok = FeedArt::write(assets / "feed") && ok;
    ok = SymbolArt::write(assets) && ok;
    ok = HintArt::write(assets / "ui") && ok;
    ok = IconArt::write(icons, TINCT_APP_ID) && ok;
    std::printf("make_assets: %s %s\n", ok ? "wrote" : "FAILED writing", assets.string().c_str());
    return ok ? 0 : 1;
}
