// Drawing faults a player saw, each checked where it showed: the player's shape passing under
// the reference card in every frame of a reset, the level-complete dim over the whole screen
// fading in and out, the notices' words inside their panels, the diamond skip saying what it does,
// the rope clear of the level title, and the consent's Accept label readable in both states.

#include "GameScene.h"
#include "Pictures.h"

#include "app/driver/StateDump.h"
#include "app/play/NameResolver.h"
#include "core/Controller.h"
#include "engine/ControlLook.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Text.h"
#include "flow/GameManager.h"
#include "flow/UI_Manager.h"
#include "shell/PanelDim.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace drawtest {
namespace {

// Tries the script names first (such as "skip-video"), then the running engine's own search, which
// takes the paths such as "Canvas/NoVideo" that the tests below also pass. The result can be null,
// so callers assert on it before use.
engine::GameObject* objectNamed(const std::string& name) {
    if (engine::GameObject* obj = NameResolver::resolve(name).object) return obj;
    return engine::Engine::current().find(name);
}

// A rectangle of the logical picture, in pixels from the top-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 past the end
    // The end is exclusive: a box from 10 to 20 holds column 10 and column 19 but not 20. A
    // default box is empty and holds no pixel.
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool within(const PixelBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

PixelBox boxOf(const engine::DrawList& frame, const engine::Quad& q) {
    // Starts inside out, beyond any real pixel, so that the first corner sets all four sides.
    PixelBox b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const engine::Vec2& c : q.corners) {
        const PixelPoint p = pixelOf(frame, c);
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Measures the area the component is given, not the item it draws. Without an area the expectation
// records the failure and the empty box lets the test carry on without reading a missing value.
PixelBox boxOf(const engine::DrawList& frame, engine::Component& c) {
    const auto area = engine::DrawList::areaOf(c);
    EXPECT_TRUE(area.has_value());
    return area ? boxOf(frame, *area) : PixelBox{};
}

// Uses a fresh offscreen renderer for each picture, so nothing of an earlier one can remain.
// Callers turn an index into a place with rows of 1080 pixels, so the default offscreen size must
// keep that width.
std::vector<engine::Rgba8> picture(const engine::DrawList& frame) {
    platform::SdlOffscreen shot;
    shot.draw(frame);
    return shot.pixels();
}

// The pixels that the texts at and below `obj` draw: those that change when the texts are hidden.
std::vector<std::pair<int, int>> textPixels(engine::Engine& engine, engine::GameObject& obj,
                                            std::vector<engine::Rgba8>* withText = nullptr,
                                            std::vector<engine::Rgba8>* withoutText = nullptr) {
    // Gathers the texts with an explicit stack instead of recursion. The order of the visit does
    // not matter, since they are all hidden and shown together.
    std::vector<engine::Text*> texts;
    std::vector<engine::GameObject*> todo{&obj};
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        if (auto* t = o->GetComponent<engine::Text>()) texts.push_back(t);
        for (std::size_t k = 0; k < o->childCount(); ++k)
            todo.push_back(o->child(k));
    }
    // The engine is not stepped between the two pictures, so animations stand still and the hidden
    // texts account for the difference.
    const auto with = picture(engine::DrawList::build(engine));
    for (auto* t : texts)
        t->setEnabled(false);
    const auto without = picture(engine::DrawList::build(engine));
    for (auto* t : texts)
        t->setEnabled(true);
    std::vector<std::pair<int, int>> out;
    // Pixels are stored row by row: index 2165 is 2 full rows of 1080 and 5 more, so it becomes
    // (5, 2).
    for (std::size_t k = 0; k < with.size(); ++k)
        if (!(with[k] == without[k]))
            out.emplace_back(static_cast<int>(k % 1080), static_cast<int>(k / 1080));
    if (withText) *withText = with;
    if (withoutText) *withoutText = without;
    return out;
}

// Every pixel of the object's words lies inside the box; some are drawn.
void expectWordsWithin(engine::Engine& engine, engine::GameObject& obj, const PixelBox& box,
                       const std::string& what) {
    const auto pixels = textPixels(engine, obj);
    // Without this floor, words that are not drawn at all would have no pixel outside the box and
    // would pass.
    EXPECT_GT(pixels.size(), 50u) << what << ": its words are drawn";
    std::size_t outside = 0;
    for (const auto& [x, y] : pixels)
        outside += !box.holds(x, y);
    EXPECT_EQ(outside, 0u) << what << ": " << outside << " pixels of its words outside [" << box.x0 << ", "
                           << box.y0 << ", " << box.x1 << ", " << box.y1 << ")";
}

TEST(ResetLayering, ThePlayersShapeStaysUnderTheCardAndTheHeadsUpBarInEveryFrame) {
    GameScene game(4);
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState start = game.level();
    ASSERT_TRUE(game.player.dip(start.recipe.at(0), game.deadline())) << game.player.failure();
    engine::GameObject* shape = start.manager->mainShape.get();
    engine::GameObject* card = start.manager->refImageTopObj.get();
    engine::GameObject* hud = start.manager->mainCanvas.get();
    ASSERT_TRUE(shape && card && hud);

    int frames = 0, crossings = 0;
    std::string fault;
    // Runs after each frame and keeps the first fault as text, to be checked once after the reset,
    // so one layering mistake does not report itself again for each later frame.
    game.session.afterFrame = [&] {
        ++frames;
        const engine::DrawList frame = engine::DrawList::build(game.engine);
        // Items come in drawing order, so a higher index is drawn later and on top. Comparing the
        // shape's last item with the first item of the card or the bar covers all pairs: with the
        // shape at 4 to 6 and the card from 9 on, 6 < 9 holds, while a shape item at 10 is a
        // fault. -1 means nothing was drawn, and then there is nothing to compare.
        std::ptrdiff_t lastShape = -1, firstAbove = -1;
        std::vector<engine::Rect> shapeBoxes, cardBoxes;
        for (std::size_t k = 0; k < frame.items().size(); ++k) {
            const engine::DrawItem& item = frame.items()[k];
            if (isUnder(item.object, shape)) {
                lastShape = static_cast<std::ptrdiff_t>(k);
                shapeBoxes.push_back(item.quad.bounds());
            }
            const bool onCard = isUnder(item.object, card);
            if (onCard) cardBoxes.push_back(item.quad.bounds());
            if ((onCard || isUnder(item.object, hud)) && firstAbove < 0)
                firstAbove = static_cast<std::ptrdiff_t>(k);
        }
        if (fault.empty() && lastShape >= 0 && firstAbove >= 0 && lastShape > firstAbove)
            fault = "frame " + std::to_string(frames) +
                    " of the reset: " + frame.items()[lastShape].object->path() + " is drawn over " +
                    frame.items()[firstAbove].object->path();
        // Notes whether any box of the shape overlaps any box of the card in this frame; boxes
        // that merely touch do not count. The order check would prove little if the two never met,
        // so the test later requires more than five such frames.
        bool crossing = false;
        for (const auto& s : shapeBoxes)
            for (const auto& c : cardBoxes)
                crossing |= s.x < c.x + c.w && c.x < s.x + s.w && s.y < c.y + c.h && c.y < s.y + s.h;
        crossings += crossing;
    };
    ASSERT_TRUE(game.player.reset(game.deadline())) << game.player.failure();
    game.wait(0.5);
    // The hook refers to local variables of this test, so it is taken off before they go out of
    // scope.
    game.session.afterFrame = nullptr;
    EXPECT_EQ(fault, "");
    // The half-second wait alone gives 30 frames at 60 a second, so a larger count shows that
    // frames of the reset itself were watched.
    EXPECT_GT(frames, 30);
    EXPECT_GT(crossings, 5) << "the shape passes behind the card on its way out and back";
}

TEST(LevelCompleteDim, CoversTheWholeScreenAndFadesInAndOut) {
    GameScene game(1);
    ASSERT_TRUE(game.ready) << game.player.failure();
    auto dims = game.engine.findAll<PanelDim>();
    ASSERT_EQ(dims.size(), 1u);
    // Held as references that read null once the level's scene has gone: a new object of the next
    // level may be made where the old one lay, and must not be taken for it.
    const engine::Ref<engine::GameObject> dim = dims.front()->dim;
    const engine::Ref<engine::GameObject> panel = dims.front()->panel;
    ASSERT_TRUE(dim && panel);
    // Drawn as the shield it is: a control that cannot be pressed, greyed.
    const float fullAlpha = 0.55f * engine::ControlLook::disabledAlpha;
    // The largest step a steady fade may take in one frame, plus a little for rounding. If
    // fadeSeconds were 0.25, the fade would last 15 frames and each could change the alpha by a
    // fifteenth of fullAlpha.
    const float mostPerFrame = fullAlpha / (dims.front()->fadeSeconds * 60) + 1e-3f;

    std::vector<float> alphas; // the dim's drawn alpha in every frame, 0 when it is not drawn
    std::string fault;
    game.session.afterFrame = [&] {
        const engine::DrawList frame = engine::DrawList::build(game.engine);
        float alpha = 0;
        bool panelDrawn = false, dimUnderPanel = true;
        for (const engine::DrawItem& item : frame.items()) {
            // The null test matters once the scene has gone: dim then reads null, and an item
            // without an object would otherwise be taken for the dim.
            if (item.object && item.object == dim.get()) {
                alpha = item.tint.a;
                // Items come in drawing order, so if part of the panel has already gone by when
                // the dim turns up, the dim lies over it.
                dimUnderPanel = !panelDrawn;
                const engine::Rect b = item.quad.bounds(), v = frame.view().world;
                // The dim's bounds must reach past all four edges of the camera's view, give or
                // take a thousandth of a unit for rounding.
                if (fault.empty() && (b.x > v.x + 1e-3f || b.y > v.y + 1e-3f ||
                                      b.x + b.w < v.x + v.w - 1e-3f || b.y + b.h < v.y + v.h - 1e-3f))
                    fault = "frame " + std::to_string(alphas.size()) +
                            ": the dim leaves part of the screen clear";
            }
            // After the panel's scene has gone its reference gives null, and isUnder then answers
            // false for any object.
            panelDrawn |= isUnder(item.object, panel.get());
        }
        if (fault.empty() && !dimUnderPanel) fault = "the dim is drawn over the panel";
        // A value is stored even when the dim is not drawn, so an index into alphas is a frame
        // number and going from undrawn to drawn is held to the same step limit as the rest of the
        // fade.
        alphas.push_back(alpha);
    };
    ASSERT_TRUE(game.player.solve(game.deadline())) << game.player.failure();
    game.wait(1.0);
    // Looked up after the solve and the wait, when the level-complete panel is up and its button
    // can be pressed.
    engine::GameObject* cont = objectNamed("continue");
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(game.player.press(*cont));
    game.wait(3);
    game.session.afterFrame = nullptr;

    EXPECT_EQ(fault, "");
    ASSERT_FALSE(alphas.empty());
    const float most = *std::max_element(alphas.begin(), alphas.end());
    EXPECT_NEAR(most, fullAlpha, 1e-3f) << "it dims fully while the panel shows";
    std::size_t steps = 0;
    for (std::size_t f = 1; f < alphas.size(); ++f) {
        EXPECT_LE(std::abs(alphas[f] - alphas[f - 1]), mostPerFrame) << "frame " << f << " jumps";
        // Counts the frames in which the alpha changed, over both fades together. The step limit
        // above rules out jumps, and this count rules out a dim that never moved.
        steps += alphas[f] != alphas[f - 1];
    }
    EXPECT_GE(steps, 20u) << "it fades in and out over several frames each";
    EXPECT_EQ(alphas.back(), 0.f) << "it is gone when the next level plays";
}

TEST(NoVideoNotices, SayOneThingInsideTheirPanels) {
    GameScene game(1);
    ASSERT_TRUE(game.ready) << game.player.failure();

    // The game-play notice: the skip by video finds no video.
    engine::GameObject* skip = objectNamed("skip-video");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(game.player.press(*skip));
    engine::GameObject* notice = objectNamed("Canvas/NoVideo");
    ASSERT_TRUE(notice && notice->activeInHierarchy());
    auto* box = notice->GetComponent<engine::Image>();
    ASSERT_NE(box, nullptr);
    const engine::DrawList frame = engine::DrawList::build(game.engine);
    expectWordsWithin(game.engine, *notice, boxOf(frame, *box), "the game-play notice");
    // Copied as a string, because the level-complete notice must show the same words later in the
    // test.
    const std::string wording = notice->child(0)->GetComponent<engine::Text>()->text;
    game.wait(1.5);

    // The level-complete notice: the watch-video button finds none either.
    ASSERT_TRUE(game.player.solve(game.deadline())) << game.player.failure();
    game.wait(1.0);
    engine::GameObject* watch = objectNamed("watch-video");
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(game.player.press(*watch));
    engine::GameObject* lcNotice = objectNamed("LevelCompleteCanvas/LevelComplete/NoVideoLC");
    engine::GameObject* lcPanel = objectNamed("LevelCompleteCanvas/LevelComplete/Panel");
    ASSERT_TRUE(lcNotice && lcPanel && lcNotice->activeInHierarchy());
    EXPECT_EQ(lcNotice->child(0)->GetComponent<engine::Text>()->text, wording) << "one wording";
    const engine::DrawList lcFrame = engine::DrawList::build(game.engine);
    const PixelBox lcBox = boxOf(lcFrame, *lcNotice->GetComponent<engine::Image>());
    expectWordsWithin(game.engine, *lcNotice, lcBox, "the level-complete notice");

    // On the panel's white inside, clear of its border and of the buttons: the picture without
    // the notice is white all round the notice's box.
    lcNotice->SetActive(false);
    // Drawn with the notice hidden, to see what lies behind and around its box; the notice is
    // shown again straight after.
    const auto bare = picture(engine::DrawList::build(game.engine));
    lcNotice->SetActive(true);
    std::size_t offWhite = 0, around = 0;
    for (int x = lcBox.x0 - 4; x < lcBox.x1 + 4; ++x)
        for (int y = lcBox.y0 - 4; y < lcBox.y1 + 4; ++y) {
            // The loops run four pixels beyond the box on each side and skip its inside, leaving a
            // frame four pixels wide. For a box from 100 to 200 that is columns 96 to 99 and 200
            // to 203, and likewise for rows. The box must therefore lie at least four pixels
            // inside the picture for the index below to be right.
            const bool ring = x < lcBox.x0 || x >= lcBox.x1 || y < lcBox.y0 || y >= lcBox.y1;
            if (!ring) continue;
            ++around;
            offWhite += !near(bare[static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x)],
                              {255, 255, 255, 255}, 3);
        }
    EXPECT_GT(around, 0u);
    EXPECT_EQ(offWhite, 0u) << "the notice reaches the panel's border or a button";
}

TEST(DiamondSkip, SaysSkipAndItsPriceInsideTheButton) {
    GameScene game(1);
    ASSERT_TRUE(game.ready) << game.player.failure();
    // The balance equals the price in the expected words, "Skip 200", so this also checks that
    // having exactly enough offers the diamond skip. The short wait gives the running game a few
    // frames to show it.
    game.prefs->setInt("Diamonds", 200);
    game.wait(0.1);
    const auto ui = StateDump::of(game.session)["ui"];
    EXPECT_EQ(ui["skipVisible"], "diamonds");
    EXPECT_EQ(ui["skipWords"], nlohmann::ordered_json::array({"Skip 200"}));
    engine::GameObject* button = objectNamed("skip-diamonds");
    ASSERT_NE(button, nullptr);
    const engine::DrawList frame = engine::DrawList::build(game.engine);
    expectWordsWithin(game.engine, *button, boxOf(frame, *button->GetComponent<engine::Image>()),
                      "the diamond skip");
}

// The title keeps to one line within its box, up to a four-digit level.
class DipperRope : public ::testing::TestWithParam<int> {};

TEST_P(DipperRope, RunsClearOfTheLevelTitle) {
    GameScene game(GetParam());
    ASSERT_TRUE(game.ready) << game.player.failure();
    const LevelState level = game.level();
    engine::GameObject* rope = level.manager->rope.get();
    ASSERT_NE(rope, nullptr);
    engine::Text* title = level.manager->ui_Manager->levelNumber_GamePlay.get();
    ASSERT_NE(title, nullptr);
    const engine::DrawList frame = engine::DrawList::build(game.engine);
    PixelBox ropeBox, titleBox;
    bool ropeDrawn = false;
    for (const engine::DrawItem& item : frame.items())
        if (item.object == rope) {
            ropeBox = boxOf(frame, item.quad);
            ropeDrawn = true;
        }
    ASSERT_TRUE(ropeDrawn);
    titleBox = boxOf(frame, *title);
    // Two boxes are apart if one ends before the other begins, either across or down. Ends are
    // exclusive, so a rope ending at 540 beside a title starting at 540 is clear.
    EXPECT_TRUE(ropeBox.x1 <= titleBox.x0 || titleBox.x1 <= ropeBox.x0 || ropeBox.y1 <= titleBox.y0 ||
                titleBox.y1 <= ropeBox.y0)
        << "the rope [" << ropeBox.x0 << ", " << ropeBox.x1 << ") crosses the title [" << titleBox.x0 << ", "
        << titleBox.x1 << ")";
    EXPECT_TRUE(titleBox.within({0, 0, 1080, 1920})) << "the title is on the screen";
    expectWordsWithin(game.engine, *title->gameObject(), titleBox, "the level title");
}

// One short level number and one of four digits, the widest title the test covers. The last
// argument names the cases Level4 and Level1000 in the test output.
INSTANTIATE_TEST_SUITE_P(Levels, DipperRope, ::testing::Values(4, 1000),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The contrast of two colours as the web's accessibility guidelines define it: 1 to 21.
double contrast(engine::Rgba8 a, engine::Rgba8 b) {
    auto lum = [](engine::Rgba8 p) {
        // Turns a stored sRGB channel back into linear light before the weighted sum; the weights
        // add up to 1, so white has luminance 1.
        auto lin = [](std::uint8_t v) {
            const double c = v / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the label's letters with what lies behind them: of the pixels the label
// changes, the tenth most contrasting in a hundred (the letters' strokes, not their soft edges).
double labelContrast(engine::Engine& engine, engine::GameObject& label) {
    std::vector<engine::Rgba8> with, without;
    const auto pixels = textPixels(engine, label, &with, &without);
    std::vector<double> c;
    for (const auto& [x, y] : pixels) {
        const std::size_t k = static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x);
        // Compares each pixel with itself in the picture without the label, so the background is
        // what really lies behind that letter, even where it varies.
        c.push_back(contrast(with[k], without[k]));
    }
    // With too few pixels the label is hardly drawn. Since a real contrast is at least 1,
    // returning 0 fails any limit the test sets.
    if (c.size() < 50) return 0;
    std::sort(c.begin(), c.end());
    // Sorted from low to high, so 200 values give index 180, with 19 higher ones after it. Taking
    // the very highest would let a single odd pixel decide.
    return c[c.size() * 9 / 10];
}

TEST(ConsentAccept, ItsLabelReadsWhetherOrNotItCanBePressed) {
    // Starting without the stored consent makes the menu ask for it. GameScene waits for readiness
    // only on the game-play scene, so the test itself gives the menu half a second.
    GameScene game(1, "MainMenu", false);
    game.wait(0.5);
    engine::GameObject* accept = objectNamed("accept");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->activeInHierarchy());
    auto* button = accept->GetComponent<engine::Button>();
    ASSERT_TRUE(button && !button->interactable) << "Accept waits for the tick";
    EXPECT_GE(labelContrast(game.engine, *accept), 3.0) << "while it cannot be pressed";

    engine::GameObject* toggle = objectNamed("consent-toggle");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(game.player.press(*toggle));
    ASSERT_TRUE(button->interactable);
    // The limit is stricter here than for the greyed button above, whose faded look lowers the
    // contrast of its label.
    EXPECT_GE(labelContrast(game.engine, *accept), 4.5) << "once it can be pressed";
}

} // namespace
} // namespace drawtest
