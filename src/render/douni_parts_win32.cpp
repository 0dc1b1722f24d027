/*
 * Paints the douni cat's parts with GDI+ in the drawing space that EnterDouniSpace sets up, using
 * positions computed elsewhere. DouniColoursOf turns a skin's palette into a filled colour set
 * once. The head, tail, trunk, limb and sticker drawers then read that set and the skin's layers.
 * Most of them take an outline flag: in that pass they stroke only a wide white rim around the
 * shape and return before any fill, so the rim can be laid under a later fill pass. Skin regions
 * and marks for every part go through DrawDouniLayers.
 */
#include "render/douni_parts_win32.h"

#include <cmath>
#include <vector>

#include "base/small_math.h"
#include "pet/pet_state.h"
#include "render/coat_themes.h"
#include "render/build_geometry.h"
#include "render/face_point.h"
#include "render/face_win32.h"
#include "render/limbs_win32.h"
#include "render/part_paint.h"
#include "render/skin_layers_win32.h"
#include "render/tail_win32.h"

namespace {

// Fallbacks for the pad and inner-ear slots, and the blush under the closed eyes.
constexpr Argb kDefaultPads = 0xFFE9A3AEu;
constexpr Argb kDefaultEarInner = 0xFFE8B4B8u;
constexpr Argb kBlush = 0x40F27A8Cu;
// DrawDouniLimb scales the canvas by this and divides its points by it. Positions land where they
// are passed, while anything the limb drawer sizes in its own units comes out twice as large.
constexpr float kLimbUnits = 2.0f;  // douni units per unit of the limb drawer
// The tip colour covers the last 20% of the tail curve.
constexpr float kTailTipStart = 0.8f;

// The skull as fractions of its half-width and half-height, from the crown
// clockwise: round above, full at the cheeks.
constexpr Vec2 kSkullStart{0.0f, -1.0f};
// Four cubics, from the crown to the right cheek, chin, left cheek and back to the crown. The
// controls at ±1.02 let the lower outline bulge slightly past rx.
constexpr Cubic kSkull[4] = {
    {{0.6f, -1.0f}, {1.0f, -0.62f}, {1.0f, 0.02f}},
    {{1.02f, 0.6f}, {0.62f, 1.0f}, {0.0f, 1.0f}},
    {{-0.62f, 1.0f}, {-1.02f, 0.6f}, {-1.0f, 0.02f}},
    {{-1.0f, -0.62f}, {-0.6f, -1.0f}, {0.0f, -1.0f}},
};
// One ear (screen-right side; mirrored for the other) in the same fractions:
// outer base, tip, inner base; the inner ear is the same shape shrunk.
constexpr Vec2 kEarOuter{0.93f, -0.4f};
constexpr Vec2 kEarTip{0.58f, -1.02f};
constexpr Vec2 kEarInner{0.22f, -0.93f};
// The inner ear shrinks to 62% about the shell's centroid.
constexpr float kInnerEarShrink = 0.62f;

Vec2 Scaled(Vec2 p, float sx, float sy) {
    return {p.x * sx, p.y * sy};
}

// Every control point is scaled by the half sizes, and each cubic starts at the previous one's
// end, so the outline stays one continuous closed figure.
void AddSkull(PathBuilder& path, float rx, float ry) {
    Vec2 at = Scaled(kSkullStart, rx, ry);
    for (const Cubic& c : kSkull) {
        const Vec2 end = Scaled(c.end, rx, ry);
        path.Bezier(at, Scaled(c.c1, rx, ry), Scaled(c.c2, rx, ry), end);
        at = end;
    }
    path.CloseFigure();
}

struct Ear {
    Vec2 outer;
    Vec2 tip;
    Vec2 inner;
};

// The ear grows about the midpoint of its base by earScale, then is mirrored by side and scaled by
// the skull's half sizes. For example, earScale 0.8 moves the tip from (0.58, -1.02) to about
// (0.579, -0.949), toward the base at (0.575, -0.665).
Ear EarOf(float side, const DouniHead& h) {
    const Vec2 base{(kEarOuter.x + kEarInner.x) / 2.0f, (kEarOuter.y + kEarInner.y) / 2.0f};
    auto grow = [&](Vec2 p) {
        const Vec2 q{base.x + (p.x - base.x) * h.earScale, base.y + (p.y - base.y) * h.earScale};
        return Vec2{side * q.x * h.rx, q.y * h.ry};
    };
    return {grow(kEarOuter), grow(kEarTip), grow(kEarInner)};
}

// The outline runs from the outer base to 80% of the way up each side, with the tip as the curve's
// control point. It then closes back to the outer base.
void AddEar(PathBuilder& path, const Ear& e) {
    // A rounded tip: the curve passes just under the tip point.
    const Vec2 mid1 = Lerp(e.outer, e.tip, 0.8f);
    const Vec2 mid2 = Lerp(e.inner, e.tip, 0.8f);
    path.Line(e.outer, mid1);
    AddQuadCurve(path, mid1, e.tip, mid2);
    path.Line(mid2, e.inner);
    path.CloseFigure();
}

// After the shrink, both base corners drop 10 units so the pink sits lower in the shell than the
// plain scale would put it.
Ear ShrinkEar(const Ear& e) {
    const Vec2 c{(e.outer.x + e.inner.x + e.tip.x) / 3.0f,
                 (e.outer.y + e.inner.y + e.tip.y) / 3.0f};
    auto in = [&](Vec2 p) { return Lerp(c, p, kInnerEarShrink); };
    Ear s{in(e.outer), in(e.tip), in(e.inner)};
    s.outer.y += 10.0f;
    s.inner.y += 10.0f;
    return s;
}

// The ears are drawn before the skull, so the skull hides their bases. Side -1 uses the LeftEar
// layer space, and the rim is stroked only when the skin sets an outline colour.
void DrawEars(Canvas& canvas, const DouniHead& head, const CatSkin& skin,
              const DouniColours& colours, bool outlinePass) {
    for (float side : {-1.0f, 1.0f}) {
        const Ear ear = EarOf(side, head);
        PathBuilder shell(canvas);
        AddEar(shell, ear);
        if (outlinePass) {
            auto pen = MakeRoundPen(canvas, kOutlineWhite, 2.0f * kDouniRimWidth);
            StrokePath(canvas, *pen, shell);
            continue;
        }
        FillPathSolid(canvas, colours.earOuter, shell);
        PathBuilder inner(canvas);
        AddEar(inner, ShrinkEar(ear));
        FillPathSolid(canvas, colours.earInner, inner);
        DrawEarLayers(canvas, side < 0.0f ? RegionSpace::LeftEar : RegionSpace::RightEar, shell,
                      {ear.outer, ear.inner, ear.tip}, skin);
        if (colours.rim != 0) {
            auto pen = MakeRoundPen(canvas, colours.rim, 4.0f);
            StrokePath(canvas, *pen, shell);
        }
    }
}

// The caller has already scaled to face units. Lids arch at x = ±17.2, blush ovals sit outside
// them, and the nose, a two-part mouth and three whiskers per side follow. Lower whiskers end
// progressively lower.
void DrawClosedEyes(Canvas& canvas, const DouniColours& colours, Argb lidColour) {
    // Face-drawer units: the happy, shut eyes of the contented cat.
    auto pen = MakeRoundPen(canvas, lidColour, 2.6f);
    for (float s : {-1.0f, 1.0f}) {
        PathBuilder lid(canvas);
        AddQuadCurve(lid, {17.2f * s - 10.5f, 0.0f}, {17.2f * s, -7.0f}, {17.2f * s + 10.5f, 0.0f});
        StrokePath(canvas, *pen, lid);
        FillEllipseSolid(canvas, kBlush, 25.0f * s - 7.0f, 7.0f, 14.0f, 7.0f);
    }
    PathBuilder nose(canvas);
    const Vec2 tri[3] = {{-3.0f, 7.0f}, {3.0f, 7.0f}, {0.0f, 10.6f}};
    nose.Polygon(tri, 3);
    FillPathSolid(canvas, colours.nose, nose);
    PathBuilder mouth(canvas);
    AddQuadCurve(mouth, {-5.0f, 12.5f}, {-2.5f, 15.0f}, {0.0f, 11.8f});
    // A new figure keeps the second mouth curve from joining the first with a straight segment.
    mouth.StartFigure();
    AddQuadCurve(mouth, {0.0f, 11.8f}, {2.5f, 15.0f}, {5.0f, 12.5f});
    auto mouthPen = MakeRoundPen(canvas, 0xC78B5A5Au, 1.2f);
    StrokePath(canvas, *mouthPen, mouth);
    PathBuilder whiskers(canvas);
    for (float s : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float y = 10.0f + 4.0f * static_cast<float>(i);
            whiskers.StartFigure();
            AddQuadCurve(whiskers, {22.0f * s, y}, {30.0f * s, y - 1.5f},
                         {37.0f * s, y - 2.0f + 2.0f * static_cast<float>(i)});
        }
    }
    auto whiskerPen = MakeRoundPen(canvas, 0xAE8D8170u, 0.9f);
    StrokePath(canvas, *whiskerPen, whiskers);
}

}  // namespace

