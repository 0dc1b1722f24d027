#include <cmath>
#include <string>

#include "../pet/pet_scenario.h"
#include "pet/key_halves.h"
#include "pet/pet_reactions.h"
#include "render/douni_geometry.h"
#include "render/hit_test.h"
#include "render_harness_win32.h"
#include "skins/cat_skin.h"

namespace {

class DouniSceneTest : public RenderSuite {};

int Channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFFu);
}

// Colours of tests/render/data/douni_ginger.mewlark.
bool PadPink(std::uint32_t p) {  // #F29AA8
    return (p >> 24) > 200 && std::abs(Channel(p, 16) - 0xF2) < 14 &&
           std::abs(Channel(p, 8) - 0x9A) < 18 && std::abs(Channel(p, 0) - 0xA8) < 18;
}
bool Cream(std::uint32_t p) {  // #FFF3E2, paws and chest
    return (p >> 24) > 230 && Channel(p, 16) > 240 && Channel(p, 8) > 225 && Channel(p, 0) > 205 &&
           Channel(p, 0) < 240;
}
bool Ginger(std::uint32_t p) {  // the body, #E8A25C shading to #C97834
    return (p >> 24) > 230 && Channel(p, 16) > 190 && Channel(p, 8) > 105 && Channel(p, 8) < 175 &&
           Channel(p, 0) > 35 && Channel(p, 0) < 110;
}
// The chartreuse of eye theme 0.
bool IrisLike(std::uint32_t p) {
    return (p >> 24) > 200 && Channel(p, 8) > 140 && Channel(p, 8) - Channel(p, 0) > 70 &&
           Channel(p, 16) <= Channel(p, 8) && Channel(p, 16) < 235;
}
bool Drawn(std::uint32_t p) {
    return (p >> 24) > 128;
}

const CatSkin& Ginger() {
    static const CatSkin skin = ReadTestSkin("douni_ginger.mewlark");
    return skin;
}

Settings Plain() {
    Settings s;
    s.WhiteOutline = false;
    return s;
}

// A box of Stage units around a douni point.
struct StageBox {
    float x0, y0, x1, y1;
};
StageBox Around(Vec2 douni, float half, float shiftX = 0.0f) {
    const Vec2 p = DouniToStage(douni, shiftX);
    return {p.x - half, p.y - half, p.x + half, p.y + half};
}
template <typename Test>
int CountIn(const Frame& f, Test test, StageBox b) {
    return CountPixels(f, test, b.x0, b.y0, b.x1, b.y1);
}

struct StrikeCase {
    PhysicalKey key;
    bool rightHalf;
};

TEST_F(DouniSceneTest, AStruckKeyPressesThePawOfItsSideAndLiftsTheOther) {
    for (const StrikeCase c :
         {StrikeCase{PhysicalKey::J, true}, StrikeCase{PhysicalKey::F, false}}) {
        ASSERT_EQ(IsRightHalfKey(c.key), c.rightHalf);
        PetScenario s;
        s.settings.WhiteOutline = false;
        s.settings.ShowKeyBadges = false;  // a badge would float over the paw
        s.style = {true, true};
        s.Frames(3);
        s.Press(c.key);
        s.Frames(9);
        const PetState& pet = s.pet;
        const Spring& struck = c.rightHalf ? pet.douniRightLift : pet.douniLeftLift;
        const Spring& other = c.rightHalf ? pet.douniLeftLift : pet.douniRightLift;
        ASSERT_LT(struck.value, -0.3f);
        ASSERT_GT(other.value, 0.5f);
        const Frame f = RenderFrameOf(pet, s.settings, Ginger());
        ASSERT_EQ(f.status, 0);
        // The struck paw lies on its key: cream paw over the key point, no pads.
        const Vec2 key = DouniKeyPoint(c.key);
        EXPECT_TRUE(Cream(f.AtStage(DouniToStage(key, pet.bodyShiftX.value).x,
                                    DouniToStage(key, pet.bodyShiftX.value).y)))
            << std::hex
            << f.AtStage(DouniToStage(key, pet.bodyShiftX.value).x,
                         DouniToStage(key, pet.bodyShiftX.value).y);
        EXPECT_EQ(CountIn(f, PadPink, Around(key, 12.0f, pet.bodyShiftX.value)), 0);
        // The other paw is up, its toe beans toward the viewer.
        const DouniSeated pose = ComputeDouniSeated(pet, 1.0f, 1.05f, 1.0f);
        const Vec2 raised = c.rightHalf ? pose.leftPaw : pose.rightPaw;
        EXPECT_GT(CountIn(f, PadPink, Around(raised, 14.0f, pet.bodyShiftX.value)), 20);
        // The struck key is lit under it and went down (its glow is set).
        EXPECT_GT(pet.keyGlow.count(static_cast<std::int32_t>(KeyAlias(c.key))), 0u);
    }
}

