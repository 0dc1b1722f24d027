/*
 * Unit tests of the pure placement rules for skin layers: how points given in one region space map
 * to Stage coordinates for the tail, ears, body, head and skull. They also cover the jaw polygon,
 * sticker anchors, and the rule that hides a layer on a carried cat. Each test builds a small
 * placement by hand, so every expected point can be worked out from its numbers.
 */
#include "render/skin_layer_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The x and y components are checked separately, each within the tolerance, which defaults to
// 1e-3.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The set flag is raised so the colour counts as given. Components run from 0 to 1.
SkinColor Rgb(double r, double g, double b) {
    SkinColor c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.set = true;
    return c;
}

}  // namespace

// The tail is a straight curve from x 0 to 30, so the first coordinate acts as a percentage along
// it, clamped at both ends: 150 gives the end and -20 the start. For 50 by 3, the point is the
// midpoint 15, and the offset is 3 times thickness 2, giving 6 down the screen.
TEST(SkinLayerMappingTest, TailPositionsClampToTheCurveAndOffsetsFollowItsNormal) {
    LayerPlacement placement;
    placement.tail.p[0] = {0.0f, 0.0f};
    placement.tail.p[1] = {10.0f, 0.0f};
    placement.tail.p[2] = {20.0f, 0.0f};
    placement.tail.p[3] = {30.0f, 0.0f};
    placement.tail.thickness = 2.0f;
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Tail, {150.0f, 0.0f}), {30.0f, 0.0f});
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Tail, {-20.0f, 0.0f}), {0.0f, 0.0f});
    // Along +x the normal (-B'y, B'x) points down the screen; the offset is scaled by thickness.
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Tail, {50.0f, 3.0f}), {15.0f, 6.0f});
}

// The second coordinate runs up towards the apex. (0, 0) is the first corner, (100, 0) the second,
// and (0, -100) the apex at (10, -30).
TEST(SkinLayerMappingTest, EarPercentagesOfTheTriangle) {
    LayerPlacement placement;
    placement.ear = {{0.0f, 0.0f}, {20.0f, 0.0f}, {10.0f, -30.0f}};
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::LeftEar, {0.0f, 0.0f}), {0.0f, 0.0f});
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::RightEar, {100.0f, 0.0f}), {20.0f, 0.0f});
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::LeftEar, {0.0f, -100.0f}), {10.0f, -30.0f});
}

TEST(SkinLayerMappingTest, BodySpaceScalesShiftsAndLeans) {
    LayerPlacement placement;
    placement.body.anchor = {100.0f, 200.0f};
    placement.body.scaleX = 1.5f;
    placement.body.scaleY = 0.5f;
    // (10, -64) scales to (15, -32), and adding the anchor gives (115, 168).
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Body, {10.0f, -64.0f}), {115.0f, 168.0f});
    placement.body.shiftY = 44.0f;  // the carried pose's own mapping
    // The shift is applied before scaling, so (0, -44) cancels it and lands on the anchor. A
    // quarter-turn lean then turns the upward offset of 10 to the right, giving (110, 200).
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Body, {0.0f, -44.0f}), {100.0f, 200.0f});
    placement.body.shiftY = 0.0f;
    placement.body.scaleY = 1.0f;
    placement.body.lean = static_cast<float>(std::acos(-1.0) / 2.0);  // a quarter turn
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Body, {0.0f, -10.0f}), {110.0f, 200.0f});
}

// Turning the head with yaw 1 leaves the skull point in place, while the head point moves by more
// than 2 units across.
TEST(SkinLayerMappingTest, SkullIgnoresTheTurnThatMovesTheHead) {
    LayerPlacement placement;
    placement.head.centre = {180.0f, 120.0f};
    const Vec2 skull = PlaceLayerPoint(placement, RegionSpace::Skull, {10.0f, -20.0f});
    const Vec2 head = PlaceLayerPoint(placement, RegionSpace::Head, {10.0f, -20.0f});
    placement.head.yaw = 1.0f;
    ExpectNear(PlaceLayerPoint(placement, RegionSpace::Skull, {10.0f, -20.0f}), skull);
    EXPECT_GT(std::abs(PlaceLayerPoint(placement, RegionSpace::Head, {10.0f, -20.0f}).x - head.x),
              2.0f);
}