// Unset slots fall back along chains: paws to legs to body, and the tail tip to the tail. The
// belly falls back to the body blended slightly toward 0xFFFFFFFF. shaded and tipped record
// whether those slots were set, so the drawers can skip the gradient and tip strokes. A rim of 0
// means no outline.
DouniColours DouniColoursOf(const CatSkin& skin) {
    const CoatPalette& p = skin.palette;
    DouniColours c{};
    c.body = SlotOr(p.body, kDefaultBody);
    c.shaded = p.bodyShade.set;
    c.shade = SlotOr(p.bodyShade, c.body);
    c.belly = SlotOr(p.belly, LerpArgb(c.body, 0xFFFFFFFFu, 0.12));
    c.earOuter = SlotOr(p.earOuter, c.body);
    c.earInner = SlotOr(p.earInner, kDefaultEarInner);
    c.legs = SlotOr(p.legs, c.body);
    c.paws = SlotOr(p.paws, c.legs);
    c.pads = SlotOr(p.pawPads, kDefaultPads);
    c.tail = SlotOr(p.tail, c.body);
    c.tipped = p.tailTip.set;
    c.tailTip = SlotOr(p.tailTip, c.tail);
    c.crease = SlotOr(p.crease, 0x998B8171u);
    c.nose = SlotOr(p.nose, kLightFaceNose);
    c.rim = p.outline.set ? ColorToArgb(p.outline) : 0;
    return c;
}

