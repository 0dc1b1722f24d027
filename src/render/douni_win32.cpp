/*
 * Draws the douni close-up as three full-Stage poses: seated at its own keyboard and tablet,
 * curled and content, and carried by the scruff. DrawDouniScene renders each pose inside its own
 * opacity group, then draws particles over all three. Each pose computes its geometry from the pet
 * state and the skin's shape, enters douni space, and paints back to front, so later parts cover
 * earlier ones. When `outline` is set, the trunk, head and tail first get a white stroke pass, and
 * the filled pass drawn afterwards covers the inner half of that stroke. Key glows, the marquee
 * and the strike flash are all read from the pet state on each frame.
 */
#include "render/douni_win32.h"

#include <array>
#include <cmath>

#include "base/small_math.h"
#include "desk/keyboard_themes.h"
#include "desk/tablet_win32.h"
#include "draw/eye_themes.h"
#include "draw/group_opacity_win32.h"
#include "pet/pet_reactions.h"
#include "pet/pet_state.h"
#include "render/douni_geometry.h"
#include "render/douni_parts_win32.h"
#include "render/effects_win32.h"
#include "render/part_paint.h"
#include "skins/cat_skin.h"
#include "skins/keyboard_skin.h"

namespace {

// Offset of the drop shadow under the keyboard slab and the tablet; the shadow is filled first, so
// the slab hides all of it except the shifted edge.
constexpr Vec2 kSlabShadowShift{10.0f, 16.0f};
constexpr float kKeySide = 9.0f;  // depth of a keycap's front wall
// Peak of the marquee band: MarqueeBand returns 0 to 0.6.
constexpr float kMarqueeStrength = 0.6f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kStylusLength = 35.0f;  // Stage units, as the desk's
constexpr float kPenAngle = -57.0f;     // degrees of the held stylus
// Age at which an ink segment has fully faded; a segment whose newer point has age 0.36 is drawn
// at half strength (alpha 115).
constexpr float kInkLife = 0.72f;
constexpr Argb kMatColour = 0xF2D9D2C8u;
constexpr Argb kMatEdge = 0xFFF4EFE8u;
constexpr float kArmShoulderWidth = 86.0f;
constexpr float kArmPawWidth = 62.0f;
// The elbow control point is pushed this far outward from the shoulder-paw midpoint: minus x for
// the right arm, plus x for the left.
constexpr float kElbowOut = 26.0f;
constexpr float kStarsAbove = 60.0f;  // Stage units above the head centre
// Limbs of the carried cat, shoulder (hip) and paw widths.
constexpr float kHangingArmWidth = 96.0f;
constexpr float kHangingPawWidth = 66.0f;
constexpr float kHindLegWidth = 100.0f;
constexpr float kHindPawWidth = 68.0f;
// Body-space layers: the default body spans about 116 x 110 units above its
// anchor; the seated loaf takes them 3.4 times larger, the smaller trunks
// of the other poses 2.4 times.
constexpr DouniBodyFrame kDouniSeatedBodyFrame{{420.0f, 600.0f}, 3.4f};
// Used by the content and carried poses, with the frame origin at the bottom centre of the body
// ellipse.
constexpr float kCurledBodyUnits = 2.4f;

void FillQuad(Canvas& canvas, const DouniQuad& q, Argb colour) {
    PathBuilder path(canvas);
    path.Polygon(q.data(), 4);
    FillPathSolid(canvas, colour, path);
}

// The round pen also rounds the quad's corners.
void StrokeQuad(Canvas& canvas, const DouniQuad& q, Argb colour, float width) {
    PathBuilder path(canvas);
    path.Polygon(q.data(), 4);
    auto pen = MakeRoundPen(canvas, colour, width);
    StrokePath(canvas, *pen, path);
}

// Takes the quad by value and returns the moved copy, so the caller's quad is unchanged.
DouniQuad Shifted(DouniQuad q, Vec2 by) {
    for (Vec2& p : q) p = {p.x + by.x, p.y + by.y};
    return q;
}

// Glow of every key cell and of the space bar from the pet's lit slots.
struct KeyGlows {
    // Indexed row * kDouniColumns + column; zero-initialised so any key without a lit slot has
    // glow 0.
    std::array<float, kDouniColumns * kDouniRows> cell{};
    float space = 0.0f;
};

// Several slots can land on the same cell, so the largest glow wins; slots whose cell kind is
// neither Space nor Key are ignored.
KeyGlows GlowsOf(const PetState& pet) {
    KeyGlows g;
    for (const auto& [slot, glow] : pet.keyGlow) {
        const DouniKeyCell cell = DouniCellOf(static_cast<PhysicalKey>(slot));
        if (cell.kind == DouniCellKind::Space) {
            g.space = std::max(g.space, glow);
        } else if (cell.kind == DouniCellKind::Key) {
            float& v = g.cell[static_cast<std::size_t>(cell.row * kDouniColumns + cell.column)];
            v = std::max(v, glow);
        }
    }
    return g;
}

// The marquee: a band of light that sweeps across the columns, its colour
// drifting with it.
float MarqueePhase(const PetState& pet, float across) {
    // The colour phase moves 0.35 per clock unit and half a cycle across the full width; the
    // middle of the keyboard (across 0.5) is 0.25 ahead of column 0.
    return static_cast<float>(pet.clock) * 0.35f + 0.5f * across;
}
// The wave goes from 0 to 1 and is squared to narrow the bright band. Because `across` is
// subtracted, a given brightness moves toward higher columns as the clock grows. At clock 0:
// across 0.25 gives sin(-π/2) = -1, so the band is 0; across 0.75 gives sin(-3π/2) = 1, so the
// band is 0.6.
float MarqueeBand(const PetState& pet, float across) {
    const float wave =
        0.5f + 0.5f * std::sin(kTwoPi * (static_cast<float>(pet.clock) * 0.4f - across));
    return kMarqueeStrength * wave * wave;
}

// Bottom-row columns 2 to 5 belong to the space bar, which is drawn once on its own rather than as
// four keys.
bool IsSpaceCell(int column, int row) {
    return row == kDouniRows - 1 && column >= 2 && column <= 5;
}

// The front wall is the resting quad (glow 0) moved down by kKeySide and filled with the border
// colour. The cap is computed with the key's glow, so a lit cap can move or change shape while its
// wall stays at the rest position.
void DrawKey(Canvas& canvas, int column, int row, bool spaceBar, float glow, const DeskColours& dc,
             Argb plain, Argb marquee, float strength, Argb highlight) {
    const DouniQuad rest = DouniKeyQuad(column, row, spaceBar, 0.0f);
    FillQuad(canvas, Shifted(rest, {0.0f, kKeySide}), dc.keyBorder);
    const DouniQuad top = DouniKeyQuad(column, row, spaceBar, glow);
    FillQuad(canvas, top, KeycapFill(plain, marquee, strength, highlight, glow));
    const KeycapOutline rim = KeycapOutlineOf(dc.keyBorder, marquee, strength);
    StrokeQuad(canvas, top, rim.colour, 2.0f * rim.width);
}

// Paint order: shadow, slab, deck edge, keys row by row, space bar, then the strike ring on top of
// everything.
void DrawDouniKeyboard(Canvas& canvas, const PetState& pet, const KeyboardSkin& keyboardSkin,
                       std::int32_t eyeTheme, bool marquee, const DouniSeated& pose) {
    const DeskColours dc = DeskColoursOf(keyboardSkin);
    const DouniQuad slab = DouniKeyboardSlab();
    FillQuad(canvas, Shifted(slab, kSlabShadowShift), kDeskShadow);
    FillQuad(canvas, slab, dc.base);
    StrokeQuad(canvas, slab, dc.deck, 6.0f);
    const KeyGlows glows = GlowsOf(pet);
    const Argb highlight = EyeThemeColor(eyeTheme, kPressAlpha);
    for (int row = 0; row < kDouniRows; ++row) {
        for (int column = 0; column < kDouniColumns; ++column) {
            if (IsSpaceCell(column, row)) continue;
            // 0 at the first column and below 1 at the last; only the marquee uses it.
            const float across = static_cast<float>(column) / kDouniColumns;
            // The bottom row uses the accent key colour.
            const bool accent = row == kDouniRows - 1;
            DrawKey(canvas, column, row, false,
                    glows.cell[static_cast<std::size_t>(row * kDouniColumns + column)], dc,
                    accent ? dc.accent : dc.key, MarqueeColour(MarqueePhase(pet, across)),
                    marquee ? MarqueeBand(pet, across) : 0.0f, highlight);
        }
    }
    // The space bar samples the marquee at across 0.5, the middle of the sweep.
    DrawKey(canvas, 0, 0, true, glows.space, dc, dc.key, MarqueeColour(MarqueePhase(pet, 0.5f)),
            marquee ? MarqueeBand(pet, 0.5f) : 0.0f, highlight);

    // The strike flash: a ring of the eye colour around the key just hit.
    if (pose.flash > 0.01f) {
        // If the last key has no cell in this layout, no ring is drawn.
        const DouniKeyCell cell = DouniCellOf(pet.douniLastKey);
        if (cell.kind != DouniCellKind::None) {
            const DouniQuad q =
                DouniKeyQuad(cell.column, cell.row, cell.kind == DouniCellKind::Space, 1.0f);
            // As the flash fades from 1 to 0, alpha falls from 230 and the ring widens from 8 to
            // 22; at flash 0.5 it is alpha 115 and width 15.
            StrokeQuad(canvas, q,
                       EyeThemeColor(eyeTheme, static_cast<std::uint8_t>(230.0f * pose.flash)),
                       8.0f + 14.0f * (1.0f - pose.flash));
        }
    }
}

// The canvas is at the nib and rotated, and the douni scale is undone, so the stylus is drawn at
// its Stage length; SavedState restores the transform on return.
void DrawStylusAt(Canvas& canvas, Vec2 nib, float degrees, float pressure,
                  std::int32_t keyboardTheme, std::int32_t eyeTheme) {
    const SavedState saved(canvas);
    Translate(canvas, nib.x, nib.y);
    Rotate(canvas, degrees);
    Scale(canvas, 1.0f / kDouniScale, 1.0f / kDouniScale);
    DrawStylus(canvas, kStylusLength, keyboardTheme, eyeTheme, pressure);
}

void DrawDouniTablet(Canvas& canvas, const PetState& pet, std::int32_t keyboardTheme,
                     std::int32_t eyeTheme) {
    const TabletColours tc = TabletPalette(keyboardTheme);
    const DouniQuad tablet = DouniTabletQuad();
    FillQuad(canvas, Shifted(tablet, kSlabShadowShift), kDeskShadow);
    FillQuad(canvas, tablet, tc.edge);
    // The active area is inset 10% from each tablet edge.
    const DouniQuad area{DouniTabletPoint(0.1f, 0.1f), DouniTabletPoint(0.9f, 0.1f),
                         DouniTabletPoint(0.9f, 0.9f), DouniTabletPoint(0.1f, 0.9f)};
    FillQuad(canvas, area, tc.activeArea);
    StrokeQuad(canvas, area, kTabletHairline, 2.0f);
    // Ink: newest points brightest, each segment fading with its age.
    for (std::size_t i = 1; i < pet.inkTrail.size(); ++i) {
        const InkPoint& a = pet.inkTrail[i - 1];
        const InkPoint& b = pet.inkTrail[i];
        // Fading is driven by the newer point of each pair: age 0 is alpha 230, and any age at or
        // beyond kInkLife is fully transparent.
        const float life = 1.0f - Clamp01(b.age / kInkLife);
        auto pen = MakeRoundPen(
            canvas, EyeThemeColor(eyeTheme, static_cast<std::uint8_t>(230.0f * life)), 5.0f);
        const Vec2 p = DouniPenOnTablet(a.x, a.y);
        const Vec2 q = DouniPenOnTablet(b.x, b.y);
        Note(canvas, canvas.graphics->DrawLine(pen.get(), ToPointF(p), ToPointF(q)));
    }
}

// Builds the closed trunk by chaining each kDouniBody cubic from the end of the one before,
// shifted by bodyOffset.
void DrawSeatedTrunk(Canvas& canvas, const DouniSeated& s, const CatSkin& skin,
                     const DouniColours& colours, bool outlinePass) {
    const SavedState saved(canvas);
    Translate(canvas, s.bodyOffset.x, s.bodyOffset.y);
    PathBuilder trunk(canvas);
    Vec2 at = kDouniBodyStart;
    for (const Cubic& c : kDouniBody) {
        trunk.Bezier(at, c.c1, c.c2, c.end);
        at = c.end;
    }
    trunk.CloseFigure();
    if (outlinePass) {
        // Double the rim width, so the width left after the fill covers the inner half is
        // kDouniRimWidth.
        auto pen = MakeRoundPen(canvas, kOutlineWhite, 2.0f * kDouniRimWidth);
        StrokePath(canvas, *pen, trunk);
        return;
    }
    // The shade gradient runs from y 240 down to y 620 in douni units.
    FillDouniTrunk(canvas, trunk, 240.0f, 620.0f, kDouniSeatedBodyFrame, skin, colours);
    {
        // The chest is clipped to the trunk, so it never spills past the outline; breath moves it
        // down by half its value.
        const SavedState clip(canvas);
        ClipToPath(canvas, trunk);
        const DouniEllipse& c = kDouniChest;
        FillEllipseSolid(canvas, colours.belly, c.centre.x - c.rx,
                         c.centre.y - c.ry + 0.5f * s.breath, 2.0f * c.rx, 2.0f * c.ry);
    }
    const DouniEllipse& h = kDouniHaunch;
    auto crease = MakeRoundPen(canvas, colours.crease, 5.0f);
    // The haunch crease is a 120° arc starting at 200° on the haunch ellipse.
    Note(canvas, canvas.graphics->DrawArc(crease.get(), h.centre.x - h.rx, h.centre.y - h.ry,
                                          2.0f * h.rx, 2.0f * h.ry, 200.0f, 120.0f));
    // A rim of 0 means the skin sets no outline colour, so no stroke is drawn.
    if (colours.rim != 0) {
        auto pen = MakeRoundPen(canvas, colours.rim, 4.0f);
        StrokePath(canvas, *pen, trunk);
    }
}

// Each elbow is the shoulder-paw midpoint pushed outward. Paw width grows by 8 per unit of press,
// and `raise` is passed as the toe-bean amount. The left arm is drawn second, so it covers the
// right where they overlap.
void DrawSeatedArms(Canvas& canvas, const DouniSeated& s, const CatSkin& skin,
                    const DouniColours& colours, bool outline) {
    const Vec2 rightElbow = Lerp(s.rightShoulder, s.rightPaw, 0.5f);
    const Vec2 leftElbow = Lerp(s.leftShoulder, s.leftPaw, 0.5f);
    DrawDouniLimb(canvas, s.rightShoulder, {rightElbow.x - kElbowOut, rightElbow.y}, s.rightPaw,
                  kArmShoulderWidth, kArmPawWidth + 8.0f * s.rightPress, false, skin, colours,
                  s.rightRaise, outline);
    DrawDouniLimb(canvas, s.leftShoulder, {leftElbow.x + kElbowOut, leftElbow.y}, s.leftPaw,
                  kArmShoulderWidth, kArmPawWidth + 8.0f * s.leftPress, true, skin, colours,
                  s.leftRaise, outline);
}

// Paint order: the leaning trunk and head, the mat, tablet, keyboard, tail, the resting stylus,
// arms, stickers, then the held stylus. The desk therefore covers the lower trunk, and the arms
// lie over the keys.
void DrawSeatedScene(Canvas& canvas, const PetState& pet, const CatSkin& skin,
                     const KeyboardSkin& keyboardSkin, std::int32_t eyeTheme,
                     std::int32_t keyboardTheme, bool marquee, bool outline) {
    const DouniSeated s =
        ComputeDouniSeated(pet, skin.shape.headScale, skin.shape.cheekFullness, skin.shape.earSize);
    const DouniColours colours = DouniColoursOf(skin);
    {
        const SavedState space(canvas);
        EnterDouniSpace(canvas, pet.bodyShiftX.value);
        {
            // The trunk and head lean with the sway about the seat.
            const SavedState lean(canvas);
            // The tilt is applied about the seat pivot (move to the pivot, rotate, move back), so
            // the seat stays in place while the top sways; bodyTilt is in radians.
            Translate(canvas, kDouniSeatPivot.x, kDouniSeatPivot.y);
            Rotate(canvas, s.bodyTilt * kDegreesPerRadian);
            Translate(canvas, -kDouniSeatPivot.x, -kDouniSeatPivot.y);
            // The white rims go down before the filled trunk and head, so only their outer half
            // stays visible.
            if (outline) {
                DrawSeatedTrunk(canvas, s, skin, colours, true);
                DrawDouniHead(canvas, s.head, pet, skin, colours, eyeTheme, DouniFace::Awake, 0.0f,
                              true);
            }
            DrawSeatedTrunk(canvas, s, skin, colours, false);
            DrawDouniHead(canvas, s.head, pet, skin, colours, eyeTheme, DouniFace::Awake, 0.0f,
                          false);
        }
        PathBuilder mat(canvas);
        AddRoundedRect(mat, kDouniMatLeft, kDouniMatTop, kDouniMatRight - kDouniMatLeft,
                       kDouniMatBottom - kDouniMatTop, kDouniMatRadius);
        FillPathSolid(canvas, kMatColour, mat);
        auto matEdge = MakeRoundPen(canvas, kMatEdge, 3.0f);
        StrokePath(canvas, *matEdge, mat);
        DrawDouniTablet(canvas, pet, keyboardTheme, eyeTheme);
        DrawDouniKeyboard(canvas, pet, keyboardSkin, eyeTheme, marquee, s);
        if (outline) {
            DrawDouniTail(canvas, kDouniTailRoot, kDouniTailC1, kDouniTailC2, kDouniTailTip,
                          kDouniTailWidth, skin, colours, true);
        }
        DrawDouniTail(canvas, kDouniTailRoot, kDouniTailC1, kDouniTailC2, kDouniTailTip,
                      kDouniTailWidth, skin, colours, false);
        // With s.pen at 0.5 or less, the stylus lies on the tablet with no pressure; above 0.5 the
        // held stylus is drawn at the nib after the arms. Exactly one stylus is drawn each frame.
        if (s.pen <= 0.5f) {
            DrawStylusAt(canvas, DouniTabletPoint(0.86f, 0.2f), 112.0f, 0.0f, keyboardTheme,
                         eyeTheme);
        }
        DrawSeatedArms(canvas, s, skin, colours, outline);
        // The neck point for stickers is 0.9 of the head's vertical radius below its centre.
        DrawDouniStickers(canvas, s.head, {s.head.centre.x, s.head.centre.y + 0.9f * s.head.ry},
                          kDouniTailTip, pet, skin);
        // The held stylus lies over the paw that grips it.
        if (s.pen > 0.5f) {
            DrawStylusAt(canvas, s.nib, kPenAngle + pet.penTilt.value * kDegreesPerRadian,
                         Clamp01(pet.penDown.value), keyboardTheme, eyeTheme);
        }
    }
    // Drawn after leaving douni space, so the head centre is converted to Stage units and the
    // stars sit kStarsAbove Stage units above it.
    const float dizzy = Clamp01(pet.dizzy.value);
    if (dizzy > 0.1f) {
        const Vec2 head = DouniToStage(s.head.centre, pet.bodyShiftX.value);
        DrawDizzyStars(canvas, {head.x, head.y - kStarsAbove}, dizzy, pet.dizzySpin);
    }
}

// Converts a centre and radii into the bounding box the path expects.
void DrawEllipsePath(PathBuilder& path, const DouniEllipse& e) {
    path.Ellipse(e.centre.x - e.rx, e.centre.y - e.ry, 2.0f * e.rx, 2.0f * e.ry);
}

void StrokeRim(Canvas& canvas, PathBuilder& path) {
    auto pen = MakeRoundPen(canvas, kOutlineWhite, 2.0f * kDouniRimWidth);
    StrokePath(canvas, *pen, path);
}

// Paint order: rims, the filled body, crease, head, forepaws, tail, stickers, purr arcs. Because
// the tail comes after the paws, it lies over them across the front.
void DrawContentScene(Canvas& canvas, const PetState& pet, const CatSkin& skin,
                      std::int32_t eyeTheme, bool outline) {
    const DouniContent c = ComputeDouniContent(pet, skin.shape.headScale, skin.shape.cheekFullness,
                                               skin.shape.earSize);
    const DouniColours colours = DouniColoursOf(skin);
    const SavedState space(canvas);
    EnterDouniSpace(canvas, pet.bodyShiftX.value);
    // The tail wraps round the front, from the far hip to under the chin.
    const Vec2 root{640.0f, 480.0f};
    const Vec2 c1{660.0f, 560.0f};
    const Vec2 c2{460.0f, 570.0f};
    const Vec2 tip{290.0f, 525.0f};
    PathBuilder body(canvas);
    DrawEllipsePath(body, c.body);
    if (outline) {
        StrokeRim(canvas, body);
        DrawDouniTail(canvas, root, c1, c2, tip, kDouniTailWidth, skin, colours, true);
        DrawDouniHead(canvas, c.head, pet, skin, colours, eyeTheme, DouniFace::Content, 0.0f, true);
    }
    // The shade spans the body ellipse from top to bottom, and body layers are anchored at its
    // bottom centre at 2.4 times scale.
    FillDouniTrunk(canvas, body, c.body.centre.y - c.body.ry, c.body.centre.y + c.body.ry,
                   {{c.body.centre.x, c.body.centre.y + c.body.ry}, kCurledBodyUnits}, skin,
                   colours);
    auto crease = MakeRoundPen(canvas, colours.crease, 5.0f);
    const DouniEllipse& e = c.body;
    // The crease is a 60° arc from 290°, drawn on an inner box 1.4 rx wide and 1.5 ry tall.
    Note(canvas,
         canvas.graphics->DrawArc(crease.get(), e.centre.x - 0.7f * e.rx, e.centre.y - 0.8f * e.ry,
                                  1.4f * e.rx, 1.5f * e.ry, 290.0f, 60.0f));
    if (colours.rim != 0) {
        auto pen = MakeRoundPen(canvas, colours.rim, 4.0f);
        StrokePath(canvas, *pen, body);
    }
    DrawDouniHead(canvas, c.head, pet, skin, colours, eyeTheme, DouniFace::Content, 0.0f, false);
    // Forepaws tucked under the chin.
    for (float x : {300.0f, 408.0f}) {
        FillEllipseSolid(canvas, colours.paws, x - 44.0f, 500.0f, 88.0f, 48.0f);
        auto pen = MakeRoundPen(canvas, colours.crease, 3.0f);
        Note(canvas,
             canvas.graphics->DrawArc(pen.get(), x - 20.0f, 506.0f, 40.0f, 30.0f, 20.0f, 140.0f));
    }
    DrawDouniTail(canvas, root, c1, c2, tip, kDouniTailWidth, skin, colours, false);
    DrawDouniStickers(canvas, c.head, {c.head.centre.x + 40.0f, c.head.centre.y + 0.8f * c.head.ry},
                      tip, pet, skin);
    // Purring: little arcs rising off the back.
    if (c.purr > 0.05f) {
        // beat runs 0 to 1 at 9 radians per clock unit.
        const float beat = 0.5f + 0.5f * static_cast<float>(std::sin(pet.clock * 9.0));
        // The crease colour is made opaque first, so its alpha is exactly purr times 0.5 to 1; for
        // example, purr 0.6 at beat 1 gives 0.6.
        auto pen = MakeRoundPen(
            canvas, ScaleAlpha(colours.crease | 0xFF000000u, c.purr * (0.5f + 0.5f * beat)), 5.0f);
        // Three arcs, each 46 right and 10 up from the one before, all bobbing up by up to 6 with
        // the beat.
        for (int i = 0; i < 3; ++i) {
            const float x = 560.0f + 46.0f * static_cast<float>(i);
            const float y = 330.0f - 10.0f * static_cast<float>(i) - 6.0f * beat;
            Note(canvas, canvas.graphics->DrawArc(pen.get(), x, y, 34.0f, 24.0f, 200.0f, 140.0f));
        }
    }
}

// The hanging trunk: the screen-right side as given, the other mirrored back up.
void AddHangingTrunk(PathBuilder& path, const DouniEllipse& body) {
    // Side points are fractions of the body radii: f = (0.5, 0.2) on side -1 maps to (centre.x -
    // 0.5 rx, centre.y + 0.2 ry).
    auto at = [&](Vec2 f, float side) {
        return Vec2{body.centre.x + side * f.x * body.rx, body.centre.y + f.y * body.ry};
    };
    Vec2 from = kDouniHangingTop;
    for (const Cubic& c : kDouniHangingSide) {
        path.Bezier(at(from, 1.0f), at(c.c1, 1.0f), at(c.c2, 1.0f), at(c.end, 1.0f));
        from = c.end;
    }
    // The mirrored side walks the cubics in reverse, swapping c1 and c2 and ending at each cubic's
    // start point. This way the path runs continuously back up to kDouniHangingTop before it is
    // closed.
    for (std::size_t i = kDouniHangingSide.size(); i-- > 0;) {
        const Cubic& c = kDouniHangingSide[i];
        const Vec2 start = i == 0 ? kDouniHangingTop : kDouniHangingSide[i - 1].end;
        path.Bezier(at(c.end, -1.0f), at(c.c2, -1.0f), at(c.c1, -1.0f), at(start, -1.0f));
    }
    path.CloseFigure();
}

// Douni space is entered with no body shift. Rotating by `swing` about the scruff makes the whole
// cat pivot from the point where it is held. Paint order: rims, hind legs, trunk over the hips,
// belly, tail, front arms, shoulder folds, head, stickers, scruff fold.
void DrawCarriedScene(Canvas& canvas, const PetState& pet, const CatSkin& skin,
                      std::int32_t eyeTheme, bool outline) {
    const DouniCarried k = ComputeDouniCarried(pet, Clamp01(pet.held.value), skin.shape.headScale,
                                               skin.shape.cheekFullness, skin.shape.earSize);
    const DouniColours colours = DouniColoursOf(skin);
    const SavedState space(canvas);
    EnterDouniSpace(canvas, 0.0f);
    Translate(canvas, k.scruff.x, k.scruff.y);
    Rotate(canvas, k.swing * kDegreesPerRadian);
    Translate(canvas, -k.scruff.x, -k.scruff.y);
    PathBuilder body(canvas);
    AddHangingTrunk(body, k.body);
    // The tail's second control point is 100 right and 10 above the bend.
    const Vec2 tailC2{k.tailBend.x + 100.0f, k.tailBend.y - 10.0f};
    if (outline) {
        DrawDouniTail(canvas, k.tailRoot, k.tailBend, tailC2, k.tailTip, kDouniTailWidth * 0.9f,
                      skin, colours, true);
        StrokeRim(canvas, body);
        DrawDouniHead(canvas, k.head, pet, skin, colours, eyeTheme, DouniFace::Awake, k.flinch,
                      true);
    }
    // Hind legs dangling below the seat.
    const Vec2 rightHip{k.body.centre.x - 70.0f, k.body.centre.y + 90.0f};
    const Vec2 leftHip{k.body.centre.x + 70.0f, k.body.centre.y + 90.0f};
    DrawDouniLimb(canvas, rightHip, Lerp(rightHip, k.rightFoot, 0.5f), k.rightFoot, kHindLegWidth,
                  kHindPawWidth, false, skin, colours, 0.6f, outline);
    DrawDouniLimb(canvas, leftHip, Lerp(leftHip, k.leftFoot, 0.5f), k.leftFoot, kHindLegWidth,
                  kHindPawWidth, true, skin, colours, 0.6f, outline);
    FillDouniTrunk(canvas, body, k.body.centre.y - k.body.ry, k.body.centre.y + k.body.ry,
                   {{k.body.centre.x, k.body.centre.y + k.body.ry}, kCurledBodyUnits}, skin,
                   colours);
    {
        const SavedState clip(canvas);
        ClipToPath(canvas, body);
        // The belly is half the body's width, 1.3 ry tall, and starts 0.7 ry above the centre,
        // clipped to the trunk.
        FillEllipseSolid(canvas, colours.belly, k.body.centre.x - 0.5f * k.body.rx,
                         k.body.centre.y - 0.7f * k.body.ry, k.body.rx, 1.3f * k.body.ry);
    }
    if (colours.rim != 0) {
        auto pen = MakeRoundPen(canvas, colours.rim, 4.0f);
        StrokePath(canvas, *pen, body);
    }
    // The tail tucked up between the hind legs.
    DrawDouniTail(canvas, k.tailRoot, k.tailBend, tailC2, k.tailTip, kDouniTailWidth * 0.9f, skin,
                  colours, false);
    // Shoulders sit 105 out and 60 up from the centre; each arm bows 70 further out and 10 down
    // before reaching its paw.
    const Vec2 rightShoulder{k.body.centre.x - 105.0f, k.body.centre.y - 60.0f};
    const Vec2 leftShoulder{k.body.centre.x + 105.0f, k.body.centre.y - 60.0f};
    DrawDouniLimb(canvas, rightShoulder, {rightShoulder.x - 70.0f, rightShoulder.y + 10.0f},
                  k.rightPaw, kHangingArmWidth, kHangingPawWidth, false, skin, colours, 0.5f,
                  outline);
    DrawDouniLimb(canvas, leftShoulder, {leftShoulder.x + 70.0f, leftShoulder.y + 10.0f}, k.leftPaw,
                  kHangingArmWidth, kHangingPawWidth, true, skin, colours, 0.5f, outline);
    // The loose skin bunched up on the shoulders beside the cheeks.
    auto bunch = MakeRoundPen(canvas, colours.crease, 5.0f);
    // Each fold is a quadratic from (±172, -170) through (±224, -136) to (±214, -84), relative to
    // the body centre.
    for (float side : {-1.0f, 1.0f}) {
        PathBuilder fold(canvas);
        const float x = k.body.centre.x;
        AddQuadCurve(fold, {x + side * 172.0f, k.body.centre.y - 170.0f},
                     {x + side * 224.0f, k.body.centre.y - 136.0f},
                     {x + side * 214.0f, k.body.centre.y - 84.0f});
        StrokePath(canvas, *bunch, fold);
    }
    DrawDouniHead(canvas, k.head, pet, skin, colours, eyeTheme, DouniFace::Awake, k.flinch, false);
    DrawDouniStickers(canvas, k.head, {k.head.centre.x, k.head.centre.y + k.head.ry}, k.tailTip,
                      pet, skin);
    // The scruff pinched into a fold above the head.
    auto fold = MakeRoundPen(canvas, colours.crease, 5.0f);
    // Two arcs centred on the scruff, 70 and 46 wide, the second 8 lower, starting at the top of
    // the head.
    for (int i = 0; i < 2; ++i) {
        const float w = 70.0f - 24.0f * static_cast<float>(i);
        Note(canvas, canvas.graphics->DrawArc(fold.get(), k.scruff.x - w / 2.0f,
                                              k.head.centre.y - k.head.ry + 8.0f * i, w, 26.0f,
                                              200.0f, 140.0f));
    }
}

}  // namespace

// Each pose is a full-Stage group with its own opacity, drawn in the order seated, content,
// carried, so later poses blend over earlier ones. Particles are drawn outside the groups.
void DrawDouniScene(Canvas& canvas, const PetState& pet, const CatSkin& skin,
                    const KeyboardSkin& keyboardSkin, std::int32_t eyeTheme,
                    std::int32_t keyboardTheme, bool marquee, bool outline) {
    const DouniOpacities o = DouniGroupOpacities(pet);
    DrawWithOpacity(canvas, 0.0f, 0.0f, kStageWidth, kStageHeight, o.seated, [&](Canvas& target) {
        DrawSeatedScene(target, pet, skin, keyboardSkin, eyeTheme, keyboardTheme, marquee, outline);
    });
    DrawWithOpacity(canvas, 0.0f, 0.0f, kStageWidth, kStageHeight, o.content, [&](Canvas& target) {
        DrawContentScene(target, pet, skin, eyeTheme, outline);
    });
    DrawWithOpacity(canvas, 0.0f, 0.0f, kStageWidth, kStageHeight, o.carried, [&](Canvas& target) {
        DrawCarriedScene(target, pet, skin, eyeTheme, outline);
    });
    DrawParticles(canvas, pet, eyeTheme);
}
