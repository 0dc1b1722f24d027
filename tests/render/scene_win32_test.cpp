/*
 * Pixel tests that render the pet through the harness's real frame composition and check colours
 * at Stage points, the coverage of opaque pixels, counts of pixels sorted by colour tests, and the
 * composition's bitmap statistics. Each test builds a PetState and Settings, renders one or more
 * frames, and compares them with fixed colours or with each other. All tests share one GDI+
 * session and the tabby texture and keyboard caches, which last until the suite tears down. So a
 * test that counts new bitmaps must clear or warm those caches first. Channel and ColourNear
 * compare packed ARGB values, and the predicate functions near the end sort pixels for
 * CountPixels.
 */
#include <cmath>

#include "desk/keyboard_themes.h"
#include "draw/color.h"
#include "pet/tail_curve.h"
#include "render/coat_themes.h"
#include "render/hit_test.h"
#include "render/scene_frame.h"
#include "render/scene_win32.h"
#include "render_harness_win32.h"
#include "skins/cat_skin_reader.h"

#include <fstream>
#include <iterator>

namespace {

// Deriving from RenderSuite keeps the GDI+ session open for every test here and releases the tabby
// textures and keyboard cache before the session ends.
class SceneTest : public RenderSuite {};

// Shift 0 gives blue, 8 green, 16 red and 24 alpha. For example, 0xFF161618 with shift 0 gives
// 0x18 and with shift 16 gives 0x16.
int Channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFFu);
}

::testing::AssertionResult ColourNear(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Alpha is compared as well as colour, so a half-transparent pixel of the right hue still
    // fails. A difference equal to the tolerance passes.
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "pixel 0x" << actual << " expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// Default settings must give a 360-pixel-wide frame, so Stage and pixel coordinates coincide. A
// transparent premultiplied pixel is exactly zero.
TEST_F(SceneTest, DefaultFrameIsTransparentAroundAndOpaqueOnTheBody) {
    PetState pet;
    Settings settings;
    const Frame frame = RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack));
    ASSERT_EQ(frame.width, 360);
    EXPECT_EQ(frame.status, 0);
    for (auto [x, y] : {std::pair{0, 0}, {359, 0}, {0, 319}, {359, 319}})
        EXPECT_EQ(frame.At(x, y), 0u);
    // One point lies on the body and one higher up on the head, and both must be the plain black
    // coat colour.
    EXPECT_TRUE(ColourNear(frame.AtStage(184.0f, 200.0f), 0xFF161618u, 1));
    EXPECT_TRUE(ColourNear(frame.AtStage(184.0f, 130.0f), 0xFF161618u, 1));
}

// With green set, the background is opaque pure green instead of transparent. At scale 0.5 the
// frame is 180 by 160, so the corners are 179 and 159, and AtStage maps Stage point (184, 200) to
// pixel (92, 100).
TEST_F(SceneTest, GreenScreenIsOpaqueGreenAround) {
    PetState pet;
    Settings settings;
    settings.Scale = 0.5f;
    const Frame frame =
        RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack), true);
    for (auto [x, y] : {std::pair{0, 0}, {179, 0}, {0, 159}, {179, 159}})
        EXPECT_EQ(frame.At(x, y), 0xFF00FF00u);
    EXPECT_TRUE(ColourNear(frame.AtStage(184.0f, 200.0f), 0xFF161618u, 1));
}