// Translate comes first, so the origin stays in Stage units and only the drawing coordinates are
// scaled, as in DouniToStage.
void EnterDouniSpace(Canvas& canvas, float bodyShiftX) {
    Translate(canvas, kDouniOriginX + bodyShiftX, kDouniOriginY);
    Scale(canvas, kDouniScale, kDouniScale);
}

// The frame moves to the head centre and rolls by the pose tilt. In the outline pass the ears and
// skull get only the white rim. Otherwise the skull is filled, then shaded and layered inside its
// own clip, then edged. The Awake face is drawn after removing the roll; the shut eyes are drawn
// after restoring it.
void DrawDouniHead(Canvas& canvas, const DouniHead& head, const PetState& pet, const CatSkin& skin,
                   const DouniColours& colours, std::int32_t eyeTheme, DouniFace face,
                   float squeeze, bool outlinePass) {
    const SavedState saved(canvas);
    Translate(canvas, head.centre.x, head.centre.y);
    Rotate(canvas, head.tilt * kDegreesPerRadian);
    DrawEars(canvas, head, skin, colours, outlinePass);
    PathBuilder skull(canvas);
    AddSkull(skull, head.rx, head.ry);
    if (outlinePass) {
        auto pen = MakeRoundPen(canvas, kOutlineWhite, 2.0f * kDouniRimWidth);
        StrokePath(canvas, *pen, skull);
        return;
    }
    FillPathSolid(canvas, colours.body, skull);
    {
        const SavedState clip(canvas);
        ClipToPath(canvas, skull);
        if (colours.shaded) {
            const Argb stops[3] = {colours.body, colours.body,
                                   LerpArgb(colours.body, colours.shade, 0.5)};
            const float at[3] = {0.0f, 0.55f, 1.0f};
            // The gradient runs from crown to chin: plain body for the top 55%, then toward a half
            // blend with the shade at the chin.
            FillLinearGradientStops(canvas, &skull, 0, 0, 0, 0, {0.0f, -head.ry}, {0.0f, head.ry},
                                    stops, at, 3);
        }
        // Head and skull layers are in the face drawer's units around the
        // centre, turned by the gaze like the face; this frame is already rolled.
        if (HasLayerIn(skin, {RegionSpace::Head, RegionSpace::Skull})) {
            const SavedState units(canvas);
            Scale(canvas, head.faceScale, head.faceScale);
            LayerPlacement placement;
            placement.head = HeadPoseFor({0.0f, 0.0f}, pet, skin);
            placement.head.roll = 0.0f;
            placement.cheekFullness = skin.shape.cheekFullness;
            for (RegionSpace space : {RegionSpace::Head, RegionSpace::Skull})
                DrawDouniLayers(canvas, space, placement, skin);
        }
    }
    // The skull's edge: the skin's outline colour, else a soft crease that
    // parts the head from a chest or body of the same coat.
    auto edge =
        MakeRoundPen(canvas, colours.rim != 0 ? colours.rim : ScaleAlpha(colours.crease, 0.6),
                     colours.rim != 0 ? 4.0f : 3.0f);
    StrokePath(canvas, *edge, skull);
    // The face drawer turns by the head roll itself.
    Rotate(canvas, -head.tilt * kDegreesPerRadian);
    if (face == DouniFace::Awake) {
        Scale(canvas, head.faceScale, head.faceScale);
        DrawFace(canvas, {0.0f, 0.0f}, pet, eyeTheme, skin, squeeze, 0.0f);
        return;
    }
    Rotate(canvas, head.tilt * kDegreesPerRadian);
    Scale(canvas, head.faceScale, head.faceScale);
    // Dark coats draw the shut lids in the iris colour, as the face drawer does.
    const bool dark = !skin.palette.body.set || Luma601(skin.palette.body) < 0.28;
    DrawClosedEyes(canvas, colours, dark ? IrisColor(skin, eyeTheme) : kDefaultLid);
}

