// Every scene file of the game parses with the game's classes: the build list, each scene it
// names, and any other scene file in scenes/. A misspelt component, field or operation, a path
// that leads nowhere or an asset that is not in assets/ fails here, not when a player gets there.
//
// Assets are looked up by their path under assets/ without the extension ("ui/play" for
// assets/ui/play.png). Pictures and sounds are not decoded: a name stands for the file, which is
// all a scene file's reference needs. Animation files (assets/animations/*.json) are parsed for
// real, and every event of an animation that a scene plays must reach an operation of some
// component on the animator's object.

#include "app/program/GameComponents.h"
#include "engine/AnimationFile.h"
#include "engine/ClassInfo.h"
#include "engine/MemoryAssetSource.h"
#include "engine/SceneFile.h"
#include "engine/components/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path sourceDir = TINCT_SOURCE_DIR;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The animation files under assets/animations/, with their asset names.
std::vector<std::pair<std::string, fs::path>> animationFiles() {
    std::vector<std::pair<std::string, fs::path>> out;
    const fs::path root = sourceDir / "assets";
    if (!fs::exists(root / "animations")) return out;
    for (auto& entry : fs::recursive_directory_iterator(root / "animations"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.emplace_back(fs::relative(entry.path(), root).replace_extension().generic_string(),
                             entry.path());
    return out;
}

// Names for every picture and sound file under assets/, and the animations that parse (the
// others are reported by EveryAnimationFileParses).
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
        for (const auto& [name, file] : animationFiles())
            a.addAnimationText(name, readText(file));
        return a;
    }();
    return assets;
}

void forEachObject(const engine::GameObject& obj,
                   const std::function<void(const engine::GameObject&)>& visit) {
    visit(obj);
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        forEachObject(*obj.child(i), visit);
}

// The events of the object's animator that no component of the object answers, one line each.
std::vector<std::string> deafEvents(const engine::GameObject& obj) {
    std::vector<std::string> out;
    const auto* animator = obj.GetComponent<engine::Animator>();
    if (!animator || !animator->controller) return out;
    for (const auto& state : animator->controller->states)
        for (const auto& event : state.events) {
            bool heard = false;
            for (const auto& c : obj.components()) {
                const engine::OpInfo* op = c->klass() ? c->klass()->findOp(event.op) : nullptr;
                heard = heard || (op && op->arg == engine::ArgKind::None); // events pass no argument
            }
            if (!heard)
                out.push_back("'" + obj.path() + "' plays '" + animator->controller->name +
                              "', whose state '" + state.name + "' calls '" + event.op +
                              "': no component of the object has that operation (taking no argument)");
        }
    return out;
}

class SceneFilesInTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGameComponents(engine::classes()); }
    const fs::path scenes = sourceDir / "scenes";
};

TEST_F(SceneFilesInTree, EveryAnimationFileParses) {
    for (const auto& [name, file] : animationFiles()) {
        const auto result = engine::parseAnimationController(file.string(), readText(file));
        EXPECT_TRUE(result.controller) << result.error;
    }
}

TEST_F(SceneFilesInTree, EveryAnimationEventReachesAnOperationOfItsObject) {
    for (auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
        auto result = engine::loadSceneFile(entry.path(), treeAssets());
        if (!result.scene) continue; // EverySceneFileParses reports it
        std::vector<std::string> faults;
        auto check = [&](const engine::GameObject& o) {
            for (auto& f : deafEvents(o))
                faults.push_back(f);
        };
        for (const auto& r : result.scene->roots)
            forEachObject(*r, check);
        for (const auto& t : result.scene->templates)
            forEachObject(*t, check);
        for (const auto& f : faults)
            ADD_FAILURE() << entry.path().string() << ": " << f;
    }
}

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
