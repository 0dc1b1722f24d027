/*
 * Draws the seated cat's body. The geometry comes from MakeBodyFrame, ComputeSilhouette and
 * ComputeHindFeet. In the outline pass only the white silhouette and hind-foot outlines are
 * stroked. The fill pass fills the silhouette, then adds coat detail clipped to it, then an
 * optional coloured outline, and draws the hind feet last so they sit on top. For template coats
 * the detail is the template marks. Otherwise it is a shade gradient, skin regions, a colour-point
 * mask and skin marks. The dazed coat skips all of this and hands the fill pass to DrawDazedBody.
 */
#include "render/body_win32.h"

#include "base/small_math.h"
#include "pet/pet_state.h"
#include "render/body_geometry.h"
#include "render/coat_themes.h"
#include "render/dazed_coat_win32.h"
#include "render/part_paint.h"
#include "render/face_point.h"
#include "render/skin_layers_win32.h"
#include "render/tabby_texture_win32.h"
#include "render/template_marks_win32.h"
#include "skins/cat_skin.h"

namespace {

// The right-side cubics are traced from start, and `at` carries each curve's end as the next
// curve's start. A straight line then runs across the base to baseLeft, the left chain follows,
// and CloseFigure joins the last left end back to start.
void AddSilhouette(PathBuilder& path, const Silhouette& s) {
    Vec2 at = s.start;
    for (const Cubic& c : s.right) {
        path.Bezier(at, c.c1, c.c2, c.end);
        at = c.end;
    }
    path.Line(at, s.baseLeft);
    at = s.baseLeft;
    for (const Cubic& c : s.left) {
        path.Bezier(at, c.c1, c.c2, c.end);
        at = c.end;
    }
    path.CloseFigure();
}

// Head, skull and body spaces on the seated cat.
LayerPlacement SeatedPlacement(const BodyFrame& frame, Vec2 headCentre, const PetState& pet,
                               const CatSkin& skin) {
    LayerPlacement placement;
    placement.head = HeadPoseFor(headCentre, pet, skin);
    placement.body = SeatedBodyLayer(frame);
    placement.cheekFullness = skin.shape.cheekFullness;
    return placement;
}

// Enters the frame of the hind feet: anchor, lean, widen and crouch.
void EnterFeetFrame(Canvas& canvas, const BodyFrame& f) {
    Translate(canvas, f.body.x, f.body.y);
    Rotate(canvas, f.lean * kDegreesPerRadian);
    Scale(canvas, f.widen, f.crouch);
}

void DrawFeet(Canvas& canvas, const BodyFrame& f, const HindFeet& feet, const CatSkin& skin) {
    // The saved state keeps the feet transform inside this function, so later body drawing is not
    // leaned or scaled.
    const SavedState saved(canvas);
    EnterFeetFrame(canvas, f);
    // Paw colour falls back from paws to legs to body, and to kDefaultBody when none of these
    // slots is set.
    const Argb paws = SlotOr(skin.palette.paws,
                             SlotOr(skin.palette.legs, SlotOr(skin.palette.body, kDefaultBody)));
    // The crease fades as the cat squashes down.
    const float pose = Clamp01(f.crouch / 0.75f);
    const Argb creaseBase = SlotOr(skin.palette.crease, 0xFF8B8171u);
    // Keeps the crease colour's RGB and replaces only its alpha byte.
    const Argb crease = (creaseBase & 0x00FFFFFFu) | (static_cast<Argb>(148.0f * pose) << 24);
    auto pen = MakeRoundPen(canvas, crease, 1.2f);
    const bool pads = skin.palette.pawPads.set;
    const Argb padColour = pads ? ColorToArgb(skin.palette.pawPads) : 0;
    for (int i = 0; i < 2; ++i) {
        // The second foot and its crease and pad are drawn only when the feet geometry says it
        // shows.
        if (i == 1 && !feet.secondShown) break;
        const Box& b = i == 0 ? feet.first : feet.second;
        FillEllipseSolid(canvas, paws, b.x, b.y, b.w, b.h);
        // The crease is an arc on an inner box spanning 28% to 72% of the foot's width. It sweeps
        // 140 degrees starting at 20, which covers the lower part of that ellipse.
        Note(canvas, canvas.graphics->DrawArc(pen.get(), b.x + b.w * 0.28f, b.y + b.h * 0.25f,
                                              b.w * 0.44f, b.h * 0.55f, 20.0f, 140.0f));
        if (pads) {
            FillEllipseSolid(canvas, padColour, b.x + b.w * 0.36f, b.y + b.h * 0.52f, b.w * 0.28f,
                             b.h * 0.3f);
        }
    }
}

// Enters the same frame as DrawFeet, so each outline ellipse lands exactly on its filled foot.
void StrokeFeetOutline(Canvas& canvas, const BodyFrame& f, const HindFeet& feet) {
    const SavedState saved(canvas);
    EnterFeetFrame(canvas, f);
    auto pen = MakeRoundPen(canvas, kOutlineWhite, kOutlineWidth);
    Note(canvas, canvas.graphics->DrawEllipse(pen.get(), feet.first.x, feet.first.y, feet.first.w,
                                              feet.first.h));
    if (feet.secondShown) {
        Note(canvas, canvas.graphics->DrawEllipse(pen.get(), feet.second.x, feet.second.y,
                                                  feet.second.w, feet.second.h));
    }
}

// Colour-point face mask: a radial fill dark at the muzzle, fading out.
void DrawPointsMask(Canvas& canvas, const BodyFrame& f, const PetState& pet, const CatSkin& skin) {
    const Argb points = ColorToArgb(skin.palette.points);
    const Argb mid = SlotOr(skin.palette.pointsMid, points);
    HeadPose pose;
    pose.centre = f.head;
    // The mask's head pose is rebuilt from the frame and the current gaze, so it turns with the
    // head drawn for this frame.
    pose.yaw = pet.gazeX.value;
    pose.pitch = pet.gazeY.value;
    pose.roll = f.roll;
    pose.scale = f.headScale;
    pose.planeSurface = skin.headSurface == HeadSurface::Plane;
    // The muzzle is projected with half the yaw and 0.36 of the pitch, so the mask centre drifts
    // less than the full head turn.
    const Vec2 muzzle =
        HeadToStage(f, ProjectOnHead(0.0f, 7.5f, 28.0f, pose.yaw * 0.5f, pose.pitch * 0.36f));
    // Two stacked ellipses, a wide one and then a smaller one, are both centred on the muzzle, so
    // the dark colour builds up toward the middle.
    const struct { float sx, sy; } masks[2] = {{1.24f, 0.88f}, {1.04f, 0.76f}};
    constexpr float kRadius = 30.0f;
    for (const auto& m : masks) {
        const float rx = kRadius * m.sx * f.headScale;
        const float ry = kRadius * m.sy * f.headScale;
        PathBuilder path(canvas);
        path.Ellipse(muzzle.x - rx, muzzle.y - ry, 2.0f * rx, 2.0f * ry);
        Gdiplus::PathGradientBrush brush(&path.path());
        Note(canvas, brush.GetLastStatus());
        Note(canvas, brush.SetCenterPoint(ToPointF(muzzle)));
        // Centre and rim colours first: the preset blend below refines them
        // where the platform supports it.
        Note(canvas, brush.SetCenterColor(ToColor(points)));
        // The rim is the mid colour with zero alpha, so the mask fades to nothing at its edge.
        Gdiplus::Color rim = ToColor(mid & 0x00FFFFFFu);
        INT rimCount = 1;
        Note(canvas, brush.SetSurroundColors(&rim, &rimCount));
        // Stops run from the rim at 0 to the centre at 1: transparent mid, mid at alpha 158,
        // points at 235, then opaque points.
        const Gdiplus::Color colours[4] = {ToColor(mid & 0x00FFFFFFu),
                                           ToColor((mid & 0x00FFFFFFu) | (158u << 24)),
                                           ToColor((points & 0x00FFFFFFu) | (235u << 24)),
                                           ToColor((points & 0x00FFFFFFu) | (255u << 24))};
        Gdiplus::REAL positions[4] = {0.0f, 0.35f, 0.75f, 1.0f};
        const Gdiplus::Status blend = brush.SetInterpolationColors(colours, positions, 4);
        // A NotImplemented status is not recorded, and the plain centre and surround colours set
        // above stay in effect. Any other status is noted.
        if (blend != Gdiplus::NotImplemented) Note(canvas, blend);
        FillPath(canvas, brush, path);
    }
}

// Orange along the back of the orange-and-white coat: the upper edge of the
// right shoulder and flank, seen past the cheek.
void DrawBackStroke(Canvas& canvas, const Silhouette& s, const CatSkin& skin) {
    PathBuilder path(canvas);
    // Traces from the end of right[0] through right[2], so the silhouette needs at least three
    // right-side cubics.
    path.Bezier(s.right[0].end, s.right[1].c1, s.right[1].c2, s.right[1].end);
    path.Bezier(s.right[1].end, s.right[2].c1, s.right[2].c2, s.right[2].end);
    auto pen = MakeRoundPen(canvas, SlotOr(skin.palette.earOuter, 0xFFD8AA73u), 1.0f);
    StrokePath(canvas, *pen, path);
}

}  // namespace

