// The colour-blind symbols of the game-play scene, as the game loads them: one for every colour of
// the palette, and any two of them differ in at least a fifth of the pixels either one covers, so
// a child tells them apart at a glance. A pixel is read as what it shows: nothing, the dark
// outline or the light shape.

#include "platform/assets/FolderAssetSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

enum class Shows { Nothing, Outline, Shape };

Shows shownBy(engine::Rgba8 p) {
    if (p.a < 128) return Shows::Nothing;
    return (p.r + p.g + p.b) / 3 >= 128 ? Shows::Shape : Shows::Outline;
}

// The first component of the type among the scene's objects, depth first.
const Json* componentOf(const Json& objects, const std::string& type) {
    for (const Json& obj : objects) {
        if (obj.contains("components"))
            for (const Json& c : obj["components"])
                if (c.value("type", "") == type) return &c;
        if (obj.contains("children"))
            if (const Json* found = componentOf(obj["children"], type)) return found;
    }
    return nullptr;
}

class ColourSymbolPictures : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(TINCT_SOURCE_DIR) + "/scenes/GamePlay.json");
        scene = Json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded());
    }
    Json scene;
    platform::FolderAssetSource assets{std::string(TINCT_SOURCE_DIR) + "/assets"};
};

TEST_F(ColourSymbolPictures, EveryPaletteColourHasASymbolOfItsOwn) {
    const Json* symbols = componentOf(scene["objects"], "ColourSymbols");
    const Json* generator = componentOf(scene["objects"], "LevelGenerator");
    ASSERT_TRUE(symbols && generator);
    const auto& names = (*symbols)["symbols"];
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names.size(), (*generator)["ballLayersColorList"].size());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << names;
}

TEST_F(ColourSymbolPictures, AnyTwoDifferInAtLeastAFifthOfTheirPixels) {
    const Json* symbols = componentOf(scene["objects"], "ColourSymbols");
    ASSERT_TRUE(symbols);
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (const Json& name : (*symbols)["symbols"]) {
        pictures.push_back(assets.sprite(name.get<std::string>()));
        ASSERT_TRUE(pictures.back()) << name;
        ASSERT_EQ(pictures.back()->texture->width(), pictures.front()->texture->width());
        ASSERT_EQ(pictures.back()->texture->height(), pictures.front()->texture->height());
    }
    const int w = pictures.front()->texture->width(), h = pictures.front()->texture->height();
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            int covered = 0, differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Shows sa = shownBy(pictures[a]->texture->getPixel(x, y));
                    const Shows sb = shownBy(pictures[b]->texture->getPixel(x, y));
                    if (sa == Shows::Nothing && sb == Shows::Nothing) continue;
                    ++covered;
                    differ += sa != sb;
                }
            ASSERT_GT(covered, 0);
            EXPECT_GE(5 * differ, covered) << pictures[a]->name << " and " << pictures[b]->name
                                           << " differ in " << differ << " of " << covered << " pixels";
        }
}

} // namespace
