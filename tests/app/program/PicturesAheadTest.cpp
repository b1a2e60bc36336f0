// The game's pictures are decoded ahead of need and once: each later scene's own while the first
// one runs, so pressing play decodes nothing; of the sixteen masks only the level's
// three, picked as the level starts; a picture whose data is damaged says so and the level is
// played all the same.

#include "support/RunTinct.h"

#include "app/program/GameComponents.h"
#include "app/program/GameStatics.h"
#include "app/program/ScenesAhead.h"
#include "core/LevelGenerator.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path source = TINCT_SOURCE_DIR;

std::string numbered(const std::string& folder, int id) {
    return folder + "/mask" + (id < 10 ? "0" : "") + std::to_string(id);
}

class PicturesAhead : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatics::reset();
        registerGameComponents(engine::classes());
        platform::services() = platform::Services{};
        platform::services().prefs = prefs.get();
        prefs->setInt("Level", 12); // three masks
        prefs->setInt("Accepted", 1);
        engine.random().seed(3);
        std::string error;
        auto buildList = engine::readBuildList(source / "scenes", error);
        ASSERT_FALSE(buildList.empty()) << error;
        engine.setAssets(&assets);
        engine.setSceneFolder(source / "scenes", buildList);
    }
    void TearDown() override {
        platform::services() = platform::Services{};
        GameStatics::reset();
    }
    bool decoded(const std::string& name) {
        auto sprite = assets.sprite(name);
        EXPECT_TRUE(sprite) << name;
        return sprite && sprite->texture->prepared();
    }
    // The mask ids whose stencil or frame mask has been decoded.
    std::vector<int> decodedMasks() {
        std::vector<int> ids;
        for (int id = 0; id < 16; ++id)
            if (decoded(numbered("masks", id)) || decoded(numbered("frames", id))) ids.push_back(id);
        return ids;
    }

    std::unique_ptr<platform::SqlitePreferenceStore> prefs = platform::SqlitePreferenceStore::openInMemory();
    platform::FolderAssetSource assets{source / "assets"};
    engine::Engine engine; // after the assets: its preparer's thread ends before they go
};

TEST_F(PicturesAhead, TheGamePlaySceneIsDecodedAheadAndOfItsMasksOnlyTheLevels) {
    ASSERT_EQ(engine.prepareAhead("GamePlay"), "");
    engine.preparer().waitIdle();
    for (const char* name : {"shapes/layer", "shapes/outline", "ui/panel", "ui/bucket_front", "ui/ring"})
        EXPECT_TRUE(decoded(name)) << name << " is decoded before the scene loads";
    EXPECT_EQ(decodedMasks(), std::vector<int>{}) << "no mask is decoded before a level picks it";
    const std::size_t madeAhead = engine.preparer().made();
    EXPECT_GT(madeAhead, 10u);

    ASSERT_EQ(engine.loadSceneNow("GamePlay"), "");
    engine.preparer().waitIdle();
    auto* generator = engine.findAll<LevelGenerator>().front();
    std::vector<int> picked = generator->NumberOFMaskIdlist;
    std::sort(picked.begin(), picked.end());
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(decodedMasks(), picked) << "the level's masks are decoded as it starts";
    for (int id : picked) {
        EXPECT_TRUE(decoded(numbered("masks", id))) << id;
        EXPECT_TRUE(decoded(numbered("frames", id))) << id;
        EXPECT_TRUE(decoded(numbered("icons", id))) << id;
    }

    // The level paints its reference (three masked layers) and goes on: still only its masks.
    for (int k = 0; k < 120; ++k)
        engine.step();
    ASSERT_EQ(generator->Ref_MaskList_One->size(), 4u) << "the recipe was painted";
    EXPECT_EQ(decodedMasks(), picked);
}

TEST_F(PicturesAhead, AfterTheFirstScenesFirstFrameTheOthersAreMadeReadyOneAFrame) {
    ASSERT_EQ(engine.loadSceneNow(engine.buildList().front()), "");
    ScenesAhead ahead(engine);
    auto frame = [&] {
        engine.step();
        ahead.afterFrame();
        engine.preparer().waitIdle();
    };
    frame();
    EXPECT_FALSE(decoded("ui/logo")) << "the first scene's first frame is its own";
    frame();
    EXPECT_TRUE(decoded("ui/logo")) << "the menu's pictures, on the second frame";
    EXPECT_FALSE(decoded("ui/bucket_front")) << "one scene a frame";
    frame();
    EXPECT_TRUE(decoded("ui/bucket_front")) << "the game-play scene's, on the third";
    EXPECT_EQ(decodedMasks(), std::vector<int>{});
    EXPECT_EQ(engine.activeSceneName(), engine.buildList().front()) << "nothing was loaded";
}

// Damaged pictures pass the start-up check (their headers and ends are whole): the game says
// which file it could not decode, shows it transparent, and plays on. Every stencil is damaged,
// so the second level's cut reads one.
TEST(PictureDamaged, TheGameSaysWhichAndPlaysOn) {
    test::TempFolder scratch;
    const fs::path content = scratch.path() / "game";
    fs::create_directories(content);
    fs::copy(source / "scenes", content / "scenes", fs::copy_options::recursive);
    fs::copy(source / "assets", content / "assets", fs::copy_options::recursive);
    for (int id = 0; id < 16; ++id) {
        const fs::path damaged = content / "assets" / (numbered("masks", id) + ".png");
        std::string bytes;
        {
            std::ifstream in(damaged, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto idat = bytes.find("IDAT");
        ASSERT_NE(idat, std::string::npos) << damaged;
        for (std::size_t k = idat + 4; k < idat + 40; ++k)
            bytes[k] = 'Z';
        std::ofstream out(damaged, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const auto run =
        test::runTinct({"--headless", "--data-dir", (scratch.path() / "data").string(), "--scenes",
                        (content / "scenes").string(), "--seed", "4", "--autoplay", "2"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string said = "cannot decode " + (content / "assets" / "masks").string() + "/mask";
    EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("it shows transparent"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 2 solved"), std::string::npos) << run.output;
}

} // namespace