TEST_F(DouniSceneTest, StrikeFlashRingsTheLastKeyInTheEyeColour) {
    PetState pet;
    pet.douniLastKey = PhysicalKey::Escape;  // a corner key, away from both paws
    const DouniKeyCell cell = DouniCellOf(PhysicalKey::Escape);
    ASSERT_EQ(cell.kind, DouniCellKind::Key);
    const Vec2 key = DouniKeyPoint(PhysicalKey::Escape);
    const Frame quiet = RenderFrameOf(pet, Plain(), Ginger());
    pet.douniStrikeFlash = 0.1f;
    const Frame flash = RenderFrameOf(pet, Plain(), Ginger());
    EXPECT_EQ(CountIn(quiet, IrisLike, Around(key, 20.0f)), 0);
    EXPECT_GT(CountIn(flash, IrisLike, Around(key, 20.0f)), 40);
}

TEST_F(DouniSceneTest, ContentedCatClosesItsEyesAndCurlsUp) {
    PetState awake;
    const Frame seated = RenderFrameOf(awake, Plain(), Ginger());
    EXPECT_GT(CountPixels(seated, IrisLike), 200) << "seated, the eyes are open";

    PetState content;
    content.douniContent = SpringAt(1.0f);
    content.purr = 0.6f;
    const Frame curled = RenderFrameOf(content, Plain(), Ginger());
    EXPECT_EQ(curled.status, 0);
    EXPECT_EQ(CountPixels(curled, IrisLike), 0) << "contented, the eyes are shut";
    // The desk is gone with the seated scene; the curled body is ginger.
    const Vec2 keys = DouniToStage(DouniTabletPoint(0.3f, 0.7f), 0.0f);
    EXPECT_FALSE(Drawn(curled.AtStage(keys.x, keys.y)));
    EXPECT_TRUE(Drawn(seated.AtStage(keys.x, keys.y)));
    EXPECT_TRUE(Ginger(
        curled.AtStage(DouniToStage({600.0f, 360.0f}, 0).x, DouniToStage({600.0f, 360.0f}, 0).y)));
}

TEST_F(DouniSceneTest, CarriedCatReplacesTheSeatedScene) {
    PetState carried;
    carried.held = SpringAt(1.0f);
    carried.isHeld = true;
    carried.heldTime = 1.0f;
    const Frame f = RenderFrameOf(carried, Plain(), Ginger());
    EXPECT_EQ(f.status, 0);
    // No keyboard, no tablet, no seated head at the right.
    for (Vec2 d :
         {DouniKeyboardPoint(0.9f, 0.5f), DouniTabletPoint(0.5f, 0.5f), Vec2{700.0f, 250.0f}}) {
        const Vec2 p = DouniToStage(d, 0.0f);
        EXPECT_FALSE(Drawn(f.AtStage(p.x, p.y))) << d.x << "," << d.y;
    }
    // The hanging figure fills the middle: belly cream, eyes open.
    EXPECT_TRUE(Cream(f.AtStage(178.0f, 200.0f))) << std::hex << f.AtStage(178.0f, 200.0f);
    EXPECT_GT(CountPixels(f, IrisLike, 130.0f, 90.0f, 230.0f, 150.0f), 100);
}

