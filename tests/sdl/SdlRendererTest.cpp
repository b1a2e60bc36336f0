// The SDL renderer drawing small scenes into the offscreen software picture (1080 x 1920, one
// world unit 100 pixels, the origin at pixel (540, 960)): pictures against reference surfaces
// built here, tints, turns and mirrors, drawing order, plain rectangles, fitted pictures, the
// look of controls, texts, the letterbox, particles, and the texture copies kept in step with
// the engine's textures.

#include "Pictures.h"

#include "engine/ClassInfo.h"
#include "engine/ControlLook.h"
#include "engine/Engine.h"
#include "engine/MemoryAssetSource.h"
#include "engine/components/Button.h"
#include "engine/components/SpriteRenderer.h"
#include "platform/sdl/SdlOffscreen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace drawtest {
namespace {

// The same colour as the camera's in load(): 0.157, 0.235 and 0.314 of 255 round to 40, 60 and 80.
// Change both together.
const engine::Rgba8 background{40, 60, 80, 255};
const engine::Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255};

// 64 x 64, red bottom-left, green bottom-right, blue top-left, white top-right (engine rows
// count from the bottom).
std::shared_ptr<engine::Texture> quadrants() {
    // Four different corners make a turn or a mirror visible, which a picture of one colour could
    // not show.
    auto t = std::make_shared<engine::Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            t->setPixel(x, y, y < 32 ? (x < 32 ? red : green) : (x < 32 ? blue : white));
    return t;
}

std::shared_ptr<engine::Texture> plain(int w, int h, engine::Rgba8 colour) {
    auto t = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y, colour);
    return t;
}

class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest() {
        // The sprite covers the whole texture, has its pivot in the middle and 100 pixels to the
        // unit. As the picture also has 100 pixels to the unit, one texture pixel is drawn as one
        // picture pixel.
        assets.addSprite("quadrants", engine::Sprite::create(quadrants(), {0, 0, 64, 64}, {0.5f, 0.5f}, 100));
        assets.addSprite("white",
                         engine::Sprite::create(plain(100, 100, white), {0, 0, 100, 100}, {0.5f, 0.5f}, 100));
        assets.addSprite("ui/particle_dot",
                         engine::Sprite::create(plain(8, 8, white), {0, 0, 8, 8}, {0.5f, 0.5f}, 100));
        engine.setAssets(&assets);
    }

    // Loads a scene of the camera and the given objects, runs one frame.
    void load(const std::string& objects) {
        // The comma goes in only when there are objects, so load("") gives a valid scene with just
        // the camera.
        const std::string text = R"({"objects": [
          {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0.157, 0.235, 0.314, 1]}]})" +
                                 (objects.empty() ? "" : "," + objects) + "]}";
        // A test may load several times. Each load uses the name "T" again, so adding a scene
        // under a known name has to succeed. A failed check here leaves this function, not the
        // test that called it.
        ASSERT_EQ(engine.addScene("T", text), "");
        ASSERT_EQ(engine.loadSceneNow("T"), "");
        engine.step();
    }
    void draw() {
        ASSERT_TRUE(picture.ok()) << picture.error();
        // The list is built anew from the engine's present state, so changes made since the last
        // draw show even without a step.
        picture.draw(engine::DrawList::build(engine));
    }
    engine::Rgba8 at(int x, int y) const { return picture.pixel(x, y); }

    engine::Engine engine;
    engine::MemoryAssetSource assets;
    platform::SdlOffscreen picture;
};