// Width and area ratios near 0.86 and 0.86 squared show the turned figure shrinks evenly by about
// 0.86. A half turn keeps the area, and meanY reflects about the 320-pixel frame height, within a
// pixel.
TEST_F(SceneTest, QuarterTurnShrinksTheCat) {
    PetState pet;
    Settings settings;
    const Coverage upright =
        CoverageOf(RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack)));
    settings.RotationDegrees = 90.0f;
    const Coverage turned =
        CoverageOf(RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack)));
    ASSERT_GT(upright.count, 1000);
    // The upright height lies across the window after a quarter turn.
    const double ratio = (turned.maxX - turned.minX + 1.0) / (upright.maxY - upright.minY + 1.0);
    EXPECT_NEAR(ratio, 0.86, 0.015);
    EXPECT_NEAR(turned.count / upright.count, 0.86 * 0.86, 0.03);
    settings.RotationDegrees = 180.0f;
    const Coverage upsideDown =
        CoverageOf(RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack)));
    EXPECT_NEAR(upsideDown.count / upright.count, 1.0, 0.01);
    EXPECT_NEAR(upsideDown.meanY, 320.0 - upright.meanY, 1.0);
}

// A body shift of 12 moves the centre of mass clearly right of the middle column, so mirroring
// must carry it clearly left. Because pixel index x spans Stage x to x + 1, a mirror maps index x
// to 359 - x, and the two means add up to about 359.
TEST_F(SceneTest, MirrorMovesTheBodyAcrossTheMiddle) {
    PetState pet;
    pet.bodyShiftX = SpringAt(12.0f);  // well off the axis
    Settings settings;
    const Coverage plain =
        CoverageOf(RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack)));
    settings.FlipHorizontal = true;
    const Coverage mirrored =
        CoverageOf(RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack)));
    EXPECT_GT(plain.meanX, 185.0);
    EXPECT_LT(mirrored.meanX, 175.0);
    // Pixel centres sit half a pixel right of their Stage position.
    EXPECT_NEAR(plain.meanX + mirrored.meanX, 359.0, 1.0);
}

// The coats are chosen by integer index, and each case picks a point where a single flat colour is
// expected, with a tolerance of 2 per channel.
TEST_F(SceneTest, EachCoatPaintsItsBody) {
    struct Case {
        int coat;
        float x, y;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {0, 184.0f, 200.0f, 0xFF161618u},  // plain black
        {1, 184.0f, 225.0f, 0xFFF6EFE4u},  // below the shade
        {2, 144.0f, 170.0f, 0xFFC2C5C1u},  // flank above the stripes
        {2, 184.0f, 200.0f, 0xFFF2EEE4u},  // white bib
        {3, 184.0f, 200.0f, 0xFFF2EEE4u},  // white chest between the patches
        {3, 148.0f, 192.0f, 0xFFD8AA73u},  // orange patch
        {5, 184.0f, 200.0f, 0xFFCAB495u},  // tabby base between the stripes
    };
    PetState pet;
    Settings settings;
    for (const Case& c : cases) {
        const Frame frame = RenderFrameOf(pet, settings, BuiltinCoatSkin(c.coat));
        EXPECT_TRUE(ColourNear(frame.AtStage(c.x, c.y), c.colour, 2)) << "coat " << c.coat;
    }
    // The dazed coat wears a blue shirt and has a round blue head (beside
    // its cream muzzle).
    const Frame dazed = RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::Dazed));
    // Blue must exceed red by more than 40 on a fully opaque pixel. One point is on the head and
    // one on the chest.
    for (auto [x, y] : {std::pair{142.0f, 126.0f}, {184.0f, 195.0f}}) {
        const std::uint32_t p = dazed.AtStage(x, y);
        EXPECT_EQ(p >> 24, 255u);
        EXPECT_GT(Channel(p, 0), Channel(p, 16) + 40) << std::hex << p;
    }
}

// Clearing first makes the count independent of earlier tests. A changed clock and body shift
// still reuse the texture, while a new scale (900 by 800 pixels at 2.5) paints exactly one more,
// which the next frame at that scale reuses.
TEST_F(SceneTest, TabbyFurIsPaintedOnceAndReused) {
    PetState pet;
    Settings settings;
    ClearTabbyTextures();
    const Frame first = RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::Tabby));
    EXPECT_EQ(first.stats.offscreenBitmaps, 1u);
    for (int i = 0; i < 3; ++i) {
        pet.clock += 0.25;
        pet.bodyShiftX = SpringAt(static_cast<float>(i) * 3.0f);
        const Frame later = RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::Tabby));
        EXPECT_EQ(later.stats.offscreenBitmaps, 0u) << "frame " << i;
    }
    // A larger window gets its own, sharper texture once.
    settings.Scale = 2.5f;
    EXPECT_EQ(
        RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::Tabby)).stats.offscreenBitmaps,
        1u);
    EXPECT_EQ(
        RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::Tabby)).stats.offscreenBitmaps,
        0u);
}

