#pragma once
// For tests that run a real engine over the game itself: the game's own scenes and pictures, and
// a finger's tap where an object is drawn.

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Pointer.h"
#include "engine/SceneFile.h"
#include "engine/ScreenMapping.h"
#include "platform/assets/FolderAssetSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace test {

// The scenes of scenes/ by their build list, with the pictures and sounds of assets/ (kept in
// `assets`, which must outlive the engine's use of them).
inline void useGameContent(engine::Engine& engine, std::optional<platform::FolderAssetSource>& assets) {
    const std::filesystem::path source = TINCT_SOURCE_DIR;
    assets.emplace(source / "assets");
    engine.setAssets(&*assets);
    std::string error;
    auto buildList = engine::readBuildList(source / "scenes", error);
    EXPECT_EQ(error, "");
    engine.setSceneFolder(source / "scenes", std::move(buildList));
}

// A finger's tap on the middle of the object's box, for the next frame: whatever lies on top
// there takes it. Returns what that is (null: nothing, or the object has nothing to tap).
inline engine::GameObject* tapMiddleOf(engine::Engine& engine, engine::GameObject& target) {
    std::optional<engine::Quad> area;
    for (auto& c : target.components())
        if ((area = engine::DrawList::areaOf(*c))) break;
    EXPECT_TRUE(area) << target.path() << " has nothing to tap";
    if (!area) return nullptr;
    const engine::ScreenMapping mapping(engine::ScreenMapping::logicalWidth,
                                        engine::ScreenMapping::logicalHeight);
    return engine::Pointer::tap(engine, mapping.worldToLogical(area->centre())).object;
}

} // namespace test