TEST_F(SdlRendererTest, UprightSpriteIsItsTexturePixelForPixel) {
    load(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "quadrants"}]})");
    draw();
    // The reference: the background, with the texture's rows top row first at (508, 928).
    std::vector<engine::Rgba8> expected(1080u * 1920u, background);
    // Built a second time from the same function, so the reference does not depend on what the
    // renderer did with the sprite's own texture.
    const auto texture = quadrants();
    // Engine rows count from the bottom and picture rows from the top, so picture row 928 takes
    // texture row 63. The corner (508, 928) is the centre (540, 960) less half of 64.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            expected[static_cast<std::size_t>(928 + y) * 1080 + 508 + x] = texture->getPixel(x, 63 - y);
    const auto actual = picture.pixels();
    const Difference d = difference(expected, actual);
    // The message is put together only when the check fails, so the first differing index is used
    // only when there is one. Its remainder by 1080 is the column, its quotient the row.
    EXPECT_EQ(d.count, 0u) << "first at (" << d.first % 1080 << ", " << d.first / 1080 << "): expected "
                           << expected[d.first] << ", got " << actual[d.first];
}

// The four colours are those expected on screen after the transform, not the corners of the
// texture.
struct Placement {
    const char* name;
    const char* transform; // scene fields of the sprite's object
    float reach;           // half the drawn size, in pixels
    engine::Rgba8 topLeft, topRight, bottomLeft, bottomRight;
};

class SpritePlacement : public SdlRendererTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, QuadrantsLandWhereTheTransformPutsThem) {
    const Placement p = GetParam();
    // The transform is pasted into the object as it is, so it has to be a complete scene field
    // without a trailing comma.
    load(std::string(R"({"name": "S", )") + p.transform +
         R"(, "components": [{"type": "SpriteRenderer", "sprite": "quadrants"}]})");
    draw();
    // A reach of 32 gives 16 pixels from the centre, one of 64 gives 32. Far from the edges
    // between the colours, the check does not depend on how these are rounded.
    const int d = static_cast<int>(p.reach / 2); // the middle of each quarter
    EXPECT_EQ(at(540 - d, 960 - d), p.topLeft);
    EXPECT_EQ(at(540 + d, 960 - d), p.topRight);
    EXPECT_EQ(at(540 - d, 960 + d), p.bottomLeft);
    EXPECT_EQ(at(540 + d, 960 + d), p.bottomRight);
    // Three pixels past the edge: with a reach of 32 the pixel at 575 across must be background,
    // which shows that the sprite is not drawn too large.
    const int outside = static_cast<int>(p.reach) + 3;
    EXPECT_EQ(at(540 + outside, 960), background);
    EXPECT_EQ(at(540, 960 - outside), background);
}

// A positive rotation turns counter-clockwise, so at 90 degrees the white corner goes from top
// right to top left. Each name becomes part of a test's name, so it may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpritePlacement,
    ::testing::Values(Placement{"Upright", R"("scale": [1, 1, 1])", 32, blue, white, red, green},
                      Placement{"Doubled", R"("scale": [2, 2, 1])", 64, blue, white, red, green},
                      Placement{"TurnedQuarterLeft", R"("rotation": 90)", 32, white, green, blue, red},
                      Placement{"HalfTurn", R"("rotation": 180)", 32, green, red, white, blue},
                      Placement{"MirroredAcross", R"("scale": [-1, 1, 1])", 32, white, blue, green, red},
                      Placement{"UpsideDown", R"("scale": [1, -1, 1])", 32, red, green, blue, white}),
    [](const auto& info) { return std::string(info.param.name); });

struct TintCase {
    const char* name;
    engine::Color tint;
    engine::Rgba8 expected; // a white picture, tinted, over the background
};

