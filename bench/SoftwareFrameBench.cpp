// One frame of the real game drawn by SDL's software renderer into the logical 1080 x 1920
// picture, as screenshots are made: the game-play screen of a three-mask level with its recipe
// painted, and the same with the level-complete panel and the turning beam over it, against
// clearing the picture alone, timed alternately in one run. vs_clear is frame time over clear time.

#include "app/program/GameComponents.h"
#include "engine/ClassInfo.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "platform/Services.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

const std::filesystem::path sourceDir = TINCT_SOURCE_DIR;

void BM_SoftwareFrame(benchmark::State& state) {
    const bool panel = state.range(0) != 0;
    auto prefs = platform::SqlitePreferenceStore::openInMemory();
    platform::services() = platform::Services{};
    platform::services().prefs = prefs.get();
    prefs->setInt("Level", 12);
    registerGameComponents(engine::classes());
    platform::FolderAssetSource assets(sourceDir / "assets");
    {
        engine::Engine engine;
        engine.random().seed(7);
        std::string error;
        engine.setAssets(&assets);
        engine.setSceneFolder(sourceDir / "scenes", engine::readBuildList(sourceDir / "scenes", error));
        if (!engine.loadSceneNow("GamePlay").empty()) {
            state.SkipWithError("no game-play scene");
            return;
        }
        for (int k = 0; k < 120; ++k)
            engine.step(); // the recipe, the dipper and the bucket in
        if (panel) {
            for (const char* path : {"LevelCompleteCanvas/LevelComplete", "RotatingBeam"})
                if (engine::GameObject* obj = engine.find(path)) obj->SetActive(true);
            for (int k = 0; k < 30; ++k)
                engine.step();
        }
        platform::SdlOffscreen picture;
        const engine::DrawList frame = engine::DrawList::build(engine);
        picture.draw(frame); // the first frame uploads every texture

        using clock = std::chrono::steady_clock;
        double frameTime = 0, clearTime = 0;
        for (auto _ : state) {
            const auto t0 = clock::now();
            picture.fill({0, 0, 0, 255});
            benchmark::DoNotOptimize(picture.pixel(0, 0));
            const auto t1 = clock::now();
            picture.draw(engine::DrawList::build(engine));
            benchmark::DoNotOptimize(picture.pixel(540, 960));
            const auto t2 = clock::now();
            clearTime += std::chrono::duration<double>(t1 - t0).count();
            const double drawn = std::chrono::duration<double>(t2 - t1).count();
            frameTime += drawn;
            state.SetIterationTime(drawn);
        }
        state.counters["items"] = static_cast<double>(frame.items().size());
        state.counters["vs_clear"] = clearTime > 0 ? frameTime / clearTime : 0;
    }
    platform::services() = platform::Services{};
}

BENCHMARK(BM_SoftwareFrame)->ArgName("panel")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
