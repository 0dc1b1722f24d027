/*
 * Paints an imported skin's vector layers and stickers onto the canvas. DrawSkinRegions and
 * DrawSkinMarks walk the skin's regions or marks of one space in file order, map each point
 * through PlaceLayerPoint into a shared scratch vector, and fill or stroke the result inside the
 * caller's clip. Regions of head, skull and body are also cut at the jaw polygon when the
 * placement asks for it. DrawEarLayers wraps both calls in an ear-shell clip, with a placement
 * that holds only the ear triangle. DrawDecorations decodes each sticker's PNG on first use, keeps
 * it on the sticker, and draws it centred on the anchor that PlaceSticker gives.
 */
#include "render/skin_layers_win32.h"

#include <algorithm>
#include <vector>

#include "draw/memory_stream_win32.h"
#include "pet/pet_state.h"
#include "render/body_geometry.h"
#include "render/face_point.h"
#include "render/part_paint.h"

// The decoded sticker, shared by copies of the skin record; decoded once, on first use.
struct SkinBitmap {
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

namespace {

// Only these three spaces are cut at the jaw; every other space, the tail space included, draws
// inside the caller's clip alone.
bool JawSplits(RegionSpace space) {
    return space == RegionSpace::Head || space == RegionSpace::Skull || space == RegionSpace::Body;
}

// Mapped points are kept between calls: a frame maps without allocating.
std::vector<Vec2>& MappedPoints() {
    // There is one vector for the whole process. The reference MapPoints returns is overwritten by
    // its next call, so a caller must finish drawing one mapped shape before mapping another.
    static std::vector<Vec2> points;
    return points;
}

template <typename Points>
const std::vector<Vec2>& MapPoints(const Points& source, RegionSpace space,
                                   const LayerPlacement& placement, bool smoothDepth) {
    std::vector<Vec2>& mapped = MappedPoints();
    mapped.clear();
    for (const SkinPoint& p : source) {
        mapped.push_back(PlaceLayerPoint(placement, space, p, smoothDepth));
    }
    return mapped;
}

// Finds the span of x over the points through the given accessor, then asks the carried rule
// whether a layer of that colour and span is left out. With no carried rule, or no points, nothing
// is hidden. Example: anchors at x 3, -2 and 7 give the span -2..7.
template <typename Points, typename Coordinate>
bool HiddenWhenCarried(const LayerPlacement& placement, const SkinColor& colour,
                       const Points& points, Coordinate x) {
    if (placement.carried == nullptr || points.empty()) return false;
    float lowest = x(points.front());
    float highest = lowest;
    for (const auto& p : points) {
        lowest = std::min(lowest, x(p));
        highest = std::max(highest, x(p));
    }
    return CarriedLayerHidden(*placement.carried, colour, lowest, highest);
}

void ClipToJaw(Canvas& canvas, RegionSpace space, const LayerPlacement& placement) {
    // faceArea is true for head and skull, so they keep the face side of the jaw. It is false for
    // body, which keeps the area below the jaw.
    const auto jaw = JawPolygon(placement.cheekFullness, space != RegionSpace::Body);
    Vec2 mapped[kJawPointCount];
    for (int i = 0; i < kJawPointCount; ++i) {
        // The polygon is in face coordinates, so each point is carried onto the pose's head before
        // it becomes the clip.
        mapped[i] = FacePointOnPose(jaw[static_cast<std::size_t>(i)], false, placement.head, false);
    }
    PathBuilder path(canvas);
    path.Polygon(mapped, kJawPointCount);
    ClipToPath(canvas, path);
}

bool HasRegionIn(const CatSkin& skin, RegionSpace space) {
    return std::any_of(skin.regions.begin(), skin.regions.end(),
                       [space](const SkinRegion& r) { return r.space == space; });
}

// Decodes the PNG the first time a sticker is drawn and keeps the result on the sticker, so later
// frames reuse it. Each decoding is counted in the canvas statistics when the canvas collects
// them.
Gdiplus::Bitmap& StickerBitmap(Canvas& canvas, const SkinDecoration& sticker) {
    if (!sticker.image) {
        auto image = std::make_shared<SkinBitmap>();
        image->bitmap = DecodePngBitmap(sticker.png);
        if (canvas.stats != nullptr) ++canvas.stats->decodedBitmaps;
        sticker.image = std::move(image);
    }
    return *sticker.image->bitmap;
}

}  // namespace

void DrawSkinRegions(Canvas& canvas, RegionSpace space, const LayerPlacement& placement,
                     const CatSkin& skin) {
    // Returning before the state is saved leaves the canvas untouched when the space has no
    // regions.
    if (!HasRegionIn(skin, space)) return;
    // One jaw clip for all regions of the space: the same clip each region would get alone.
    const SavedState saved(canvas);
    // The saved state restores the clip on return, so the jaw cut does not outlast this call.
    if (placement.clipToJaw && JawSplits(space)) ClipToJaw(canvas, space, placement);
    for (const SkinRegion& region : skin.regions) {
        // A region needs at least three outline points to enclose an area; shorter ones are
        // skipped.
        if (region.space != space || region.outlinePoints.size() < 3) continue;
        // For the carried test, a body region's span comes from its anchors, not from its outline
        // points.
        if (space == RegionSpace::Body &&
            HiddenWhenCarried(placement, region.fill, region.anchors,
                              [](const SkinAnchor& a) { return a.x; })) {
            continue;
        }
        const std::vector<Vec2>& points = MapPoints(region.outlinePoints, space, placement, false);
        // Winding fill makes self-overlapping outlines fill solid instead of leaving holes where
        // they cross.
        PathBuilder path(canvas, Gdiplus::FillModeWinding);
        path.Polygon(points.data(), static_cast<int>(points.size()));
        FillPathSolid(canvas, ColorToArgb(region.fill), path);
    }
}

void DrawSkinMarks(Canvas& canvas, RegionSpace space, const LayerPlacement& placement,
                   const CatSkin& skin) {
    // Marks get no jaw cut of their own; they rely on the clip the caller set up.
    for (const SkinMark& mark : skin.marks) {
        // Fewer than two points cannot form any mark. A filled mark also needs three, checked
        // below, so a two-point fill draws nothing.
        if (mark.space != space || mark.points.size() < 2) continue;
        // Only filled body marks can be hidden by the carried rule; strokes are always drawn.
        if (space == RegionSpace::Body && !mark.isStroke &&
            HiddenWhenCarried(placement, mark.color, mark.points,
                              [](const SkinPoint& p) { return p.x; })) {
            continue;
        }
        // The smooth depth profile applies only to cream marks in the head space, and only when
        // the placement turns it on.
        const bool smooth =
            space == RegionSpace::Head && placement.smoothCreamMarks && IsCreamMark(mark.color);
        const std::vector<Vec2>& points = MapPoints(mark.points, space, placement, smooth);
        const int count = static_cast<int>(points.size());
        const Argb colour = ColorToArgb(mark.color);
        if (mark.isStroke) {
            PathBuilder path(canvas);
            path.Lines(points.data(), count);
            auto pen = MakeRoundPen(canvas, colour, mark.width);
            StrokePath(canvas, *pen, path);
        } else if (count >= 3) {
            PathBuilder path(canvas, Gdiplus::FillModeWinding);
            path.Polygon(points.data(), count);
            FillPathSolid(canvas, colour, path);
        }
    }
}

void DrawEarLayers(Canvas& canvas, RegionSpace space, PathBuilder& shell,
                   const EarLayerTriangle& ear, const CatSkin& skin) {
    // Nothing is saved or clipped when the skin paints no layer in this space.
    if (!HasLayerIn(skin, {space})) return;
    const SavedState clip(canvas);
    ClipToPath(canvas, shell);
    // A fresh placement carries only the ear triangle, and every other field keeps its default.
    // Its clipToJaw has no effect unless space is head, skull or body.
    LayerPlacement placement;
    placement.ear = ear;
    DrawSkinRegions(canvas, space, placement, skin);
    DrawSkinMarks(canvas, space, placement, skin);
}

void DrawDecorations(Canvas& canvas, float bodyX, float bodyY, Vec2 headCentre, const PetState& pet,
                     const CatSkin& skin, std::optional<Vec2> neckOverride,
                     std::optional<Vec2> tailTipOverride) {
    // With no stickers, the head, body and tail frames are never computed.
    if (skin.decorations.empty()) return;
    const HeadPose head = HeadPoseFor(headCentre, pet, skin);
    const BodyLayerFrame body =
        SeatedBodyLayer(MakeBodyFrame({bodyX, bodyY}, headCentre, pet, skin));
    // With an override, the tail curve is not computed at all; otherwise the curve's last control
    // point is its end.
    const Vec2 tailEnd =
        tailTipOverride ? *tailTipOverride : ComputeTailCurve(bodyX, bodyY, pet, skin).p[3];
    for (const SkinDecoration& sticker : skin.decorations) {
        // A sticker's bitmap is decoded here on the first frame it appears.
        Gdiplus::Bitmap& bitmap = StickerBitmap(canvas, sticker);
        const StickerPlace place =
            PlaceSticker(sticker, head, body, tailEnd, neckOverride, tailTipOverride);
        const float w = static_cast<float>(bitmap.GetWidth());
        const float h = static_cast<float>(bitmap.GetHeight());
        // Each sticker's transform is undone before the next one is placed.
        const SavedState saved(canvas);
        Translate(canvas, place.at.x, place.at.y);
        // The sticker's own rotation adds to the rotation its anchor gives.
        Rotate(canvas, place.rotationDegrees + sticker.rotation);
        // The half factor makes a sticker at scale 1 draw at half its pixel size: a 64 by 32
        // bitmap covers 32 by 16 units.
        Scale(canvas, 0.5f * sticker.scale * place.sx, 0.5f * sticker.scale * place.sy);
        Note(canvas,
             canvas.graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic));
        // Drawing from minus half the size puts the bitmap's centre on the anchor.
        Note(canvas, canvas.graphics->DrawImage(&bitmap, -w / 2.0f, -h / 2.0f, w, h));
    }
}