// The first render of each coat fills whatever cache it uses. The second, at a later clock, must
// then allocate no offscreen bitmap. Coat indexes 0 to 5 are covered.
TEST_F(SceneTest, CommonFramesMakeNoBitmaps) {
    Settings settings;
    for (int coat = 0; coat < 6; ++coat) {
        PetState pet;
        RenderFrameOf(pet, settings, BuiltinCoatSkin(coat));  // warm any cache
        pet.clock = 1.3;
        EXPECT_EQ(RenderFrameOf(pet, settings, BuiltinCoatSkin(coat)).stats.offscreenBitmaps, 0u)
            << "coat " << coat;
    }
}

// The head centre comes from the same scene frame used for drawing. The pixel there must be black
// coat and HitTestPet must report Head, so drawing and petting agree for each pose.
TEST_F(SceneTest, SleepingOrFallenHeadIsDrawnWherePettingFindsIt) {
    struct Case {
        const char* pose;
        float sleep;
        float dizzy;
    };
    const Case cases[] = {
        {"asleep", 1.0f, 0.0f}, {"fallen over", 0.0f, 1.0f}, {"half asleep", 0.6f, 0.0f}};
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::ClassicBlack);
    Settings settings;
    const Frame awake = RenderFrameOf(PetState{}, settings, skin);
    for (const Case& c : cases) {
        PetState pet;
        pet.sleep = SpringAt(c.sleep);
        pet.dizzy = SpringAt(c.dizzy);
        const Frame frame = RenderFrameOf(pet, settings, skin);
        const Vec2 head = DrawnHeadCentre(ComputeSceneFrame(pet, skin));
        EXPECT_TRUE(ColourNear(frame.AtStage(head.x, head.y), 0xFF161618u, 1)) << c.pose;
        EXPECT_EQ(HitTestPet(head, pet, skin), PetHit::Head) << c.pose;
    }
    // Where the awake head was, a sleeping cat leaves only air: no petting.
    PetState asleep;
    asleep.sleep = SpringAt(1.0f);
    const Frame frame = RenderFrameOf(asleep, settings, skin);
    const Vec2 air{184.0f, 100.0f};
    // The point is opaque in the awake frame but fully transparent once asleep, and a hit test
    // there must not find the head.
    EXPECT_NE(awake.AtStage(air.x, air.y) >> 24, 0u);
    EXPECT_EQ(frame.AtStage(air.x, air.y) >> 24, 0u);
    EXPECT_NE(HitTestPet(air, asleep, skin), PetHit::Head);
}

TEST_F(SceneTest, OutlineFollowsTheSettingOfEachCall) {
    PetState pet;
    Settings settings;
    // The lambda changes the shared settings object, so each call renders with the outline state
    // of its own argument.
    auto frameWith = [&](bool outline) {
        settings.WhiteOutline = outline;
        return RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack));
    };
    // The outermost opaque pixel of a row through the flanks: the white rim,
    // or the black coat itself.
    auto outermost = [](const Frame& frame) {
        // The scan goes right to left along row 200 and returns the first pixel with alpha above
        // 200, or zero if the row has none.
        for (int x = frame.width - 1; x >= 0; --x) {
            const std::uint32_t p = frame.At(x, 200);
            if ((p >> 24) > 200) return p;
        }
        return 0u;
    };
    const Frame plain = frameWith(false);
    const Frame rimmed = frameWith(true);
    const Frame plainAgain = frameWith(false);
    // The green channel tells the white rim (above 200) from the black coat (below 60). The alpha
    // check makes sure a coat pixel was found and not the zero fallback.
    EXPECT_GT(Channel(outermost(rimmed), 8), 200);
    EXPECT_LT(Channel(outermost(plainAgain), 8), 60);
    EXPECT_GT(outermost(plainAgain) >> 24, 200u);
    // Nothing of the outlined call carries over into the next one.
    EXPECT_EQ(plainAgain.pixels, plain.pixels);
}