class SpriteTint : public SdlRendererTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(SpriteTint, WhitePictureTakesTheTint) {
    const TintCase c = GetParam();
    // Built with a stream: GCC 12 warns falsely about a chain of string additions here.
    std::ostringstream colourText;
    // Writes the tint as a JSON list, such as [1,0,0,0.5], for the sprite's color field.
    colourText << "[" << c.tint.r << "," << c.tint.g << "," << c.tint.b << "," << c.tint.a << "]";
    const std::string colour = colourText.str();
    // Upright (a plain copy), turned (a turned copy), and sheared by a parent's uneven scale (triangles).
    const char* const placements[] = {R"("scale": [1, 1, 1])", R"("rotation": 30)", R"("scale": [2, 1, 1])"};
    for (const char* placement : placements) {
        // The object's closing brace is left off, so that the sheared case can still add a
        // rotation to it.
        const std::string sprite =
            R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "white", "color": )" +
            colour + "}]";
        // The case is recognised by the text of its scale, so changing that scale in the list
        // above needs the same change here. The child's turn of 30 degrees inside the uneven scale
        // is what makes the shear.
        const bool sheared = std::string(placement).find("[2, 1, 1]") != std::string::npos;
        load(std::string(R"({"name": "P", )") + placement +
             (sheared ? R"(, "children": [)" + sprite + R"(, "rotation": 30}]})"
                      : R"(, "children": [)" + sprite + "}]}"));
        draw();
        // The centre pixel is covered in all three placements. A difference of 2 is allowed for
        // rounding in the different ways of drawing.
        EXPECT_TRUE(near(at(540, 960), c.expected, 2)) << placement << ": " << at(540, 960);
    }
}

// On white the tint is the result itself: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
// Half-transparent red over the background comes to about (148, 30, 40), and zero alpha must leave
// the background untouched.
INSTANTIATE_TEST_SUITE_P(
    Tints, SpriteTint,
    ::testing::Values(TintCase{"Opaque", {0.2f, 0.4f, 0.6f, 1}, {51, 102, 153, 255}},
                      TintCase{"White", {1, 1, 1, 1}, white},
                      TintCase{"HalfSeeThrough", {1, 0, 0, 0.5f}, blend(background, red, 0.5f)},
                      TintCase{"Invisible", {1, 1, 1, 0}, background}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, HigherOrderDrawsOnTopAndTheCanvasOverEverySprite) {
    load(
        R"({"name": "High", "components": [{"type": "SpriteRenderer", "sprite": "white", "sortingOrder": 5, "color": [1, 0, 0, 1]}]},
            {"name": "Low", "position": [0.4, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "white", "sortingOrder": 1, "color": [0, 0, 1, 1]}]},
            {"name": "Top", "position": [-0.4, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "white", "sortingOrder": 1000, "color": [0, 1, 0, 1]}]},
            {"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
              {"name": "Box", "position": [0, -40, 0], "components": [{"type": "Image", "size": [60, 20], "color": [1, 1, 1, 1]}]}]})");
    draw();
    // The 100-pixel sprites cover 490 to 590 (High), 530 to 630 (Low) and 450 to 550 (Top) across.
    // At 565 only High and Low overlap, at 510 only Top and High, and at 620 Low is alone.
    EXPECT_EQ(at(565, 950), red) << "order 5 over order 1, though listed first";
    EXPECT_EQ(at(510, 950), green) << "order 1000 over order 5";
    EXPECT_EQ(at(620, 950), blue);
    // The box lies 40 pixels below the centre, where all three sprites overlap, so the interface
    // has to cover all of them.
    EXPECT_EQ(at(540, 1000), white) << "the interface over order 1000";
}

