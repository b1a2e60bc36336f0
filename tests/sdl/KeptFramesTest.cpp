// A window's renderer keeps its picture while frames look the same: a frame that looks as the
// last shown one is neither drawn nor presented, any change of a drawn thing is, and nothing a
// player would see is lost: frame for frame, the kept picture is the one a renderer that draws
// every frame shows, on the real menu (its dots change colour now and then) and a real level.

#include "GameScene.h"
#include "Pictures.h"

#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/SpriteRenderer.h"
#include "platform/AdOverlay.h"
#include "platform/sdl/SdlOffscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawtest {
namespace {

const engine::Rgba8 white{255, 255, 255, 255};

class KeptFrames : public ::testing::Test {
protected:
    KeptFrames() {
        assets.addSprite("white",
                         engine::Sprite::create(std::make_shared<engine::Texture>(
                                                    100, 100, std::vector<engine::Rgba8>(100 * 100, white)),
                                                {0, 0, 100, 100}, {0.5f, 0.5f}, 100));
        engine.setAssets(&assets);
        EXPECT_EQ(engine.addScene("T", R"({"objects": [
          {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
          {"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "white"}]}]})"),
                  "");
        EXPECT_EQ(engine.loadSceneNow("T"), "");
        engine.step();
        picture.renderer()->keepUnchangedFrames(true);
    }
    // Draws the frame as it is now; whether it was presented.
    bool draw() {
        EXPECT_TRUE(picture.ok()) << picture.error();
        const std::uint64_t before = picture.renderer()->presented();
        picture.draw(engine::DrawList::build(engine));
        EXPECT_EQ(picture.renderer()->presentedLast(), picture.renderer()->presented() > before);
        return picture.renderer()->presentedLast();
    }

    engine::Engine engine;
    engine::MemoryAssetSource assets;
    platform::SdlOffscreen picture{108, 192};
};

TEST_F(KeptFrames, SameFrameIsKeptAndAChangeIsDrawn) {
    EXPECT_TRUE(draw()) << "the first frame";
    EXPECT_EQ(picture.pixel(54, 96), white);
    engine.step();
    EXPECT_FALSE(draw()) << "the same frame again";
    EXPECT_EQ(picture.pixel(54, 96), white) << "the kept picture is still there";

    engine::GameObject* s = engine.find("S");
    s->setLocalPosition({3, 0, 0});
    EXPECT_TRUE(draw()) << "moved";
    EXPECT_NE(picture.pixel(54, 96), white);
    EXPECT_EQ(picture.pixel(54 + 30, 96), white);
    EXPECT_FALSE(draw());

    s->GetComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 1};
    EXPECT_TRUE(draw()) << "tinted";
    EXPECT_EQ(picture.pixel(54 + 30, 96), (engine::Rgba8{255, 0, 0, 255}));

    picture.renderer()->redrawNext();
    EXPECT_TRUE(draw()) << "the shown picture was lost";
    EXPECT_FALSE(draw());

    platform::AdOverlay banner;
    banner.bannerShown = true;
    banner.bannerWidthDp = 320;
    banner.bannerHeightDp = 50;
    picture.renderer()->setAdOverlay(banner);
    EXPECT_TRUE(draw()) << "an ad over the game";
    EXPECT_FALSE(draw());
    picture.renderer()->setAdOverlay({});
    EXPECT_TRUE(draw()) << "the ad gone";
}

TEST_F(KeptFrames, RendererThatKeepsNothingDrawsEveryFrame) {
    picture.renderer()->keepUnchangedFrames(false);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(draw()) << k;
}

// Both pictures drawn at the end of every frame of the game, compared frame for frame.
struct TwoPictures {
    platform::SdlOffscreen kept{270, 480}, drawn{270, 480};
    std::vector<engine::Rgba8> last;
    std::uint64_t frames = 0;
    int changes = 0;
    std::string fault;

    explicit TwoPictures(GameScene& game) {
        kept.renderer()->keepUnchangedFrames(true);
        game.loop.onFrameEnd([this, &game] {
            if (!fault.empty()) return;
            const engine::DrawList frame = engine::DrawList::build(game.engine);
            kept.draw(frame);
            drawn.draw(frame);
            std::vector<engine::Rgba8> now = drawn.pixels();
            const Difference d = difference(now, kept.pixels());
            if (d.count > 0)
                fault = "frame " + std::to_string(frames) + ": the kept picture differs first at (" +
                        std::to_string(d.first % 270) + ", " + std::to_string(d.first / 270) + ")";
            if (!last.empty() && difference(last, now).count > 0) ++changes;
            last = std::move(now);
            ++frames;
        });
    }
};

TEST(KeptPicture, MenuIsFrameForFrameWhatDrawingEveryFrameShowsAndItsStillFramesAreKept) {
    GameScene game(1, "MainMenu");
    game.wait(2); // past the menu's entrance
    TwoPictures pictures(game);
    ASSERT_TRUE(pictures.kept.ok() && pictures.drawn.ok()) << pictures.kept.error();
    game.wait(1.5);
    EXPECT_EQ(pictures.fault, "");
    const std::uint64_t presented = pictures.kept.renderer()->presented();
    // The dots changed colour now and then and the menu stood still in between: both were seen.
    EXPECT_GE(pictures.changes, 5) << "the dots change colour";
    EXPECT_GE(presented, static_cast<std::uint64_t>(pictures.changes)) << "every change was presented";
    EXPECT_LT(presented, pictures.frames / 2) << "frames that looked the same were kept";
}

TEST(KeptPicture, LevelIsFrameForFrameWhatDrawingEveryFrameShowsThroughADip) {
    GameScene game(3, "GamePlay");
    ASSERT_TRUE(game.ready);
    TwoPictures pictures(game);
    ASSERT_TRUE(pictures.kept.ok() && pictures.drawn.ok()) << pictures.kept.error();
    // A right dip paints a masked layer: the shape's texture takes new pixels.
    ASSERT_TRUE(game.player.dipRight(game.deadline()));
    game.wait(0.5);
    EXPECT_EQ(pictures.fault, "");
    EXPECT_GE(pictures.changes, 10);
}

} // namespace
} // namespace drawtest
