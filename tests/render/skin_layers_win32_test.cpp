// Custom skin layers painted on the cat: where each space puts them and what moves them.
#include <cmath>
#include <string>

#include "pet/tail_curve.h"
#include "render/face_point.h"
#include "render/scene_frame.h"
#include "render_harness_win32.h"
#include "skins/cat_skin_reader.h"

namespace {

class SkinLayersTest : public RenderSuite {};

// A solid red 16 x 16 PNG.
constexpr const char* kRedPng =
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGUlEQVR4nGP4z8DwnxLMMGrAqAGjBgwXAwAwxP4QHCfkAA"
    "AAAABJRU5ErkJggg==";

CatSkin SkinOf(const std::string& layers) {
    const std::string text =
        R"({"formatVersion":1,"name":"Layers","palette":{"body":"#F0E6D8","tail":"#F0E6D8"},)" +
        layers + "}";
    CatSkin skin;
    std::string error;
    EXPECT_TRUE(ReadCatSkin(text, skin, error)) << error;
    return skin;
}

std::string Sticker(const char* anchor, const char* png = kRedPng) {
    return std::string(R"({"anchor":")") + anchor + R"(","png":"data:image/png;base64,)" + png +
           R"(","scale":0.5})";
}

// Where pixels of one exact colour are, in Stage units.
struct Spot {
    double count = 0;
    double x = 0;
    double y = 0;
};

Spot SpotOf(const Frame& frame, std::uint32_t rgb) {
    Spot s;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = frame.At(x, y);
            if ((p >> 24) != 0xFF || (p & 0xFFFFFFu) != rgb) continue;
            s.count += 1;
            s.x += (x + 0.5) * 360.0 / frame.width;
            s.y += (y + 0.5) * 320.0 / frame.height;
        }
    }
    if (s.count > 0) {
        s.x /= s.count;
        s.y /= s.count;
    }
    return s;
}

Settings Quiet() {
    Settings settings;
    settings.WhiteOutline = false;
    settings.KeyboardMarquee = false;
    return settings;
}

constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kRed = 0xFF0000;

// A head region round (-30, -12), a skull stroke on the forehead, a head mark on the right
// cheek and a sticker on the head top.
const char* kHeadLayers =
    R"("regions":[{"space":"head","fill":"#00FF00","anchors":[{"x":-38,"y":-20},{"x":-22,"y":-20},)"
    R"({"x":-22,"y":-4},{"x":-38,"y":-4}]}],)"
    R"("marks":[{"space":"skull","kind":"stroke","color":"#0000FF","width":4,"points":[[-6,-26],[6,-26]]},)"
    R"({"space":"head","kind":"polygon","color":"#FF00FF","points":[[20,8],[34,8],[34,18],[20,18]]}],)"
    R"("decorations":[)";

TEST_F(SkinLayersTest, HeadLayersSitWhereTheirSpacesPutThemAndOnlyHeadSpaceTurns) {
    const CatSkin skin = SkinOf(std::string(kHeadLayers) + Sticker("headTop") + "]");
    const Settings settings = Quiet();
    Spot region[2];
    Spot skull[2];
    Spot cheek[2];
    Spot sticker[2];
    Vec2 heads[2];
    const float gazes[2] = {-0.9f, 0.9f};
    for (int i = 0; i < 2; ++i) {
        PetState pet;
        pet.gazeX.value = gazes[i];
        const Frame frame = RenderFrameOf(pet, settings, skin);
        region[i] = SpotOf(frame, kGreen);
        skull[i] = SpotOf(frame, kBlue);
        cheek[i] = SpotOf(frame, kMagenta);
        sticker[i] = SpotOf(frame, kRed);
        ASSERT_GT(region[i].count, 20);
        ASSERT_GT(skull[i].count, 5);
        ASSERT_GT(cheek[i].count, 20);
        ASSERT_GT(sticker[i].count, 10);

        const Vec2 head = DrawnHeadCentre(ComputeSceneFrame(pet, skin));
        heads[i] = head;
        const Vec2 expected = FacePoint({-30.0f, -12.0f}, false, skin, head, pet, false);
        EXPECT_NEAR(region[i].x, expected.x, 2.5) << "gaze " << gazes[i];
        EXPECT_NEAR(region[i].y, expected.y, 2.5) << "gaze " << gazes[i];
        const Vec2 forehead = FacePoint({0.0f, -26.0f}, true, skin, head, pet, false);
        EXPECT_NEAR(skull[i].x, forehead.x, 1.5);
        EXPECT_NEAR(skull[i].y, forehead.y, 1.5);
        const Vec2 top = FacePoint({0.0f, -30.0f}, false, skin, head, pet, false);
        EXPECT_NEAR(sticker[i].x, top.x, 1.5);
        EXPECT_NEAR(sticker[i].y, top.y, 1.5);
    }
    // Turning the head moves the head-space layers across the face; the skull mark keeps its
    // place on the head.
    const auto across = [&](const Spot* spot) {
        return (spot[1].x - heads[1].x) - (spot[0].x - heads[0].x);
    };
    EXPECT_GT(std::abs(across(region)), 4.0);
    EXPECT_GT(std::abs(across(cheek)), 4.0);
    EXPECT_LT(std::abs(across(skull)), 1.0);  // a pixel of rounding
}