bool StylusDark(std::uint32_t p) {  // barrel and grip of keyboard theme 0
    return (p >> 24) > 230 && Channel(p, 16) < 110 && Channel(p, 8) < 110 && Channel(p, 0) < 120;
}
bool StylusRim(std::uint32_t p) {  // the barrel's pale grey outline
    const int r = Channel(p, 16);
    return (p >> 24) > 230 && r > 185 && r < 230 && std::abs(r - Channel(p, 8)) < 8 &&
           std::abs(r - Channel(p, 0)) < 8;
}

TEST_F(DouniSceneTest, PenPoseHoldsTheStylusInThePawWithItsNibOnTheTablet) {
    // Two pen points far apart on the tablet (the desk tablet's own units).
    for (const Vec2 pen : {Vec2{43.0f, 251.0f}, Vec2{76.0f, 273.0f}}) {
        PetState pet;
        pet.douniPenPose = SpringAt(1.0f);
        pet.tabletActive = true;
        pet.penX = SpringAt(pen.x);
        pet.penY = SpringAt(pen.y);
        pet.penDown = SpringAt(1.0f);  // the nib lights in the eye colour
        const DouniSeated pose = ComputeDouniSeated(pet, 1.0f, 1.05f, 1.0f);
        ASSERT_TRUE(InDouniQuad(DouniTabletQuad(), pose.nib)) << pen.x << "," << pen.y;
        Settings settings = Plain();
        settings.ShowKeyBadges = false;
        const Frame f = RenderFrameOf(pet, settings, Ginger());
        ASSERT_EQ(f.status, 0);
        // The paw closes over the barrel: cream paw and the dark stylus on it.
        const StageBox grip = Around(pose.rightPaw, 5.0f);
        EXPECT_GT(CountIn(f, Cream, grip), 15) << pen.x << "," << pen.y;
        EXPECT_GT(CountIn(f, StylusDark, grip), 15) << pen.x << "," << pen.y;
        // Below the paw the rimmed barrel ends in the lit nib on the tablet at the pen point.
        const StageBox tip = Around(pose.nib, 4.0f);
        EXPECT_GE(CountIn(f, IrisLike, tip), 1) << pen.x << "," << pen.y;
        EXPECT_GT(CountIn(f, StylusRim, tip), 4) << pen.x << "," << pen.y;
    }
}

struct PoseCase {
    std::string name;
    PetState pet;
    // Share of the pointer's body zone that must be drawn: the carried cat
    // is one figure filling its ellipse, the others leave the box's corners.
    int bodyPercent = 55;
};

std::vector<PoseCase> Poses() {
    std::vector<PoseCase> poses;
    poses.push_back({"seated", PetState{}});
    PetState typing;
    typing.douniRightLift = SpringAt(1.0f);
    typing.douniLeftLift = SpringAt(-1.0f);
    typing.douniLeftPawX = SpringAt(700.0f);
    typing.douniLeftPawY = SpringAt(440.0f);
    typing.douniBounce = SpringAt(1.5f);
    typing.douniSway = SpringAt(-1.5f);
    poses.push_back({"typing", typing});
    PetState pen;
    pen.douniPenPose = SpringAt(1.0f);
    pen.penX = SpringAt(60.0f);
    pen.penY = SpringAt(262.0f);
    poses.push_back({"pen", pen});
    PetState content;
    content.douniContent = SpringAt(1.0f);
    content.purr = 0.6f;
    poses.push_back({"content", content});
    PetState carried;
    carried.held = SpringAt(1.0f);
    carried.isHeld = true;
    carried.heldTime = 1.0f;
    carried.dragSwayX = SpringAt(0.8f);
    poses.push_back({"carried", carried, 70});
    return poses;
}

