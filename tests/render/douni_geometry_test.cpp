/*
 * Checks the douni style's geometry in its own coordinates, with DouniToStage mapping those to the
 * Stage where HitTestPet works (no body shift here). It covers keyboard cells and key quads, where
 * the tablet sits and how the pen maps onto it, and how the seated, contented and carried groups
 * blend. It also covers the seated paw pose and whether the pointer's hit test covers the drawn
 * head and body across shapes and motions.
 */
#include "render/douni_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "keys/physical_key.h"
#include "pet/pet_reactions.h"
#include "pet/pet_state.h"
#include "render/hit_test.h"
#include "skins/cat_skin.h"

namespace {

// A default skin switched to the douni render style, used by the hit tests below.
CatSkin DouniSkin() {
    CatSkin skin;
    skin.renderStyle = RenderStyle::Douni;
    return skin;
}

TEST(DouniKeyboardTest, EveryKeyPointLiesOnTheKeyDrawnForIt) {
    // Walks every key value below None.
    for (int k = 0; k < static_cast<int>(PhysicalKey::None); ++k) {
        const auto key = static_cast<PhysicalKey>(k);
        const DouniKeyCell cell = DouniCellOf(key);
        // Keys with no cell are not drawn, so they have no point to check.
        if (cell.kind == DouniCellKind::None) continue;
        const DouniQuad quad =
            DouniKeyQuad(cell.column, cell.row, cell.kind == DouniCellKind::Space, 0.0f);
        EXPECT_TRUE(InDouniQuad(quad, DouniKeyPoint(key))) << "key " << k;
        EXPECT_TRUE(InDouniQuad(DouniKeyboardSlab(), DouniKeyPoint(key))) << "key " << k;
        if (cell.kind == DouniCellKind::Key) {
            // Columns 2 to 5 of the bottom row belong to the space bar, so an ordinary key placed
            // there would be hidden under it.
            EXPECT_FALSE(cell.row == kDouniRows - 1 && cell.column >= 2 && cell.column <= 5)
                << "key " << k << " falls on the space bar";
        }
    }
}

TEST(DouniKeyboardTest, PressedKeyGoesDownAndKeysDoNotOverlap) {
    const DouniQuad rest = DouniKeyQuad(3, 1, false, 0.0f);
    const DouniQuad down = DouniKeyQuad(3, 1, false, 1.0f);
    // A full press moves the key down the screen (larger y) without any sideways shift.
    EXPECT_GT(down[0].y, rest[0].y);
    EXPECT_FLOAT_EQ(down[0].x, rest[0].x);
    const DouniQuad next = DouniKeyQuad(4, 1, false, 0.0f);
    // Keys must not overlap: no corner of the resting key in column 4 may lie inside the key in
    // column 3.
    for (const Vec2& p : next) EXPECT_FALSE(InDouniQuad(rest, p));
}

TEST(DouniKeyboardTest, TabletLiesOnTheMatBesideTheKeyboard) {
    const DouniQuad slab = DouniKeyboardSlab();
    for (const Vec2& p : DouniTabletQuad()) {
        // Every tablet corner lies off the keyboard slab and no further left than the mat's left
        // edge.
        EXPECT_FALSE(InDouniQuad(slab, p));
        EXPECT_GE(p.x, kDouniMatLeft);
    }
    // The whole range of the desk's pen lands inside the tablet, and a pen at
    // the left of the desk's tablet lands at the left of this one.
    for (float x : {18.0f, 40.0f, 60.0f, 100.0f, 0.0f, 500.0f}) {
        for (float y : {230.0f, 260.0f, 290.0f, 0.0f}) {
            EXPECT_TRUE(InDouniQuad(DouniTabletQuad(), DouniPenOnTablet(x, y))) << x << "," << y;
        }
    }
    // The mapping keeps the pen's order on both axes.
    EXPECT_LT(DouniPenOnTablet(40.0f, 260.0f).x, DouniPenOnTablet(70.0f, 260.0f).x);
    EXPECT_LT(DouniPenOnTablet(50.0f, 245.0f).y, DouniPenOnTablet(50.0f, 275.0f).y);
}

TEST(DouniGroupsTest, OpacitiesFollowTheContentAndCarryBlends) {
    PetState pet;
    DouniOpacities o = DouniGroupOpacities(pet);
    // A default PetState is fully seated, with the other two groups hidden.
    EXPECT_FLOAT_EQ(o.seated, 1.0f);
    EXPECT_FLOAT_EQ(o.content, 0.0f);
    EXPECT_FLOAT_EQ(o.carried, 0.0f);

    pet.douniContent = SpringAt(0.5f);
    o = DouniGroupOpacities(pet);
    EXPECT_FLOAT_EQ(o.content, 0.5f);  // smooth(0.5)
    // The seated group fades out as the content group fades in: here 1 - 0.5.
    EXPECT_FLOAT_EQ(o.seated, 0.5f);

    pet.douniContent = SpringAt(1.0f);
    pet.held = SpringAt(0.11f);
    o = DouniGroupOpacities(pet);
    // Content is full while held is 0.11. The expected fade restates the hold blend, carried sits
    // at Smooth(0.5), and seated has already gone with full content.
    const float fade = 1.0f - Smooth(Smooth(0.11f) / 0.48f);
    EXPECT_NEAR(o.carried, Smooth(0.5f), 1e-6f);
    EXPECT_NEAR(o.content, fade, 1e-6f);
    EXPECT_NEAR(o.seated, 0.0f, 1e-6f);

    pet.held = SpringAt(0.6f);
    o = DouniGroupOpacities(pet);
    // At held 0.6 the carried group is fully opaque and content is gone.
    EXPECT_FLOAT_EQ(o.carried, 1.0f);
    EXPECT_FLOAT_EQ(o.content, 0.0f);
}

TEST(DouniSeatedTest, LiftRaisesAndPressLowersEachPawOnItsOwn) {
    PetState pet;
    // Scales of 1 for head, cheek and ears, the same arguments the ShapeCase fields supply below.
    const DouniSeated rest = ComputeDouniSeated(pet, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(rest.rightPaw.x, pet.douniRightPawX.value);
    EXPECT_FLOAT_EQ(rest.leftPaw.y, pet.douniLeftPawY.value);

    // A positive lift raises a paw and a negative one presses it, each paw independently.
    pet.douniRightLift = SpringAt(1.0f);
    pet.douniLeftLift = SpringAt(-1.0f);
    const DouniSeated s = ComputeDouniSeated(pet, 1.0f, 1.0f, 1.0f);
    // A full raise lifts the right paw by more than 60 units.
    EXPECT_LT(s.rightPaw.y, rest.rightPaw.y - 60.0f);
    EXPECT_FLOAT_EQ(s.rightRaise, 1.0f);
    EXPECT_GT(s.leftPaw.y, rest.leftPaw.y);
    EXPECT_FLOAT_EQ(s.leftPress, 1.0f);
    // Pressing a paw does not count as raising it.
    EXPECT_FLOAT_EQ(s.leftRaise, 0.0f);

    // In the pen pose the right paw holds the stylus on the tablet.
    pet.douniPenPose = SpringAt(1.0f);
    pet.tabletActive = true;
    pet.penX = SpringAt(60.0f);
    pet.penY = SpringAt(260.0f);
    // In the full pen pose the nib must be on the tablet, the right paw within 70 units of it and
    // not raised.
    const DouniSeated pen = ComputeDouniSeated(pet, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(InDouniQuad(DouniTabletQuad(), pen.nib));
    EXPECT_LT(std::hypot(pen.rightPaw.x - pen.nib.x, pen.rightPaw.y - pen.nib.y), 70.0f);
    EXPECT_FLOAT_EQ(pen.rightRaise, 0.0f);
    // The nib lands within 8 units of the pen point mapped two desk units lower than penY.
    EXPECT_LT(std::hypot(pen.nib.x - DouniPenOnTablet(60.0f, 262.0f).x,
                         pen.nib.y - DouniPenOnTablet(60.0f, 262.0f).y),
              8.0f);
    // A mouse user's cat draws in the middle of the tablet, whatever the old pen point.
    pet.tabletActive = false;
    const DouniSeated mouse = ComputeDouniSeated(pet, 1.0f, 1.0f, 1.0f);
    // Only x is checked against the tablet's centre.
    EXPECT_FLOAT_EQ(mouse.nib.x, DouniTabletPoint(0.5f, 0.5f).x);
}

// Points around a drawn head: its skull outline (a little inside) and the
// ear tips, on the Stage.
std::vector<Vec2> HeadPoints(const DouniHead& h, float bodyShiftX) {
    std::vector<Vec2> points;
    // Each local point is rotated by the head tilt about the head centre, then mapped to the
    // Stage.
    const float c = std::cos(h.tilt);
    const float s = std::sin(h.tilt);
    auto put = [&](Vec2 local) {
        const Vec2 d{h.centre.x + c * local.x - s * local.y,
                     h.centre.y + s * local.x + c * local.y};
        points.push_back(DouniToStage(d, bodyShiftX));
    };
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) / 24.0f * 6.2831853f;
        // 24 points at 0.96 of the half sizes, just inside the skull outline, so the test stays
        // clear of the exact edge.
        put({0.96f * h.rx * std::cos(a), 0.96f * h.ry * std::sin(a)});
    }
    // The ear tips (0.58, -1.02 of the half sizes, grown by the ear scale
    // about the ear base).
    for (float side : {-1.0f, 1.0f}) {
        // The ear tip moves from the ear base (0.575, -0.665) toward (0.58, -1.02) by earScale.
        // With earScale 1, x = 0.58 * rx * 0.97, pulled slightly inward.
        const float bx = 0.575f;
        const float by = -0.665f;
        put({side * (bx + (0.58f - bx) * h.earScale) * h.rx * 0.97f,
             (by + (-1.02f - by) * h.earScale) * h.ry * 0.97f});
    }
    return points;
}

// Head, cheek and ear scales, passed in that order to the Compute functions.
struct ShapeCase {
    float headScale;
    float cheek;
    float ears;
};

TEST(DouniHitTest, DrawnHeadLiesInsideTheHeadThePointerFinds) {
    const CatSkin skin = DouniSkin();
    // Default, larger and smaller shapes.
    const ShapeCase shapes[] = {{1.0f, 1.0f, 1.0f}, {1.15f, 1.25f, 1.25f}, {0.9f, 0.85f, 0.8f}};
    struct Motion {
        float bounce, sway, gazeX, gazeY, drop, pen;
    };
    // Rest, the two extremes of bounce, sway, gaze and head drop, and two pen-pose mixes.
    const Motion motions[] = {{0, 0, 0, 0, 0, 0},
                              {1.2f, 1, 1, 1, 12, 0},
                              {-1.2f, -1, -1, -1, -12, 0},
                              {1, -1, 0.5f, 0, 5, 1},
                              {-1, 1, -1, 1, 0, 1}};
    for (const ShapeCase& shape : shapes) {
        for (const Motion& m : motions) {
            PetState pet;
            pet.douniBounce = SpringAt(m.bounce);
            pet.douniSway = SpringAt(m.sway);
            pet.gazeX = SpringAt(m.gazeX);
            pet.gazeY = SpringAt(m.gazeY);
            pet.headDrop = SpringAt(m.drop);
            pet.douniPenPose = SpringAt(m.pen);
            const DouniSeated s = ComputeDouniSeated(pet, shape.headScale, shape.cheek, shape.ears);
            for (const Vec2& p : HeadPoints(s.head, 0.0f)) {
                EXPECT_EQ(HitTestPet(p, pet, skin), PetHit::Head)
                    << p.x << "," << p.y << " scale " << shape.headScale << " sway " << m.sway;
            }
        }
        PetState content;
        content.douniContent = SpringAt(1.0f);
        // The fully contented pose with the same shape.
        const DouniContent c =
            ComputeDouniContent(content, shape.headScale, shape.cheek, shape.ears);
        for (const Vec2& p : HeadPoints(c.head, 0.0f))
            EXPECT_EQ(HitTestPet(p, content, skin), PetHit::Head) << p.x << "," << p.y;
        // The curled body within the body ellipse of the contented cat.
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) / 24.0f * 6.2831853f;
            const Vec2 d{c.body.centre.x + 0.98f * c.body.rx * std::cos(a),
                         c.body.centre.y + 0.98f * c.body.ry * std::sin(a)};
            EXPECT_NE(HitTestPet(DouniToStage(d, 0.0f), content, skin), PetHit::Nothing)
                << d.x << "," << d.y;
        }
    }
}