TEST_F(SdlRendererTest, ImageWithoutPictureIsARectangleOfItsColourAndAFittedPictureKeepsItsAspect) {
    load(R"({"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
              {"name": "Plain", "position": [-300, 0, 0], "components": [{"type": "Image", "size": [200, 100], "color": [0, 1, 0, 1]}]},
              {"name": "Fitted", "position": [300, 0, 0], "components": [
                {"type": "Image", "sprite": "quadrants", "size": [200, 100], "preserveAspect": true}]}]})");
    draw();
    // The plain box: canvas (-300, 0) is pixel (240, 960), 200 x 100.
    EXPECT_EQ(at(240, 960), green);
    // The box covers 140 to 340 across and 910 to 1010 down. These two pixels lie just inside
    // opposite corners, and the two after them a few pixels outside, which pins down its size from
    // both directions.
    EXPECT_EQ(at(142, 912), green);
    EXPECT_EQ(at(337, 1008), green);
    EXPECT_EQ(at(136, 960), background);
    EXPECT_EQ(at(240, 1014), background);
    // The 64 x 64 picture fitted into 200 x 100: 100 x 100 about pixel (840, 960).
    EXPECT_EQ(at(815, 935), blue);
    // The height limits the fit, so the picture covers 790 to 890 across. The two pixels are the
    // middles of its top-left and bottom-right quarters, which also shows that it is upright.
    EXPECT_EQ(at(865, 985), green);
    // 895 is past the picture's edge at 890 but inside the box, which reaches to 940. A stretched
    // picture would have covered it.
    EXPECT_EQ(at(895, 960), background) << "beside the fitted picture, inside the box";
}

TEST_F(SdlRendererTest, ControlThatIsNotInteractableIsGreyedAndItsIconWithIt) {
    load(R"({"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
              {"name": "Off", "position": [-200, 0, 0], "components": [{"type": "Image", "sprite": "white", "size": [100, 100]},
                {"type": "Button", "interactable": false}], "children": [
                {"name": "Icon", "components": [{"type": "Image", "sprite": "white", "size": [20, 20], "color": [1, 0, 0, 1]}]}]},
              {"name": "On", "position": [200, 0, 0], "components": [{"type": "Image", "sprite": "white", "size": [100, 100]},
                {"type": "Button"}]}]})");
    draw();
    // Taken from the engine's constants, so the test follows a change of the look and checks only
    // how it is drawn.
    const float shade = engine::ControlLook::disabledShade, alpha = engine::ControlLook::disabledAlpha;
    const engine::Rgba8 greyWhite{static_cast<std::uint8_t>(std::lround(255 * shade)),
                                  static_cast<std::uint8_t>(std::lround(255 * shade)),
                                  static_cast<std::uint8_t>(std::lround(255 * shade)), 255};
    // The greyed body is also see-through, so the background shows in it.
    const engine::Rgba8 body = blend(background, greyWhite, alpha);
    // The control covers 290 to 390 across and its icon 330 to 350, so 310 shows the body alone.
    EXPECT_TRUE(near(at(310, 960), body, 2)) << at(310, 960);
    // The icon has no button of its own. It is greyed in the same way and then blended over the
    // body, which is already mixed with the background, so the order of the two blends matters.
    const engine::Rgba8 greyRed{static_cast<std::uint8_t>(std::lround(255 * shade)), 0, 0, 255};
    EXPECT_TRUE(near(at(340, 960), blend(body, greyRed, alpha), 2))
        << "the icon is part of the control: " << at(340, 960);
    EXPECT_EQ(at(740, 960), white) << "an interactable control as it is";
}

TEST_F(SdlRendererTest, HeldControlLooksPressedUntilLetGo) {
    load(R"({"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
              {"name": "Press", "components": [{"type": "Image", "sprite": "white", "size": [200, 200]}, {"type": "Button"}]}]})");
    auto* button = engine.find("Canvas/Press")->GetComponent<engine::Button>();
    // 100 pixels from the centre to the edge; pressed, 94 of them.
    const int nearEdge = 540 + 97;
    // The hold is set on the engine's pointer directly, without input events. No step runs before
    // drawing, so the look must come from the pointer's state when the list is built.
    engine.pointer().hold(button);
    draw();
    const auto shade = static_cast<std::uint8_t>(std::lround(255 * engine::ControlLook::pressedShade));
    // The white picture takes the shade in all three colours and stays opaque.
    EXPECT_TRUE(near(at(540, 960), {shade, shade, shade, 255})) << at(540, 960);
    EXPECT_EQ(at(nearEdge, 960), background) << "shrunk about its centre";
    engine.pointer().letGo();
    draw();
    EXPECT_EQ(at(540, 960), white);
    EXPECT_EQ(at(nearEdge, 960), white);
}