// The width follows the skin's tailThickness. The rim is stroked 8 units wider under the main
// stroke, leaving 4 showing on each side, and the tip colour is restroked over the last part of
// the curve.
void DrawDouniTail(Canvas& canvas, Vec2 root, Vec2 c1, Vec2 c2, Vec2 tip, float width,
                   const CatSkin& skin, const DouniColours& colours, bool outlinePass) {
    TailCurve curve;
    curve.p[0] = root;
    curve.p[1] = c1;
    curve.p[2] = c2;
    curve.p[3] = tip;
    const float w = width * skin.shape.tailThickness;
    PathBuilder path(canvas);
    AddTailCurve(path, curve);
    if (outlinePass) {
        auto pen = MakeRoundPen(canvas, kOutlineWhite, w + 2.0f * kDouniRimWidth);
        StrokePath(canvas, *pen, path);
        return;
    }
    if (colours.rim != 0) {
        auto rimPen = MakeRoundPen(canvas, colours.rim, w + 8.0f);
        StrokePath(canvas, *rimPen, path);
    }
    auto pen = MakeRoundPen(canvas, colours.tail, w);
    StrokePath(canvas, *pen, path);
    if (colours.tipped) {
        PathBuilder tipPath(canvas);
        AddTailCurve(tipPath, SubCurve(curve, kTailTipStart, 1.0f));
        auto tipPen = MakeRoundPen(canvas, colours.tailTip, w);
        StrokePath(canvas, *tipPen, tipPath);
    }
    if (HasLayerIn(skin, {RegionSpace::Tail})) {
        // Tail layers: x percent along the curve, y across it in units of the
        // default tail's width, inside the stroke.
        const SavedState clip(canvas);
        PathBuilder band(canvas);
        AddTailCurve(band, curve);
        // Widening turns the centre line into the painted band's outline, so layers clip to
        // exactly what the stroke covered.
        Gdiplus::Pen widen(Gdiplus::Color(255, 0, 0, 0), w);
        band.Note(band.path().Widen(&widen));
        ClipToPath(canvas, band);
        LayerPlacement placement;
        placement.tail = curve;
        // The layers receive the tail's thickness as a ratio to the build's own tail width.
        placement.tail.thickness = w / BuildGeometryFor(skin.shape.build).tailWidth;
        DrawDouniLayers(canvas, RegionSpace::Tail, placement, skin);
    }
}