TEST(DouniHitTest, CarriedFigureLiesInsideTheCarriedEllipseWhileSwinging) {
    const CatSkin skin = DouniSkin();
    for (float sway : {-1.0f, 0.0f, 1.0f}) {
        for (double clock : {0.0, 0.4, 1.1}) {
            PetState pet;
            pet.held = SpringAt(1.0f);
            pet.isHeld = true;
            pet.heldTime = 1.0f;
            pet.dragSwayX = SpringAt(sway);
            pet.clock = clock;
            const DouniCarried k = ComputeDouniCarried(pet, 1.0f, 1.0f, 1.0f, 1.0f);
            // The figure swings by k.swing about the scruff; `turned` applies the same rotation,
            // then maps to the Stage.
            const float c = std::cos(k.swing);
            const float s = std::sin(k.swing);
            auto turned = [&](Vec2 p) {
                const Vec2 d{p.x - k.scruff.x, p.y - k.scruff.y};
                return DouniToStage(
                    {k.scruff.x + c * d.x - s * d.y, k.scruff.y + s * d.x + c * d.y}, 0.0f);
            };
            std::vector<Vec2> points{k.head.centre, k.body.centre, k.rightPaw, k.leftPaw,
                                     k.rightFoot,   k.leftFoot,    k.tailTip};
            // The hanging trunk's outline, both sides, at its joins and halfway.
            Vec2 from = kDouniHangingTop;
            for (const Cubic& cubic : kDouniHangingSide) {
                const Vec2 half{
                    (from.x + 3.0f * cubic.c1.x + 3.0f * cubic.c2.x + cubic.end.x) / 8.0f,
                    (from.y + 3.0f * cubic.c1.y + 3.0f * cubic.c2.y + cubic.end.y) / 8.0f};
                for (Vec2 f : {half, cubic.end}) {
                    for (float side : {-1.0f, 1.0f}) {
                        // Outline points are in half sizes of the body ellipse, mirrored to both
                        // sides.
                        points.push_back({k.body.centre.x + side * f.x * k.body.rx,
                                          k.body.centre.y + f.y * k.body.ry});
                    }
                }
                // Each cubic starts where the previous one ended.
                from = cubic.end;
            }
            for (Vec2 p : points) {
                // Every landmark, the head centre included, must hit Body after the swing.
                EXPECT_EQ(HitTestPet(turned(p), pet, skin), PetHit::Body)
                    << p.x << "," << p.y << " sway " << sway;
            }
        }
    }
}

}  // namespace