TEST_F(SdlRendererTest, TextIsCentredInItsBoxAndWrapsToItsWidth) {
    load(R"({"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
              {"name": "Short", "position": [0, 400, 0], "components": [{"type": "Text", "text": "Tinct", "fontSize": 80,
                "size": [600, 120], "color": [1, 1, 0, 1]}]},
              {"name": "Long", "position": [0, -300, 0], "components": [{"type": "Text", "fontSize": 40, "size": [300, 400],
                "text": "a text far too long for one line of its narrow box", "color": [1, 1, 0, 1]}]}]})");
    draw();
    // The box of ink: pixels mostly yellow.
    auto inkBox = [&](int x0, int y0, int x1, int y1) {
        // The box starts inside out, with left at the far right and top at the bottom. If no ink
        // is found it stays so, and the checks that left is less than right catch it. The colour
        // limits below leave out the faint pixels at the edges of letters.
        int left = x1, right = x0, top = y1, bottom = y0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const engine::Rgba8 p = at(x, y); p.r > 200 && p.g > 200 && p.b < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::array<int, 4>{left, top, right, bottom};
    };
    // "Tinct" at 80 pixels, its box centred at pixel (540, 560); search well beyond the box.
    const auto shortInk = inkBox(140, 440, 940, 680);
    ASSERT_LT(shortInk[0], shortInk[2]) << "no ink";
    EXPECT_NEAR((shortInk[0] + shortInk[2]) / 2.0, 540, 3);
    EXPECT_NEAR((shortInk[1] + shortInk[3]) / 2.0, 560, 12)
        << "capitals and descender-free letters sit a little high";
    // Lower limits for the size, since a speck of ink in the middle would pass the two checks for
    // centring.
    EXPECT_GT(shortInk[2] - shortInk[0], 150);
    EXPECT_GT(shortInk[3] - shortInk[1], 50);
    // The long text: lines no wider than 300 pixels about x = 540, several of them.
    const auto longInk = inkBox(240, 1000, 840, 1520);
    ASSERT_LT(longInk[0], longInk[2]) << "no ink";
    EXPECT_GE(longInk[0], 390);
    EXPECT_LE(longInk[2], 690);
    EXPECT_GT(longInk[3] - longInk[1], 3 * 40) << "wrapped into at least three lines";
}

TEST_F(SdlRendererTest, PictureIsLetterboxedIntoAnOutputOfAnotherShape) {
    // A second picture of its own size; the fixture's stays at 1080 x 1920 and is not drawn here.
    // Both can show the same engine, since a draw list is all they are given.
    platform::SdlOffscreen square(1000, 1000);
    ASSERT_TRUE(square.ok()) << square.error();
    load(
        R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "quadrants", "color": [1, 1, 1, 1]}]})");
    square.draw(engine::DrawList::build(engine));
    // 1080 x 1920 scaled by 1000 / 1920 is 562.5 pixels wide, centred: x from 218.75.
    const engine::Rgba8 black{0, 0, 0, 255};
    // The picture ends at 781.25 on the right, so 200 and 800 both lie in the bars. The bars are
    // black and not the camera's background.
    EXPECT_EQ(square.pixel(200, 500), black);
    EXPECT_EQ(square.pixel(800, 500), black);
    // Just inside the picture's sides, near the top and the bottom: the picture fills the whole
    // height and only the sides have bars.
    EXPECT_EQ(square.pixel(230, 10), background);
    EXPECT_EQ(square.pixel(770, 990), background);
    // The sprite, 64 pixels at full size, is 33 pixels across here, about the centre.
    EXPECT_EQ(square.pixel(492, 492), blue);
    EXPECT_EQ(square.pixel(508, 508), green);
    // Half the sprite is about 17 pixels here, so it ends near 517 and 520 is background. Drawn
    // without the scaling it would reach 532.
    EXPECT_EQ(square.pixel(520, 500), background);
}