TEST_F(DouniSceneTest, PointerTestAgreesWithThePictureInEveryPose) {
    for (bool outline : {false, true}) {
        Settings settings;
        settings.WhiteOutline = outline;
        for (const PoseCase& pose : Poses()) {
            const Frame f = RenderFrameOf(pose.pet, settings, Ginger());
            ASSERT_EQ(f.status, 0) << pose.name;
            int drawn = 0, drawnOutside = 0, head = 0, headDrawn = 0, body = 0, bodyDrawn = 0;
            for (float y = 1.0f; y < 320.0f; y += 3.0f) {
                for (float x = 1.0f; x < 360.0f; x += 3.0f) {
                    const bool d = Drawn(f.AtStage(x, y));
                    const PetHit hit = HitTestPet({x, y}, pose.pet, Ginger());
                    drawn += d;
                    if (hit == PetHit::Nothing) drawnOutside += d;
                    if (hit == PetHit::Head) {
                        ++head;
                        headDrawn += d;
                    }
                    if (hit == PetHit::Body) {
                        ++body;
                        bodyDrawn += d;
                    }
                }
            }
            const std::string what = pose.name + (outline ? " outlined" : "");
            // Clicks pass through only where nothing is drawn.
            EXPECT_LT(drawnOutside, drawn / 50) << what << ": " << drawnOutside << " of " << drawn;
            // The head and body the pointer finds are mostly drawn there (the
            // pointer's ellipses and box are rounder than a cat).
            if (head > 0) {
                EXPECT_GT(headDrawn, head * 2 / 3) << what << ": head " << headDrawn << "/" << head;
            }
            EXPECT_GT(bodyDrawn, body * pose.bodyPercent / 100)
                << what << ": body " << bodyDrawn << "/" << body;
        }
    }
}

TEST_F(DouniSceneTest, HeadCentreIsHeadAndCustomRegionsShowOnTheCloseUp) {
    CatSkin skin = Ginger();
    // A blue patch on the forehead (head space, face units) and a green one
    // on the body (body space).
    SkinRegion forehead;
    forehead.space = RegionSpace::Head;
    forehead.fill = SkinColorFromRgb(0x2040E0);
    forehead.outlinePoints = {{-14.0f, -30.0f}, {14.0f, -30.0f}, {14.0f, -16.0f}, {-14.0f, -16.0f}};
    SkinRegion flank = forehead;
    flank.space = RegionSpace::Body;
    flank.fill = SkinColorFromRgb(0x20C040);
    flank.outlinePoints = {
        {-400.0f, -400.0f}, {400.0f, -400.0f}, {400.0f, 400.0f}, {-400.0f, 400.0f}};
    // A red band along the whole tail, and the same red over the middle of
    // the screen-right ear.
    SkinRegion band = forehead;
    band.space = RegionSpace::Tail;
    band.fill = SkinColorFromRgb(0xE02020);
    // Points are mapped one by one, so the outline follows the bend only
    // where it has points: one every 5 percent, out along one edge and back.
    band.outlinePoints.clear();
    for (int i = 0; i <= 20; ++i) band.outlinePoints.push_back({5.0f * i, -6.0f});
    for (int i = 20; i >= 0; --i) band.outlinePoints.push_back({5.0f * i, 6.0f});
    SkinRegion ear = band;
    ear.space = RegionSpace::RightEar;
    ear.outlinePoints = {{0.0f, 0.0f}, {100.0f, 0.0f}, {50.0f, -90.0f}};
    skin.regions = {forehead, flank, band, ear};
    const Frame f = RenderFrameOf(PetState{}, Plain(), skin);
    ASSERT_EQ(f.status, 0);
    const DouniSeated pose = ComputeDouniSeated(PetState{}, 1.0f, 1.05f, 1.0f);
    const Vec2 brow =
        DouniToStage({pose.head.centre.x, pose.head.centre.y - 23.0f * pose.head.faceScale}, 0.0f);
    const std::uint32_t blue = f.AtStage(brow.x, brow.y);
    EXPECT_TRUE(Channel(blue, 0) > 200 && Channel(blue, 16) < 60) << std::hex << blue;
    EXPECT_EQ(HitTestPet(brow, PetState{}, skin), PetHit::Head);
    // The body region covers the back of the loaf, not the head.
    const Vec2 back = DouniToStage({250.0f, 330.0f}, 0.0f);
    const std::uint32_t green = f.AtStage(back.x, back.y);
    EXPECT_TRUE(Channel(green, 8) > 170 && Channel(green, 16) < 60) << std::hex << green;
    EXPECT_FALSE(Channel(blue, 8) > 170 && Channel(blue, 16) < 60);
    const auto red = [](std::uint32_t p) {
        return (p >> 24) > 230 && Channel(p, 16) > 200 && Channel(p, 8) < 60 && Channel(p, 0) < 60;
    };
    // Tail midpoint of the cubic (t = 0.5) and the right ear's middle.
    const Vec2 tail = DouniToStage(
        {(kDouniTailRoot.x + 3.0f * kDouniTailC1.x + 3.0f * kDouniTailC2.x + kDouniTailTip.x) /
             8.0f,
         (kDouniTailRoot.y + 3.0f * kDouniTailC1.y + 3.0f * kDouniTailC2.y + kDouniTailTip.y) /
             8.0f},
        0.0f);
    EXPECT_TRUE(red(f.AtStage(tail.x, tail.y))) << std::hex << f.AtStage(tail.x, tail.y);
    EXPECT_GT(CountPixels(f, red, 0.0f, 0.0f, 360.0f, 200.0f), 8) << "the ear, above the skull";
    EXPECT_EQ(CountPixels(RenderFrameOf(PetState{}, Plain(), Ginger()), red), 0);
}