void DrawBody(Canvas& canvas, float bodyX, float bodyY, Vec2 headCentre, float breath,
              const PetState& pet, const CatSkin& skin, bool outlinePass) {
    if (IsBuiltinCoat(skin, BuiltinCoat::Dazed)) {
        // The dazed coat draws nothing in the outline pass.
        if (!outlinePass) DrawDazedBody(canvas, bodyX, bodyY, headCentre, pet);
        return;
    }
    const BodyFrame frame = MakeBodyFrame({bodyX, bodyY}, headCentre, pet, skin);
    const Silhouette silhouette = ComputeSilhouette(frame, breath, pet, skin);
    const HindFeet feet = ComputeHindFeet(pet, skin);
    PathBuilder path(canvas);
    AddSilhouette(path, silhouette);

    // The outline pass strokes the silhouette and the feet and returns before any fill.
    if (outlinePass) {
        auto pen = MakeRoundPen(canvas, kOutlineWhite, kOutlineWidth);
        StrokePath(canvas, *pen, path);
        StrokeFeetOutline(canvas, frame, feet);
        return;
    }

    const Argb body = SlotOr(skin.palette.body, kDefaultBody);
    const bool templateCoat = IsBuiltinCoat(skin, BuiltinCoat::SilverTabby) ||
                              IsBuiltinCoat(skin, BuiltinCoat::OrangeWhite);
    if (IsBuiltinCoat(skin, BuiltinCoat::Tabby)) {
        const Gdiplus::TextureBrush* fur = TabbyFurBrush(canvas, skin);
        // If the tabby coat has no fur brush, it is filled with the plain body colour.
        if (fur != nullptr) {
            FillPath(canvas, *fur, path);
        } else {
            FillPathSolid(canvas, body, path);
        }
    } else {
        FillPathSolid(canvas, body, path);
    }

    if (templateCoat) {
        // The orange back stroke is drawn before the clip is set, so it is not cut off at the
        // silhouette edge. Only the template marks are clipped.
        if (IsBuiltinCoat(skin, BuiltinCoat::OrangeWhite)) DrawBackStroke(canvas, silhouette, skin);
        const SavedState clip(canvas);
        ClipToPath(canvas, path);
        DrawTemplateMarks(canvas, bodyX, bodyY, headCentre, pet, skin);
    } else {
        const bool shade = skin.palette.bodyShade.set;
        const bool layers =
            HasLayerIn(skin, {RegionSpace::Head, RegionSpace::Skull, RegionSpace::Body}) ||
            skin.palette.points.set;
        // The clip is opened only when a shade or at least one layer will be drawn.
        if (shade || layers) {
            const SavedState clip(canvas);
            ClipToPath(canvas, path);
            if (shade) {
                const Argb bodyShade = ColorToArgb(skin.palette.bodyShade);
                // The gradient runs from 38 below the body anchor up to 54 above the head centre.
                // The body colour holds until 30%, a 60% mix is reached at 70%, and the full shade
                // sits at the top.
                const Argb colours[4] = {body, body, LerpArgb(body, bodyShade, 0.6), bodyShade};
                const float positions[4] = {0.0f, 0.3f, 0.7f, 1.0f};
                FillLinearGradientStops(canvas, &path, 0, 0, 0, 0, {bodyX, bodyY + 38.0f},
                                        {bodyX, headCentre.y - 54.0f}, colours, positions, 4);
            }
            const LayerPlacement placement = SeatedPlacement(frame, headCentre, pet, skin);
            for (RegionSpace space : {RegionSpace::Head, RegionSpace::Skull, RegionSpace::Body}) {
                DrawSkinRegions(canvas, space, placement, skin);
            }
            if (skin.palette.points.set) DrawPointsMask(canvas, frame, pet, skin);
            // Marks are drawn after the points mask so that they sit above it, while regions sit
            // below it.
            for (RegionSpace space : {RegionSpace::Head, RegionSpace::Skull, RegionSpace::Body}) {
                DrawSkinMarks(canvas, space, placement, skin);
            }
        }
    }

    if (skin.palette.outline.set) {
        auto pen = MakeRoundPen(canvas, ColorToArgb(skin.palette.outline), 1.6f);
        StrokePath(canvas, *pen, path);
    }
    // Feet are drawn last so that they cover the body outline.
    DrawFeet(canvas, frame, feet, skin);
}