TEST_F(SdlRendererTest, LiveParticlesDrawOverTheWorldInTheirColourAndUnderTheInterface) {
    // With no speed and no further emission, the five particles of the burst stay on top of each
    // other at the origin, and the long lifetime keeps them there. Together they look like one
    // square, which makes single pixels predictable.
    load(
        R"({"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "white", "sortingOrder": 100}]},
            {"name": "Effect", "position": [0, 0, 0], "components": [{"type": "ParticleSystem", "burstCount": 5,
              "emissionRate": 0, "speed": 0, "startSize": 0.3, "lifetime": 10, "startColor": [1, 0, 0, 1]}]},
            {"name": "Canvas", "scale": [0.01, 0.01, 1], "components": [{"type": "Canvas"}], "children": [
              {"name": "Box", "position": [10, 0, 0], "components": [{"type": "Image", "size": [10, 10], "color": [0, 0, 1, 1]}]}]})");
    engine.step(); // the burst comes out on the first frame after Play
    draw();
    // The particles cover 525 to 555 across and the blue box 545 to 555, so 530 shows a particle
    // and 550 the box over it.
    EXPECT_EQ(at(530, 960), red) << "over a sprite of order 100";
    EXPECT_EQ(at(550, 960), blue) << "under the interface";
    // The square ends 15 pixels from the centre: 12 below it is still red, while 18 below shows
    // the white sprite, which reaches 50.
    EXPECT_EQ(at(540, 960 + 12), red);
    EXPECT_EQ(at(540, 960 + 18), white) << "a 30-pixel square";
}

TEST_F(SdlRendererTest, TextureCopyFollowsAppliedChangesAndGoesWithItsTexture) {
    load("");
    // A picture made while the game runs, as the mask pass makes them: held only by its renderer.
    auto texture = plain(100, 100, white);
    // Tells when the texture is gone without keeping it alive itself.
    std::weak_ptr<engine::Texture> watch = texture;
    engine::GameObject* obj = engine.CreateObject("S");
    // The move gives away the test's only strong reference, so that destroying the object can free
    // the texture.
    obj->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::create(std::move(texture), {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
    draw();
    ASSERT_EQ(at(540, 960), white);
    const std::size_t copies = picture.renderer()->textures().size();
    // The scene has no other picture, so the renderer holds exactly the copy of this one.
    ASSERT_EQ(copies, 1u);

    // A strong reference for the time of the changes only. It is given up below, since the texture
    // could not expire while it is held.
    auto live = watch.lock();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            live->setPixel(x, y, green);
    draw();
    EXPECT_EQ(at(540, 960), white) << "pixels not applied yet are not uploaded";
    // Marks the changed pixels as ready. Up to this call the renderer goes on drawing its old
    // copy.
    live->apply();
    draw();
    EXPECT_EQ(at(540, 960), green) << "applied pixels show in the next frame";
    live.reset();

    engine.Destroy(obj);
    engine.step();
    // Makes sure the texture is really gone after the step; otherwise the count of copies below
    // would say nothing about dropped ones.
    ASSERT_TRUE(watch.expired());
    // The renderer lets go of the copy while drawing, so the count is read after this draw.
    draw();
    EXPECT_EQ(at(540, 960), background);
    EXPECT_EQ(picture.renderer()->textures().size(), 0u) << "the copy of a texture that is gone is dropped";

    // The next texture of that size is drawn with its own pixels, though its copy reuses the
    // dropped one's.
    engine::GameObject* next = engine.CreateObject("T");
    // The same size as the texture that is gone, and white where that one was green, so pixels
    // left over in a reused copy would show.
    next->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::create(plain(100, 100, white), {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
    draw();
    EXPECT_EQ(at(540, 960), white) << "not the green of the copy it reuses";
}

} // namespace
} // namespace drawtest