TEST_F(SkinLayersTest, AStickerFollowsTheTailTipAndBrokenPngsShowNothing) {
    // A second sticker whose PNG does not decode: it must draw nothing and never be retried.
    const CatSkin skin =
        SkinOf(R"("decorations":[)" + Sticker("tailTip") + "," +
               Sticker("face", "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGUlE") + "]");
    const Settings settings = Quiet();
    Spot tip[2];
    for (int i = 0; i < 2; ++i) {
        PetState pet;
        pet.tailFlickX.value = i == 0 ? 0.0f : 24.0f;
        pet.tailFlickY.value = i == 0 ? 0.0f : -16.0f;
        const Frame first = RenderFrameOf(pet, settings, skin);
        const Frame second = RenderFrameOf(pet, settings, skin);
        tip[i] = SpotOf(second, kRed);
        ASSERT_GT(tip[i].count, 10);
        const SceneFrame scene = ComputeSceneFrame(pet, skin);
        const Vec2 end = ComputeTailCurve(scene.bodyX, scene.bodyY, pet, skin).p[3];
        EXPECT_NEAR(tip[i].x, end.x, 1.5);
        EXPECT_NEAR(tip[i].y, end.y, 1.5);
        // Both stickers were decoded by the first frame of this skin record only.
        EXPECT_EQ(first.stats.decodedBitmaps, i == 0 ? 2u : 0u);
        EXPECT_EQ(second.stats.decodedBitmaps, 0u);
        EXPECT_EQ(first.pixels, second.pixels);
    }
    EXPECT_GT(std::hypot(tip[1].x - tip[0].x, tip[1].y - tip[0].y), 10.0);

    // Without the broken sticker the frame is the same: it drew nothing.
    const CatSkin tailOnly = SkinOf(R"("decorations":[)" + Sticker("tailTip") + "]");
    PetState pet;
    pet.tailFlickX.value = 24.0f;
    EXPECT_EQ(RenderFrameOf(pet, settings, tailOnly).pixels,
              RenderFrameOf(pet, settings, skin).pixels);
}

TEST_F(SkinLayersTest, BodyAndTailLayersStayInsideTheirParts) {
    // A body region far larger than the body and a tail mark past the tip (clamped to it).
    const CatSkin skin =
        SkinOf(R"("regions":[{"space":"body","fill":"#00FF00","anchors":[{"x":-400,"y":-400},)"
               R"({"x":400,"y":-400},{"x":400,"y":400},{"x":-400,"y":400}]}],)"
               R"("marks":[{"space":"tail","kind":"stroke","color":"#0000FF","width":6,)"
               R"("points":[[150,-2],[150,2]]}])");
    PetState pet;
    const Frame frame = RenderFrameOf(pet, Quiet(), skin);
    const Spot body = SpotOf(frame, kGreen);
    const SceneFrame scene = ComputeSceneFrame(pet, skin);
    ASSERT_GT(body.count, 500);
    // Clipped to the silhouette below the jaw: nothing on the face, nothing outside the cat.
    const Vec2 head = DrawnHeadCentre(scene);
    EXPECT_NE(frame.AtStage(head.x, head.y) & 0xFFFFFFu, kGreen);
    EXPECT_EQ(frame.AtStage(20.0f, 20.0f) >> 24, 0u);
    const Spot tail = SpotOf(frame, kBlue);
    ASSERT_GT(tail.count, 3);
    const Vec2 end = ComputeTailCurve(scene.bodyX, scene.bodyY, pet, skin).p[3];
    EXPECT_NEAR(tail.x, end.x, 2.0);
    EXPECT_NEAR(tail.y, end.y, 2.0);
}

}  // namespace