// The first argument scales the cheeks. The face polygon begins at a far upper corner and the
// below polygon at a far lower corner, and the face polygon closes at x -400 on the chin line y 8.
// With 1.2, the cheek point at -44 becomes -52.8.
TEST(SkinLayerMappingTest, JawPolygonSplitsAtTheChinLine) {
    const auto face = JawPolygon(1.0f, true);
    const auto below = JawPolygon(1.2f, false);
    ExpectNear(face[0], {-400.0f, -400.0f});
    ExpectNear(below[0], {-400.0f, 400.0f});
    ExpectNear(face[3], {44.0f, 8.0f});
    ExpectNear(face[19], {0.0f, 34.0f});  // the chin, end of the first curve
    ExpectNear(face[35], {-44.0f, 8.0f});
    ExpectNear(below[35], {-52.8f, 8.0f});  // cheeks widen with cheekFullness
    ExpectNear(face[36], {-400.0f, 8.0f});
}

TEST(SkinLayerMappingTest, StickersAtTheirAnchorsWithOverrides) {
    HeadPose head;
    head.centre = {180.0f, 120.0f};
    head.scale = 1.0f;
    BodyLayerFrame body;
    body.anchor = {180.0f, 240.0f};
    SkinDecoration sticker;
    sticker.anchor = StickerAnchor::Neck;
    // Upright without droop: 64 units above the body anchor.
    ExpectNear(PlaceSticker(sticker, head, body, {}, std::nullopt, std::nullopt).at,
               {180.0f, 176.0f});
    // An override point replaces the neck anchor and the offset is added to it: (50, 60) plus (3,
    // -2) gives (53, 58).
    sticker.offsetX = 3.0f;
    sticker.offsetY = -2.0f;
    ExpectNear(PlaceSticker(sticker, head, body, {}, Vec2{50.0f, 60.0f}, std::nullopt).at,
               {53.0f, 58.0f});
    // The tail tip anchor uses the tip that is passed in, unless the last override replaces it.
    sticker.anchor = StickerAnchor::TailTip;
    ExpectNear(PlaceSticker(sticker, head, body, {290.0f, 200.0f}, std::nullopt, std::nullopt).at,
               {293.0f, 198.0f});
    ExpectNear(
        PlaceSticker(sticker, head, body, {290.0f, 200.0f}, std::nullopt, Vec2{10.0f, 20.0f}).at,
        {13.0f, 18.0f});
    sticker.anchor = StickerAnchor::HeadTop;
    sticker.offsetX = 0.0f;
    sticker.offsetY = 0.0f;
    head.yaw = 2.0f;  // the head turned far: the sticker narrows, but not below 0.55
    head.roll = 0.1f;
    // The width scale stops at 0.55 however far the head turns, the height scale stays 1, and the
    // rotation is the roll converted to degrees.
    const StickerPlace top = PlaceSticker(sticker, head, body, {}, std::nullopt, std::nullopt);
    EXPECT_NEAR(top.sx, 0.55f, 1e-4f);
    EXPECT_NEAR(top.sy, 1.0f, 1e-4f);
    EXPECT_NEAR(top.rotationDegrees, 0.1f * 180.0f / 3.14159265f, 1e-3f);
}

// A layer is hidden only when its colour is near the drawn patch colour and its span is centred
// enough. It is also hidden when it is near the back colour on a side-coloured coat. One case
// changes just the side flag to show it matters.
TEST(SkinLayerMappingTest, CarriedPoseLeavesToThePatchWhatItStandsFor) {
    CarriedLayerRule rule;
    rule.patchDrawn = true;
    rule.patchColour = Rgb(1.0, 1.0, 1.0);
    rule.back = Rgb(0.2, 0.2, 0.2);
    struct Case {
        SkinColor colour;
        float minX;
        float maxX;
        bool sideColoured;
        bool hidden;
    } cases[] = {
        {Rgb(0.95, 0.95, 0.95), -30.0f, 30.0f, false, true},   // a white belly band
        {Rgb(0.95, 0.95, 0.95), -30.0f, -9.0f, false, false},  // off to one side
        {Rgb(0.95, 0.95, 0.95), -30.0f, 80.0f, false, false},  // not centred enough
        {Rgb(0.5, 0.5, 0.5), -30.0f, 30.0f, false, false},     // another colour
        {Rgb(0.25, 0.22, 0.2), -5.0f, 5.0f, true, true},       // the back colour of a side coat
        {Rgb(0.25, 0.22, 0.2), -5.0f, 5.0f, false, false},
    };
    for (const Case& c : cases) {
        rule.sideColoured = c.sideColoured;
        EXPECT_EQ(CarriedLayerHidden(rule, c.colour, c.minX, c.maxX), c.hidden)
            << c.minX << ".." << c.maxX;
    }
    // The colour (242, 238, 228) counts as cream. Lowering only blue to 200 stops it counting.
    EXPECT_TRUE(IsCreamMark(Rgb(242.0 / 255, 238.0 / 255, 228.0 / 255)));
    EXPECT_FALSE(IsCreamMark(Rgb(242.0 / 255, 238.0 / 255, 200.0 / 255)));
}
