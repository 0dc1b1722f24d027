/*
 * Draws the tail as one thick cubic Bézier stroke. DrawTail computes the curve and its width, then
 * takes one of two paths. In the outline pass it strokes a wider white tail and stops. Otherwise
 * it strokes the coat colour or the tabby pattern, adds a sleep crease, and paints the skin's tail
 * layers and tip colour inside the widened stroke's outline. SubCurve, built on a de Casteljau
 * split, cuts out the stretches the tabby bands and the tip colour use.
 */
#include "render/tail_win32.h"

#include <algorithm>

#include "base/small_math.h"
#include "pet/pet_state.h"
#include "render/build_geometry.h"
#include "render/coat_themes.h"
#include "render/part_paint.h"
#include "render/skin_layers_win32.h"
#include "skins/cat_skin.h"

namespace {

constexpr float kDazedTailWidth = 13.0f;
constexpr Argb kTabbyTailBase = 0xFFA38F75u;
constexpr Argb kTabbyBand = 0xFF40362Bu;
// Stretches of the tail parameter under the dark bands; the last runs past
// the tip so the tip itself is dark.
constexpr float kTabbyBands[4][2] = {{0.18f, 0.25f}, {0.40f, 0.48f}, {0.61f, 0.71f}, {0.84f, 1.0f}};

// The curve split at t by de Casteljau: the part before t and the part after it.
struct SplitTail {
    TailCurve before;
    TailCurve after;
};
// Three rounds of interpolation give the point at t and the inner control points of both halves.
// before keeps the start and after keeps the end, and every other field of the curve is copied
// into both.
SplitTail SplitAt(const TailCurve& c, float t) {
    const Vec2 a = Lerp(c.p[0], c.p[1], t);
    const Vec2 b = Lerp(c.p[1], c.p[2], t);
    const Vec2 d = Lerp(c.p[2], c.p[3], t);
    const Vec2 ab = Lerp(a, b, t);
    const Vec2 bd = Lerp(b, d, t);
    const Vec2 at = Lerp(ab, bd, t);
    SplitTail out{c, c};
    out.before.p[1] = a;
    out.before.p[2] = ab;
    out.before.p[3] = at;
    out.after.p[0] = at;
    out.after.p[1] = bd;
    out.after.p[2] = d;
    return out;
}

float TailWidth(const CatSkin& skin, const TailCurve& curve) {
    // The dazed coat uses a fixed width, whatever the build or the curve's thickness.
    if (IsBuiltinCoat(skin, BuiltinCoat::Dazed)) return kDazedTailWidth;
    return BuildGeometryFor(skin.shape.build).tailWidth * curve.thickness;
}

}  // namespace

TailCurve SubCurve(const TailCurve& curve, float t0, float t1) {
    // The remainder covers t0..1, so t1 is rescaled into it. For the band 0.40..0.48, the rescaled
    // end is (0.48 - 0.40) / (1 - 0.40), about 0.133 of the remainder.
    const TailCurve tail = SplitAt(curve, t0).after;
    // A t1 at or past 1 keeps the whole remainder. A t0 of 1 would make the rescale divide by
    // zero, so both cases return the remainder.
    if (t1 >= 1.0f || t0 >= 1.0f) return tail;
    return SplitAt(tail, (t1 - t0) / (1.0f - t0)).before;
}

void AddTailCurve(PathBuilder& path, const TailCurve& c) {
    path.Bezier(c.p[0], c.p[1], c.p[2], c.p[3]);
}

void DrawTabbyTail(Canvas& canvas, const TailCurve& curve, float width) {
    PathBuilder path(canvas);
    AddTailCurve(path, curve);
    auto pen = MakeRoundPen(canvas, kTabbyTailBase, width);
    StrokePath(canvas, *pen, path);
    // Bands are strokes of the stretches, clipped to the tail so their ends
    // stay inside its outline.
    PathBuilder outline(canvas);
    AddTailCurve(outline, curve);
    // Widening with the base pen turns the curve into the tail's filled outline, which becomes the
    // clip for the bands and the tip.
    Note(canvas, outline.path().Widen(pen.get()));
    const SavedState clip(canvas);
    ClipToPath(canvas, outline);
    // The band pen is two units wider and has flat caps. Each band spans the tail edge to edge and
    // the clip trims it, so its ends are straight cuts across the tail.
    auto band = MakeRoundPen(canvas, kTabbyBand, width + 2.0f);
    Note(canvas,
         band->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat));
    PathBuilder bands(canvas);
    for (const auto& stretch : kTabbyBands) {
        // A new figure per stretch keeps the stretches from being joined by connecting lines.
        bands.StartFigure();
        AddTailCurve(bands, SubCurve(curve, stretch[0], stretch[1]));
    }
    // The last band covers the round tip cap as well.
    StrokePath(canvas, *band, bands);
    const Vec2 tip = curve.p[3];
    // A disc of radius width centred on the tip, trimmed by the clip that is still active, fills
    // the rounded end dark.
    FillEllipseSolid(canvas, kTabbyBand, tip.x - width, tip.y - width, 2.0f * width, 2.0f * width);
}