// The Graphics object starts with a 0.1 scale. After a rotated, flipped, dizzy scene is drawn, the
// six matrix elements must still show that scale with no shear and no translation, and the canvas
// must report status 0.
TEST_F(SceneTest, SceneLeavesTheTransformAsFound) {
    Gdiplus::Bitmap bitmap(36, 32, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&bitmap);
    graphics.ScaleTransform(0.1f, 0.1f);
    Canvas canvas{&graphics, 0, nullptr};
    PetState pet;
    pet.dizzy = SpringAt(0.7f);
    Settings settings;
    settings.RotationDegrees = 33.0f;
    settings.FlipHorizontal = true;
    DrawScene(canvas, pet, settings, BuiltinCoatSkin(BuiltinCoat::Dazed), BuiltinKeyboardSkin(0));
    Gdiplus::Matrix after;
    graphics.GetTransform(&after);
    Gdiplus::REAL m[6];
    after.GetElements(m);
    EXPECT_FLOAT_EQ(m[0], 0.1f);
    EXPECT_FLOAT_EQ(m[1], 0.0f);
    EXPECT_FLOAT_EQ(m[2], 0.0f);
    EXPECT_FLOAT_EQ(m[3], 0.1f);
    EXPECT_FLOAT_EQ(m[4], 0.0f);
    EXPECT_FLOAT_EQ(m[5], 0.0f);
    EXPECT_EQ(canvas.lastStatus, 0);
}

// The skin is read from a data file by the real reader and is not builtin. Its body colour and its
// wider shoulders must show up in place of the black coat's.
TEST_F(SceneTest, ImportedSkinDrawsItsOwnShapeAndNoBuiltinSpecials) {
    PetState pet;
    Settings settings;
    const CatSkin skin = ReadTestSkin("wide_cream.mewlark");
    ASSERT_FALSE(skin.isBuiltin);
    const Frame plain = RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::ClassicBlack));
    const Frame wide = RenderFrameOf(pet, settings, skin);
    // Below the bodyShade gradient the fill is the body colour.
    EXPECT_TRUE(ColourNear(wide.AtStage(184.0f, 228.0f), 0xFFE9D3B0u, 2));
    // A row through the shoulders: 1.3 times as wide as the plain coat. The
    // tail leaves on the right, so the left half is measured.
    auto rowWidth = [](const Frame& f, int y) {
        // The scan walks from the left edge to the first pixel with alpha of at least 128 and
        // measures the distance to column 184, giving a half-width of the left side.
        for (int x = 0; x < f.width; ++x) {
            if ((f.At(x, y) >> 24) >= 128) return 184 - x;
        }
        return 0;
    };
    EXPECT_NEAR(static_cast<double>(rowWidth(wide, 212)) / rowWidth(plain, 212), 1.3, 0.04);

    // Whatever its id says, an imported skin is drawn by the generic rules:
    // no dazed figure, no knife.
    CatSkin impostor = skin;
    // The copy keeps isBuiltin false. Pixel-identical output shows that changing only the id does
    // not alter how the skin is drawn.
    impostor.id = "builtin:4";
    const Frame drawn = RenderFrameOf(pet, settings, impostor);
    EXPECT_EQ(drawn.pixels, wide.pixels);
}

}  // namespace