// The caller builds the trunk path; top and bottom are the gradient's ends in the same units. The
// clip is set only when there is a gradient or a layer to draw.
void FillDouniTrunk(Canvas& canvas, PathBuilder& trunk, float top, float bottom,
                    const DouniBodyFrame& frame, const CatSkin& skin, const DouniColours& colours) {
    FillPathSolid(canvas, colours.body, trunk);
    const bool layers = HasLayerIn(skin, {RegionSpace::Body});
    if (colours.shaded || layers) {
        const SavedState clip(canvas);
        ClipToPath(canvas, trunk);
        if (colours.shaded) {
            // Plain body for the first 30%, a 60% blend toward the shade at 70%, then full shade
            // at the bottom.
            const Argb stops[4] = {colours.body, colours.body,
                                   LerpArgb(colours.body, colours.shade, 0.6), colours.shade};
            const float at[4] = {0.0f, 0.3f, 0.7f, 1.0f};
            FillLinearGradientStops(canvas, &trunk, 0, 0, 0, 0, {0.0f, top}, {0.0f, bottom}, stops,
                                    at, 4);
        }
        if (layers) {
            const SavedState units(canvas);
            LayerPlacement placement;
            placement.body = {frame.origin, frame.scale * skin.shape.bodyWidth, frame.scale, 0.0f,
                              0.0f};
            placement.clipToJaw = false;  // the trunk has no jaw: the head is drawn apart
            DrawDouniLayers(canvas, RegionSpace::Body, placement, skin);
        }
    }
}

// The pads are skipped at 0.02 or below, and their alpha scales with pads. Sizes are in fractions
// of the paw width u: a main pad 0.48u wide, and three toes 0.2u across at -0.26u, 0 and +0.26u,
// with the middle toe raised by 0.06u.
void DrawDouniLimb(Canvas& canvas, Vec2 shoulder, Vec2 control, Vec2 paw, float shoulderWidth,
                   float pawWidth, bool side, const CatSkin& skin, const DouniColours& colours,
                   float pads, bool outline) {
    const SavedState saved(canvas);
    Scale(canvas, kLimbUnits, kLimbUnits);
    auto in = [](Vec2 p) { return Vec2{p.x / kLimbUnits, p.y / kLimbUnits}; };
    LimbSpec limb;
    limb.shoulder = in(shoulder);
    limb.control = in(control);
    limb.paw = in(paw);
    limb.shoulderWidth = shoulderWidth / kLimbUnits;
    limb.pawWidth = pawWidth / kLimbUnits;
    limb.side = side;
    DrawLimb(canvas, limb, skin, outline);
    if (pads <= 0.02f) return;
    // Toe beans of a lifted paw: a main pad and three toes.
    const Vec2 p = limb.paw;
    const float u = limb.pawWidth;
    const Argb pad = ScaleAlpha(colours.pads, pads);
    FillEllipseSolid(canvas, pad, p.x - 0.24f * u, p.y - 0.02f * u, 0.48f * u, 0.34f * u);
    for (int i = -1; i <= 1; ++i) {
        const float x = p.x + 0.26f * u * static_cast<float>(i);
        const float y = p.y - 0.26f * u + (i == 0 ? -0.06f * u : 0.0f);
        FillEllipseSolid(canvas, pad, x - 0.1f * u, y - 0.1f * u, 0.2f * u, 0.2f * u);
    }
}

// Regions paint first so the marks sit on top of them.
void DrawDouniLayers(Canvas& canvas, RegionSpace space, const LayerPlacement& placement,
                     const CatSkin& skin) {
    DrawSkinRegions(canvas, space, placement, skin);
    DrawSkinMarks(canvas, space, placement, skin);
}

// A skin with no decorations returns before touching the canvas. local moves the neck and tail tip
// into the head-centred face units by subtracting the centre and dividing by faceScale.
void DrawDouniStickers(Canvas& canvas, const DouniHead& head, Vec2 neck, Vec2 tailTip,
                       const PetState& pet, const CatSkin& skin) {
    if (skin.decorations.empty()) return;
    const SavedState saved(canvas);
    Translate(canvas, head.centre.x, head.centre.y);
    // The stickers turn by the head roll themselves; the pose's own tilt is the rest.
    Rotate(canvas, (head.tilt - pet.headRoll.value) * kDegreesPerRadian);
    Scale(canvas, head.faceScale, head.faceScale);
    auto local = [&](Vec2 p) {
        return Vec2{(p.x - head.centre.x) / head.faceScale, (p.y - head.centre.y) / head.faceScale};
    };
    DrawDecorations(canvas, 0.0f, 0.0f, {0.0f, 0.0f}, pet, skin, local(neck), local(tailTip));
}