void DrawTail(Canvas& canvas, float bodyX, float bodyY, const PetState& pet, const CatSkin& skin,
              bool outlinePass) {
    const TailCurve curve = ComputeTailCurve(bodyX, bodyY, pet, skin);
    const float width = TailWidth(skin, curve);
    PathBuilder path(canvas);
    AddTailCurve(path, curve);
    // The outline pass only strokes a white tail, wider by the outline width; colour, crease and
    // layers wait for the fill pass.
    if (outlinePass) {
        auto pen = MakeRoundPen(canvas, kOutlineWhite, width + kOutlineWidth);
        StrokePath(canvas, *pen, path);
        return;
    }
    // The tail colour falls back to the body colour, then to the default body colour.
    const Argb tailColour = SlotOr(skin.palette.tail, SlotOr(skin.palette.body, kDefaultBody));
    if (IsBuiltinCoat(skin, BuiltinCoat::Tabby)) {
        DrawTabbyTail(canvas, curve, width);
    } else {
        auto pen = MakeRoundPen(canvas, tailColour, width);
        StrokePath(canvas, *pen, path);
    }

    // The crease appears only past 0.35 of smoothed sleep and fades in. Its alpha scale is 0.72 ×
    // min(1, (droop − 0.35) / 0.45), so droop 0.575 gives 0.36, and the full 0.72 comes at droop
    // 0.8.
    const float droop = Smooth(Clamp01(pet.sleep.value));
    if (droop > 0.35f) {
        const Argb crease = SlotOr(skin.palette.crease, 0xFF8B8171u);
        const Argb fold = ScaleAlpha(crease, 0.72 * std::min(1.0f, (droop - 0.35f) / 0.45f));
        // The crease follows the tail's own control points, each moved by a small fixed offset.
        const Vec2 p0{curve.p[0].x - 4.0f, curve.p[0].y - 3.0f};
        const Vec2 p1{curve.p[1].x - 6.0f, curve.p[1].y - 5.5f};
        const Vec2 p2{curve.p[2].x, curve.p[2].y - 5.5f};
        const Vec2 p3{curve.p[3].x + 2.0f, curve.p[3].y - 4.5f};
        PathBuilder line(canvas);
        line.Bezier(p0, p1, p2, p3);
        auto pen = MakeRoundPen(canvas, fold, 1.45f);
        StrokePath(canvas, *pen, line);
    }

    const bool layers = HasLayerIn(skin, {RegionSpace::Tail});
    // Without tail layers or a tip colour, nothing more is drawn and no clip is set up.
    if (!layers && !skin.palette.tailTip.set) return;
    auto widthPen = MakeRoundPen(canvas, tailColour, width);
    PathBuilder outline(canvas);
    AddTailCurve(outline, curve);
    // The clip is the same widened outline as the tail's stroke, so layers never spill past its
    // edge.
    Note(canvas, outline.path().Widen(widthPen.get()));
    const SavedState clip(canvas);
    ClipToPath(canvas, outline);
    LayerPlacement placement;
    // Only the tail curve is set; tail layers are mapped along it.
    placement.tail = curve;
    DrawSkinRegions(canvas, RegionSpace::Tail, placement, skin);
    if (skin.palette.tailTip.set) {
        PathBuilder tip(canvas);
        // The tip colour covers the last stretch of the parameter, 0.78 to 1, two units wider and
        // trimmed by the clip. It sits above the regions and below the marks.
        AddTailCurve(tip, SubCurve(curve, 0.78f, 1.0f));
        auto pen = MakeRoundPen(canvas, ColorToArgb(skin.palette.tailTip), width + 2.0f);
        StrokePath(canvas, *pen, tip);
    }
    DrawSkinMarks(canvas, RegionSpace::Tail, placement, skin);
}