namespace {

// The chartreuse of eye theme 0, in any shade of its gradient.
bool IrisLike(std::uint32_t p) {
    // The pixel must have alpha above 200, green above 140, green exceeding blue by more than 70,
    // and red no higher than green.
    return (p >> 24) > 200 && Channel(p, 8) > 140 && Channel(p, 8) - Channel(p, 0) > 70 &&
           Channel(p, 16) <= Channel(p, 8);
}
// All three colours must be near full, on an almost fully opaque pixel.
bool SpiralWhite(std::uint32_t p) {
    return (p >> 24) > 230 && Channel(p, 16) > 225 && Channel(p, 8) > 225 && Channel(p, 0) > 220;
}
// Red and green must be high and blue low, which gives yellow.
bool StarYellow(std::uint32_t p) {
    return (p >> 24) > 200 && Channel(p, 16) > 230 && Channel(p, 8) > 190 && Channel(p, 0) < 110;
}
// Red must be high with green and blue low, on an opaque pixel.
bool MouthRed(std::uint32_t p) {
    return (p >> 24) > 200 && Channel(p, 16) > 170 && Channel(p, 8) < 90 && Channel(p, 0) < 100;
}
// This test is looser than MouthRed, with alpha above 150, so the anti-aliased edges of a thin
// mark still count.
bool AngerRed(std::uint32_t p) {
    return (p >> 24) > 150 && Channel(p, 16) > 200 && Channel(p, 8) < 110 && Channel(p, 0) < 120;
}

// Both paws are placed on keys at fixed Stage points, left and right of the middle column.
PetState Reaching() {
    PetState pet;
    pet.rightPawX = SpringAt(150.0f);
    pet.rightPawY = SpringAt(250.0f);
    pet.rightPawOnKey = true;
    pet.leftPawX = SpringAt(222.0f);
    pet.leftPawY = SpringAt(248.0f);
    pet.leftPawOnKey = true;
    return pet;
}

// Both the held spring and the isHeld flag are set, and heldTime is left to the caller.
PetState Carried(float heldTime) {
    PetState pet;
    pet.held = SpringAt(1.0f);
    pet.isHeld = true;
    pet.heldTime = heldTime;
    return pet;
}

}  // namespace

// Irises must show when awake, with none asleep or purring. A purr draws dark lines in the band of
// Stage box 155 to 215 by 115 to 135, where the open eyes were.
TEST_F(SceneTest, EyesShowTheMood) {
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::SilverTabby);
    Settings settings;
    const Frame awake = RenderFrameOf(PetState{}, settings, skin);
    EXPECT_GT(CountPixels(awake, IrisLike), 150) << "awake, the irises show";

    PetState asleep;
    asleep.sleep = SpringAt(1.0f);
    asleep.drowsiness = 1.0f;
    EXPECT_EQ(CountPixels(RenderFrameOf(asleep, settings, skin), IrisLike), 0) << "asleep";

    PetState purring;
    purring.purr = 1.0f;
    const Frame happy = RenderFrameOf(purring, settings, skin);
    EXPECT_EQ(CountPixels(happy, IrisLike), 0) << "purring, the eyes are happy arcs";
    // The arcs are dark lines where the open eyes were.
    const auto dark = [](std::uint32_t p) { return (p >> 24) > 200 && Channel(p, 8) < 110; };
    EXPECT_GT(CountPixels(happy, dark, 155.0f, 115.0f, 215.0f, 135.0f), 20);
}

// The spiral box spans 35 units each way across the head and 20 up and down. The star box spans 45
// units each way and runs from 70 to 20 units above the head centre. An untouched pet must have no
// star-yellow pixel anywhere.
TEST_F(SceneTest, DizzyCatHasSpiralEyesAndStarsAboveItsHead) {
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::ClassicBlack);
    Settings settings;
    PetState pet;
    pet.dizzy = SpringAt(0.4f);
    pet.dizzySpin = 1.0f;
    const Frame frame = RenderFrameOf(pet, settings, skin);
    EXPECT_EQ(CountPixels(frame, IrisLike), 0);
    const Vec2 head = DrawnHeadCentre(ComputeSceneFrame(pet, skin));
    EXPECT_GT(CountPixels(frame, SpiralWhite, head.x - 35, head.y - 20, head.x + 35, head.y + 20),
              300);
    EXPECT_GT(CountPixels(frame, StarYellow, head.x - 45, head.y - 70, head.x + 45, head.y - 20),
              20);
    EXPECT_EQ(CountPixels(RenderFrameOf(PetState{}, settings, skin), StarYellow), 0);
}