TEST_F(DouniSceneTest, StickersSitOnTheCloseUpHeadAndTailTip) {
    // A solid red 16 x 16 PNG at the head top and one at the tail tip.
    const std::string red =
        "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/"
        "9hAAAAGUlEQVR4nGP4z8DwnxLMMGrAqAGjBgwXAwAwxP4QHCfkAA"
        "AAAABJRU5ErkJggg==";
    auto skinWith = [&](const char* anchor) {
        const std::string text =
            std::string(R"({"formatVersion":1,"name":"S","renderStyle":"douni",)") +
            R"("palette":{"body":"#E8A25C"},"decorations":[{"anchor":")" + anchor +
            R"(","png":"data:image/png;base64,)" + red + R"("}]})";
        CatSkin skin;
        std::string error;
        EXPECT_TRUE(ReadCatSkin(text, skin, error)) << error;
        return skin;
    };
    const auto pure = [](std::uint32_t p) { return p == 0xFFFF0000u; };
    const DouniSeated pose = ComputeDouniSeated(PetState{}, 1.0f, 1.0f, 1.0f);
    const Frame top = RenderFrameOf(PetState{}, Plain(), skinWith("headTop"));
    const Vec2 head = DouniToStage(pose.head.centre, 0.0f);
    // Above the head centre, on the skull.
    EXPECT_GT(CountPixels(top, pure, head.x - 20.0f, head.y - 50.0f, head.x + 20.0f, head.y), 40);
    const Frame tip = RenderFrameOf(PetState{}, Plain(), skinWith("tailTip"));
    const Vec2 end = DouniToStage(kDouniTailTip, 0.0f);
    EXPECT_GT(CountPixels(tip, pure, end.x - 15.0f, end.y - 15.0f, end.x + 15.0f, end.y + 15.0f),
              40);
    EXPECT_EQ(CountPixels(tip, pure, head.x - 20.0f, head.y - 50.0f, head.x + 20.0f, head.y), 0);
}

TEST_F(DouniSceneTest, EveryPoseWearsTheWhiteRimOnlyWithTheOutlineOn) {
    for (const PoseCase& pose : Poses()) {
        Settings on;
        on.WhiteOutline = true;
        EXPECT_GT(RimPixels(RenderFrameOf(pose.pet, on, Ginger())), 300) << pose.name;
        EXPECT_LT(RimPixels(RenderFrameOf(pose.pet, Plain(), Ginger())), 20) << pose.name;
    }
}

}  // namespace
