// Every scene file of the game parses with the game's classes: the build list, each scene it
// names, and any other scene file in scenes/. A misspelt component, field or operation, a path
// that leads nowhere or an asset that is not in assets/ fails here, not when a player gets there.
//
// Assets are looked up by their path under assets/ without the extension ("ui/play" for
// assets/ui/play.png). They are not decoded: a name stands for the file, which is all a scene
// file's reference needs.

#include "engine/ClassInfo.h"
#include "engine/MemoryAssetSource.h"
#include "engine/SceneFile.h"
#include "shell/GameComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path sourceDir = TINCT_SOURCE_DIR;

// Names for every picture and sound file under assets/.
engine::MemoryAssetSource& treeAssets() {
    static engine::MemoryAssetSource assets = [] {
        const std::set<std::string> pictures = {".png", ".jpg", ".jpeg"};
        const std::set<std::string> sounds = {".wav", ".ogg", ".mp3"};
        engine::MemoryAssetSource a;
        const fs::path root = sourceDir / "assets";
        if (!fs::exists(root)) return a;
        for (auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
            if (pictures.contains(ext)) a.addBlankSprite(name, 1, 1);
            if (sounds.contains(ext)) a.addSilentClip(name);
        }
        return a;
    }();
    return assets;
}

class SceneFilesInTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { registerGameComponents(engine::classes()); }
    const fs::path scenes = sourceDir / "scenes";
};

TEST_F(SceneFilesInTree, EveryListedSceneExistsAndParses) {
    std::string error;
    const auto build = engine::readBuildList(scenes, error);
    ASSERT_FALSE(build.empty()) << error;
    for (const auto& name : build) {
        const fs::path file = scenes / (name + ".json");
        ASSERT_TRUE(fs::exists(file)) << "the build lists '" << name << "' but there is no " << file;
        auto result = engine::loadSceneFile(file, treeAssets());
        EXPECT_TRUE(result.scene) << result.error;
        if (result.scene) {
            EXPECT_EQ(result.scene->name, name);
        }
    }
}

TEST_F(SceneFilesInTree, EverySceneFileParses) {
    int files = 0;
    for (auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
        ++files;
        auto result = engine::loadSceneFile(entry.path(), treeAssets());
        EXPECT_TRUE(result.scene) << result.error;
    }
    EXPECT_GT(files, 0) << "no scene files in " << scenes;
}

} // namespace