// Each mark must appear in its state and be absent from the same calm frame.
TEST_F(SceneTest, AngerMarkAndOpenMouthShowWhenTheyShould) {
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::ClassicBlack);
    Settings settings;
    const Frame calm = RenderFrameOf(PetState{}, settings, skin);
    PetState angry;
    angry.anger = SpringAt(1.0f);
    EXPECT_GT(CountPixels(RenderFrameOf(angry, settings, skin), AngerRed), 15);
    EXPECT_EQ(CountPixels(calm, AngerRed), 0);
    PetState yawning;
    yawning.yawn = 1.0f;
    EXPECT_GT(CountPixels(RenderFrameOf(yawning, settings, skin), MouthRed), 40);
    EXPECT_EQ(CountPixels(calm, MouthRed), 0);
}

TEST_F(SceneTest, CarriedCatHangsWiderThanTall) {
    Settings settings;
    // For coats 0 to 5, the bounding box of opaque pixels must be wider than it is tall, and
    // composition must report no error.
    for (int coat = 0; coat < 6; ++coat) {
        const Frame frame = RenderFrameOf(Carried(1.0f), settings, BuiltinCoatSkin(coat));
        const Coverage c = CoverageOf(frame);
        EXPECT_GT(c.maxX - c.minX, c.maxY - c.minY) << "coat " << coat;
        EXPECT_EQ(frame.status, 0) << "coat " << coat;
    }
}

TEST_F(SceneTest, NoWhiteRimWithTheOutlineOff) {
    struct Case {
        const char* pose;
        PetState pet;
        BuiltinCoat coat;
    };
    // The sleeping state is built before the case array, because each Case holds its PetState by
    // value.
    PetState asleep;
    asleep.sleep = SpringAt(1.0f);
    const Case cases[] = {{"reaching paws", Reaching(), BuiltinCoat::ClassicBlack},
                          {"carried", Carried(1.0f), BuiltinCoat::ClassicBlack},
                          {"resting paws", PetState{}, BuiltinCoat::Tabby},
                          {"dazed reaching", Reaching(), BuiltinCoat::Dazed},
                          {"asleep", asleep, BuiltinCoat::Siamese}};
    Settings settings;
    for (const Case& c : cases) {
        // With the outline on the rim shows; the desk in front hides its lower part.
        settings.WhiteOutline = true;
        // The rim must show with the outline on and vanish with it off, for the same pose and
        // coat.
        EXPECT_GT(RimPixels(RenderFrameOf(c.pet, settings, BuiltinCoatSkin(c.coat))), 100)
            << c.pose;
        settings.WhiteOutline = false;
        EXPECT_EQ(RimPixels(RenderFrameOf(c.pet, settings, BuiltinCoatSkin(c.coat))), 0) << c.pose;
    }
}

TEST_F(SceneTest, DazedCatHasABlueHeadAndTheTailShowsBesideTheBody) {
    Settings settings;
    PetState pet;
    const SceneFrame f = ComputeSceneFrame(pet, BuiltinCoatSkin(BuiltinCoat::Dazed));
    // A point 42 units left of the dazed head centre, at head height, must be blue, with blue
    // exceeding red by more than 50.
    const std::uint32_t side = RenderFrameOf(pet, settings, BuiltinCoatSkin(BuiltinCoat::Dazed))
                                   .AtStage(f.head.x - 42.0f, f.head.y);
    EXPECT_GT(Channel(side, 0) - Channel(side, 16), 50);
    const CatSkin& black = BuiltinCoatSkin(BuiltinCoat::ClassicBlack);
    const Frame frame = RenderFrameOf(pet, settings, black);
    // The points at 0.5, 0.8 and the tip of the tail curve must be drawn in black coat colour. The
    // tip must lie more than 70 units right of the body, beyond its flank.
    const TailCurve tail = ComputeTailCurve(f.bodyX, f.bodyY, pet, black);
    for (float t : {0.5f, 0.8f, 1.0f}) {
        const Vec2 p = TailCurveAt(tail, t);
        EXPECT_TRUE(ColourNear(frame.AtStage(p.x, p.y), 0xFF161618u, 2)) << "tail at " << t;
    }
    // Beside the body: right of the flank, where the seated body never reaches.
    EXPECT_GT(TailCurveAt(tail, 1.0f).x, f.bodyX + 70.0f);
}

TEST_F(SceneTest, EveryPoseDrawsWithoutAGdiplusError) {
    PetState asleep;
    asleep.sleep = SpringAt(1.0f);
    asleep.drowsiness = 1.0f;
    // The same particle is pushed twice. Because push_back copies it, the sleeping state keeps a
    // SleepZ while the purring state gets a PurrSparkle.
    Particle z;
    z.kind = ParticleKind::SleepZ;
    z.x = 230.0f;
    z.y = 90.0f;
    z.age = 0.5f;
    z.life = 1.1f;
    asleep.particles.push_back(z);
    PetState purring;
    purring.purr = 1.0f;
    z.kind = ParticleKind::PurrSparkle;
    purring.particles.push_back(z);
    PetState dizzy;
    dizzy.dizzy = SpringAt(1.0f);
    PetState yawning;
    yawning.yawn = 1.0f;
    PetState angry = Reaching();
    angry.anger = SpringAt(1.0f);
    PetState foot;
    foot.footOut = SpringAt(1.0f);
    foot.footX = SpringAt(236.0f);
    foot.footY = SpringAt(250.0f);
    PetState tail;
    tail.tailOnKey = SpringAt(1.0f);
    PetState alert;
    alert.alert = SpringAt(1.0f);
    const PetState poses[] = {PetState{}, Reaching(), asleep, purring, dizzy,        yawning,
                              angry,      foot,       tail,   alert,   Carried(0.0f)};
    Settings settings;
    // Eleven poses are drawn with each of coats 0 to 5. The index i names the failing pose in the
    // message.
    for (int coat = 0; coat < 6; ++coat) {
        int i = 0;
        for (const PetState& pet : poses) {
            EXPECT_EQ(RenderFrameOf(pet, settings, BuiltinCoatSkin(coat)).status, 0)
                << "coat " << coat << " pose " << i;
            ++i;
        }
    }
}

// The particle sits at (260, 60) inside the counted box. Sleep closes the eyes, so any
// iris-coloured pixel there comes from the particle. At age 0.5 of a life of 1 it must show, and
// at age 0 it must not.
TEST_F(SceneTest, SleepLettersAndSparklesShowInTheEyeColourAtMidLife) {
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::SilverTabby);
    Settings settings;
    for (const ParticleKind kind : {ParticleKind::SleepZ, ParticleKind::PurrSparkle}) {
        PetState pet;
        pet.sleep = SpringAt(1.0f);
        pet.drowsiness = 1.0f;
        Particle p;
        p.kind = kind;
        p.x = 260.0f;
        p.y = 60.0f;
        p.life = 1.0f;
        p.age = 0.5f;
        pet.particles.push_back(p);
        const auto shown = [&] {
            return CountPixels(RenderFrameOf(pet, settings, skin), IrisLike, 245.0f, 40.0f, 285.0f,
                               85.0f);
        };
        EXPECT_GT(shown(), 8) << static_cast<int>(kind);
        pet.particles.front().age = 0.0f;  // just born: not yet visible
        EXPECT_EQ(shown(), 0) << static_cast<int>(kind);
    }
}
