/*
 * Draws the cat's face with GDI+ on a canvas that DrawFace first moves to the head centre, rolls
 * and scales. DrawFace halves the gaze into a HeadTurn, and every feature position then comes from
 * OnHead, which projects an (x, y, depth) point through that turn. Each eye picks one of five
 * looks in a fixed priority; the open eye is built from nested clips saved and restored around it.
 * The nose, the closed or yawning mouth, the whiskers and the anger mark are drawn after the eyes,
 * in that order, so later parts cover earlier ones.
 */
#include "render/face_win32.h"

#include <algorithm>
#include <cmath>

#include "base/small_math.h"
#include "pet/pet_state.h"
#include "render/builtin_coat.h"
#include "render/coat_themes.h"
#include "render/dazed_coat_win32.h"
#include "render/part_paint.h"
#include "skins/cat_skin.h"

namespace {

// Shared by the open eye's rim stroke, the tabby lid colour and the tabby's contented eye fill.
constexpr Argb kEyeRim = 0xFF40362Bu;
constexpr Argb kPupil = 0xFF161618u;
constexpr Argb kSpiralBall = 0xF2FAFAF5u;
constexpr Argb kSpiralLine = 0xF224242Eu;
constexpr Argb kLightFaceMouth = 0xC78B8C86u;
// Vertices of the spiral polyline, giving 42 segments.
constexpr int kSpiralPoints = 43;
// Number of shadow rings drawn under each pupil.
constexpr int kPupilShadowSteps = 24;

// Gaze reduced to the head's own turn.
struct HeadTurn {
    // Angles fed to ProjectOnHead; DrawFace sets them to half the gaze X and 0.36 of the gaze Y.
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// Projects a face-local point at the given depth through the head's turn; features with larger
// depth sit further forward on the head.
Vec2 OnHead(const HeadTurn& turn, float x, float y, float z) {
    return ProjectOnHead(x, y, z, turn.yaw, turn.pitch);
}

// True when the body colour is unset or its BT.601 luma is below 0.28, or when a points colour is
// set with luma below 0.38; such coats get iris-coloured lids and skip the drowsy arc.
bool DarkEyedCoat(const CatSkin& skin) {
    if (!skin.palette.body.set || Luma601(skin.palette.body) < 0.28) return true;
    return skin.palette.points.set && Luma601(skin.palette.points) < 0.38;
}

// First match wins: tabby uses kEyeRim, dark-eyed coats reuse the iris colour, a dark outline
// (luma below 0.42) is used at alpha 230, and anything else gets kDefaultLid.
Argb LidColour(const CatSkin& skin, Argb iris) {
    if (IsBuiltinCoat(skin, BuiltinCoat::Tabby)) return kEyeRim;
    if (DarkEyedCoat(skin)) return iris;
    if (skin.palette.outline.set && Luma601(skin.palette.outline) < 0.42)
        return ColorToArgbAlpha(skin.palette.outline, 230);
    return kDefaultLid;
}

// Theme 1's pale blue eyes have their own gradient and a fixed highlight.
bool PaleBlueEyes(std::int32_t eyeTheme, const CatSkin& skin) {
    // A skin that sets its own iris colour never gets the pale-blue look, even under theme 1.
    return eyeTheme == 1 && !skin.palette.iris.set;
}

// Strokes one quadratic curve from a to b with c as the control point; note the argument order a,
// c, b.
void StrokeQuad(Canvas& canvas, const Gdiplus::Pen& pen, Vec2 a, Vec2 c, Vec2 b) {
    PathBuilder path(canvas);
    AddQuadCurve(path, a, c, b);
    StrokePath(canvas, pen, path);
}

// A 23 by 22 ball centred on the origin with a spiral over it. The spiral makes 2.6 turns (5.2π)
// while its radius grows from 1 to 9.6; side * spin turns the two eyes' spirals in opposite
// directions. Example: point 21 has k = 0.5, radius 5.3 and angle 2.6π + side * spin.
void DrawSpiralEye(Canvas& canvas, float side, float spin) {
    FillEllipseSolid(canvas, kSpiralBall, -11.5f, -11.0f, 23.0f, 22.0f);
    Vec2 points[kSpiralPoints];
    for (int i = 0; i < kSpiralPoints; ++i) {
        const float k = static_cast<float>(i) / (kSpiralPoints - 1);
        const float angle = k * kPi * 5.2f + side * spin;
        const float radius = 1.0f + 8.6f * k;
        points[i] = {std::cos(angle) * radius, std::sin(angle) * radius};
    }
    PathBuilder path(canvas);
    path.Lines(points, kSpiralPoints);
    auto pen = MakeRoundPen(canvas, kSpiralLine, 1.3f);
    StrokePath(canvas, *pen, path);
}

// Colours and floors computed once in DrawFace and shared by both eyes.
struct EyeLook {
    std::int32_t eyeTheme = 0;
    Argb iris = 0;
    Argb lid = 0;
    // squeeze enters the closure at 0.44 of its value and stare enters the widening at 0.94, each
    // only as a lower bound on what the pet state gives.
    float squeeze = 0.0f;
    float stare = 0.0f;
};

void DrawOpenEye(Canvas& canvas, float side, const PetState& pet, const CatSkin& skin,
                 const EyeLook& look) {
    // Widening u, 0..1, drives the eye's size, the pupil's size and roundness, the catchlight, and
    // lessens the outward tilt.
    const float u = Clamp01(std::max(0.94f * look.stare, pet.alert.value));
    // Tilts the eye outward by 0.06 radians, mirrored by side, easing to 40% of that at full
    // widening (u = 1 gives 0.024).
    Rotate(canvas, (1.0f - 0.6f * u) * 0.06f * side * kDegreesPerRadian);
    const bool pale = PaleBlueEyes(look.eyeTheme, skin);
    const bool sleekPale = pale && skin.shape.build == CatBuild::Sleek;
    // w and h are half-sizes, since the ellipse spans -w..w and -h..h. Example for a non-sleek
    // eye: u = 0 gives 12 by 10.8, u = 1 gives 13.1 by 12.6.
    const float w = sleekPale ? 11.4f + 1.3f * u : 12.0f + 1.1f * u;
    const float h = sleekPale ? 9.8f + 2.0f * u : 10.8f + 1.8f * u;
    // Closure c comes from EyeClosure, raised to 0.44 * squeeze when that is larger; squeeze 1
    // therefore shuts at least 44% of the eye.
    const float c = Clamp01(std::max(0.44f * look.squeeze, EyeClosure(pet)));
    const float anger = Clamp01(pet.anger.value);
    const bool angry = anger > 0.08f;
    // Endpoints of the angry lid slant: the outer end stays 1 below the top and the inner end
    // drops 8.2 per unit of anger. Example: h = 10.8 and anger 0.5 give yOut = -9.8 and yIn =
    // -6.7.
    const float yOut = 1.0f - h;
    const float yIn = 8.2f * anger - h;

    PathBuilder eye(canvas);
    eye.Ellipse(-w, -h, 2.0f * w, 2.0f * h);
    // When c reaches 1 the eyeball, pupil and rim are skipped and only the lid lines below are
    // drawn.
    if (c < 1.0f) {
        // Restores the clip at the end of this block so the lid strokes after it are not clipped
        // to the eye.
        const SavedState clip(canvas);
        ClipToPath(canvas, eye);
        if (c > 0.0f) {
            // Intersects the clip with a band from the closing lid edge downward; its top is -h +
            // 2hc, so c = 0.5 hides the upper half. The band is 2 wider on each side so the eye's
            // edges are not cut.
            Note(canvas,
                 canvas.graphics->SetClip(Gdiplus::RectF(-w - 2.0f, -h + 2.0f * h * c,
                                                         2.0f * w + 4.0f, 2.0f * h * (1.0f - c)),
                                          Gdiplus::CombineModeIntersect));
        }
        // Clips again to the region under the slant, hiding the eyeball above the angry lid.
        if (angry) {
            // The lid slants down toward the nose.
            const bool left = side < 0.0f;
            // The eye at side -1 drops at +w and the other at -w, so the two slants mirror each
            // other.
            const Vec2 lid[4] = {{-w - 2.0f, left ? yOut : yIn},
                                 {w + 2.0f, left ? yIn : yOut},
                                 {w + 2.0f, h + 2.0f},
                                 {-w - 2.0f, h + 2.0f}};
            PathBuilder slant(canvas);
            slant.Polygon(lid, 4);
            ClipToPath(canvas, slant);
        }
        if (pale) {
            // Pale eyes use a fixed three-stop vertical gradient.
            const Argb colours[3] = {0xFF8FC4E6u, 0xFFB5DEF5u, 0xFFDBF1FCu};
            const float positions[3] = {0.0f, 0.55f, 1.0f};
            FillLinearGradientStops(canvas, nullptr, -w, -h, 2.0f * w, 2.0f * h, {0.0f, -h},
                                    {0.0f, h}, colours, positions, 3);
        } else {
            // Other eyes blend the iris 39% toward one fixed colour at the top and 31% toward
            // another at the bottom.
            const Argb colours[2] = {LerpArgb(look.iris, 0xFF675642u, 0.39),
                                     LerpArgb(look.iris, 0xFFFAEDBDu, 0.31)};
            const float positions[2] = {0.0f, 1.0f};
            FillLinearGradientStops(canvas, nullptr, -w, -h, 2.0f * w, 2.0f * h, {0.0f, -h},
                                    {0.0f, h}, colours, positions, 2);
        }
        const float scale = pet.eyeScale.value;
        // The pupil grows from a 5 * scale wide slit to an 18.8 round disc as u goes to 1.
        // Example: scale 1 gives 5 by 13.5 at u = 0 and 18.8 by 18.8 at u = 1; height uses scale
        // only up to 1.12.
        const float pw = 5.0f * scale + (18.8f - 5.0f * scale) * u;
        const float ph = 13.5f * std::min(scale, 1.12f);
        const float pupilH = ph + (18.8f - ph) * u;
        // The pupil follows pupilX and pupilY, but its travel shrinks as the eye widens: from 4.2
        // to 3 across and from 3.6 to 2.6 down.
        const Vec2 pupil{pet.pupilX.value * (4.2f - 1.2f * u), pet.pupilY.value * (3.6f - u)};
        // Soft shadow ring, outermost first.
        for (int i = 0; i < kPupilShadowSteps; ++i) {
            // k runs from 1/24 to 1, so each ring is 3.4 * (1 - k) larger than the pupil on each
            // side, the last matches the pupil, and the faint rings pile up into a darker edge.
            const float k = static_cast<float>(i + 1) / kPupilShadowSteps;
            const float grow = 3.4f * (1.0f - k);
            // Alpha goes in the top byte; the colour bits equal kPupil's.
            const auto alpha = static_cast<std::uint32_t>(14.0f * Smooth(k));
            FillEllipseSolid(canvas, (alpha << 24) | 0x161618u, pupil.x - pw / 2.0f - grow,
                             pupil.y - pupilH / 2.0f - grow, pw + 2.0f * grow,
                             pupilH + 2.0f * grow);
        }
        FillEllipseSolid(canvas, kPupil, pupil.x - pw / 2.0f, pupil.y - pupilH / 2.0f, pw, pupilH);
        // A catchlight fades in once u passes 0.25 and is fully opaque at 0.8, its radius growing
        // from 2.1 to 3. Example: u = 0.525 gives alpha 117 and radius about 2.57.
        if (u > 0.25f) {
            const float r = 2.1f + 0.9f * u;
            const auto alpha =
                static_cast<std::uint32_t>(235.0f * std::min(1.0f, (u - 0.25f) / 0.55f));
            FillEllipseSolid(canvas, (alpha << 24) | 0xFFFFFFu, pupil.x - 2.9f - r,
                             pupil.y - 3.6f - r, 2.0f * r, 2.0f * r);
        } else if (pale) {
            // Pale eyes that are not widened still keep a small fixed highlight.
            FillEllipseSolid(canvas, 0xDCFFFFFFu, pupil.x - 2.9f - 1.65f, pupil.y - 3.6f - 1.65f,
                             3.3f, 3.3f);
        }
        // Stroked while the eye and lid clips are still set, so only the part inside the eye and
        // below the lid shows.
        auto rim = MakeRoundPen(canvas, kEyeRim, 1.0f);
        StrokePath(canvas, *rim, eye);
    }
    // The upper lid: the top of the eye, and the edge of a closing lid.
    auto lidPen = MakeRoundPen(canvas, look.lid, 1.8f);
    // GDI+ measures arc angles clockwise from +x with y down, so 200° through 340° traces the
    // upper part of the ellipse.
    Note(canvas,
         canvas.graphics->DrawArc(lidPen.get(), -w, -h, 2.0f * w, 2.0f * h, 200.0f, 140.0f));
    // The lid edge sits on the same y as the closure clip's top. Its half-width is the ellipse
    // chord there, floored at 0.8w so the line stays visible near the top and bottom; its middle
    // sags by 1.2(1 - c) + 0.8. Example: c = 0.5 gives y = 0 and half = w.
    if (c > 0.02f) {
        const float y = -h + 2.0f * h * c;
        const float half =
            std::max(w * std::sqrt(std::max(0.0f, 1.0f - (y / h) * (y / h))), 0.8f * w);
        StrokeQuad(canvas, *lidPen, {-half, y}, {0.0f, y + 1.2f * (1.0f - c) + 0.8f}, {half, y});
    }
    // The slant is drawn over the eye with the endpoints of the anger clip, trimmed to ±w.
    if (angry && c < 1.0f) {
        const bool left = side < 0.0f;
        const Vec2 a{-w, left ? yOut : yIn};
        const Vec2 b{w, left ? yIn : yOut};
        auto slantPen = MakeRoundPen(canvas, look.lid, 2.2f);
        Note(canvas, canvas.graphics->DrawLine(slantPen.get(), ToPointF(a), ToPointF(b)));
    }
}

// Places the eye at ±17.2 across and depth 27.5, squashes it as the head turns, then draws the
// first look that applies: dizzy spiral, purr arc, drowsy arc, contented lens, else the open eye.
// The order matters: a dizzy cat that also purrs shows spirals.
void DrawEye(Canvas& canvas, int side, const HeadTurn& turn, const PetState& pet,
             const CatSkin& skin, const EyeLook& look) {
    const float s = static_cast<float>(side);
    const Vec2 centre = OnHead(turn, 17.2f * s, -2.0f, 27.5f);
    // The eye turning away narrows. Example: yaw 0.3 gives 0.85 for the right eye, while the left
    // works out to 1.06, just at the upper clamp; yaw 0 gives exactly 1 for both.
    const float sx = std::clamp(std::cos(turn.yaw + 0.34f * s) / std::cos(0.34f), 0.64f, 1.06f);
    const float sy = std::clamp(std::cos(turn.pitch * 0.85f), 0.78f, 1.03f);
    const SavedState saved(canvas);
    Translate(canvas, centre.x, centre.y);
    Scale(canvas, sx, sy);
    if (pet.dizzy.value > 0.28f) {
        DrawSpiralEye(canvas, s, pet.dizzySpin);
        return;
    }
    if (pet.purr > 0.45f) {
        auto pen = MakeRoundPen(canvas, look.lid, 2.6f);
        StrokeQuad(canvas, *pen, {-11.5f, 1.0f}, {1.5f * s, 3.4f}, {11.5f, 1.0f});
        return;
    }
    // Dark-eyed coats skip this arc; their drowsiness still shuts the open eye through EyeClosure.
    if (!DarkEyedCoat(skin) && pet.drowsiness > 0.62f) {
        auto pen = MakeRoundPen(canvas, look.lid, 2.5f);
        StrokeQuad(canvas, *pen, {-10.5f, 0.4f}, {0.0f, 5.2f}, {10.5f, 0.4f});
        return;
    }
    if (pet.contentment > 0.35f) {
        // A lens between a nearly flat top curve and a lower bulging one, filled and then outlined
        // only along the top.
        PathBuilder lens(canvas);
        AddQuadCurve(lens, {-11.5f, -0.5f}, {0.0f, 0.6f}, {11.5f, -0.5f});
        AddQuadCurve(lens, {11.5f, -0.5f}, {0.0f, 4.8f}, {-11.5f, -0.5f});
        lens.CloseFigure();
        FillPathSolid(canvas, IsBuiltinCoat(skin, BuiltinCoat::Tabby) ? kEyeRim : look.iris, lens);
        auto pen = MakeRoundPen(canvas, look.lid, 2.2f);
        StrokeQuad(canvas, *pen, {-11.5f, -0.5f}, {0.0f, 0.6f}, {11.5f, -0.5f});
        return;
    }
    DrawOpenEye(canvas, s, pet, skin, look);
}

// A rounded top edge, a straight line to the tip 1.5 below p, and CloseFigure adds the other side,
// making a downward-pointing nose.
void DrawNose(Canvas& canvas, Vec2 p, Argb colour) {
    PathBuilder path(canvas);
    AddQuadCurve(path, {p.x - 2.3f, p.y - 1.1f}, {p.x, p.y - 1.6f}, {p.x + 2.3f, p.y - 1.1f});
    path.Line({p.x + 2.3f, p.y - 1.1f}, {p.x, p.y + 1.5f});
    path.CloseFigure();
    FillPathSolid(canvas, colour, path);
}

void DrawClosedMouth(Canvas& canvas, const HeadTurn& turn, const Gdiplus::Pen& pen) {
    // The middle is 1 higher and 0.4 further forward than the corners.
    const Vec2 left = OnHead(turn, -4.2f, 12.2f, 28.4f);
    const Vec2 mid = OnHead(turn, 0.0f, 11.2f, 28.8f);
    const Vec2 right = OnHead(turn, 4.2f, 12.2f, 28.4f);
    PathBuilder path(canvas);
    AddQuadCurve(path, left, {(left.x + mid.x) / 2.0f, (left.y + mid.y) / 2.0f + 1.6f}, mid);
    // Keeps the two halves as separate open figures meeting at mid; each sags 1.6 below its
    // chord's midpoint.
    path.StartFigure();
    AddQuadCurve(path, mid, {(mid.x + right.x) / 2.0f, (mid.y + right.y) / 2.0f + 1.6f}, right);
    StrokePath(canvas, pen, path);
}

void DrawWhiskers(Canvas& canvas, const HeadTurn& turn, const PetState& pet, const CatSkin& skin) {
    // Wiggle offset: zero unless the pet purrs or is content, then up to ±1.2 at the larger of the
    // two, following the clock.
    const float w =
        static_cast<float>(std::sin(pet.clock * 4.5)) * std::max(pet.purr, pet.contentment) * 1.2f;
    auto pen = MakeRoundPen(canvas, SlotOr(skin.palette.whiskers, 0xAE8D8170u), 1.05f);
    PathBuilder path(canvas);
    // Three whiskers a side, all gathered into one path and stroked once with one pen.
    for (float s : {-1.0f, 1.0f}) {
        const Vec2 roots[3] = {{24.0f * s, 10.5f}, {24.0f * s, 14.2f}, {24.0f * s, 18.0f}};
        const Vec2 tips[3] = {
            {36.5f * s, 8.8f + w}, {37.8f * s, 14.2f + 0.5f * w}, {35.5f * s, 19.6f - 0.4f * w}};
        for (int i = 0; i < 3; ++i) {
            // Roots sit at depth 23 and tips at 14, so a head turn projects them differently.
            const Vec2 a = OnHead(turn, roots[i].x, roots[i].y, 23.0f);
            const Vec2 b = OnHead(turn, tips[i].x, tips[i].y, 14.0f);
            path.StartFigure();
            AddQuadCurve(path, a, {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f - 0.8f}, b);
        }
    }
    StrokePath(canvas, *pen, path);
}

// Shown only above anger 0.25, fading in to full at 0.6. Example: anger 0.425 gives q = 0.5 and
// alpha 121. The mark pulses ±10% in size over the clock.
void DrawAngerMark(Canvas& canvas, const HeadTurn& turn, const PetState& pet) {
    const float w = Clamp01(pet.anger.value);
    if (w <= 0.25f) return;
    const float q = std::min(1.0f, (w - 0.25f) / 0.35f);
    const SavedState saved(canvas);
    const Vec2 at = OnHead(turn, 28.0f, -22.0f, 24.0f);
    Translate(canvas, at.x, at.y);
    const float pulse = 1.0f + 0.1f * static_cast<float>(std::sin(14.0 * pet.clock));
    Scale(canvas, pulse, pulse);
    const auto alpha = static_cast<std::uint32_t>(242.0f * q);
    auto pen = MakeRoundPen(canvas, (alpha << 24) | 0xF53848u, 2.0f);
    // Four quad curves, one per corner, mirrored by the signs of dx and dy.
    for (auto [dx, dy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
        StrokeQuad(canvas, *pen, {6.2f * dx, 2.4f * dy}, {2.4f * dx, 2.4f * dy},
                   {2.4f * dx, 6.2f * dy});
    }
}

}  // namespace

// The strongest of the weighted closing causes, capped at 1. Example: drowsiness 0.8 alone gives
// 0.736.
float EyeClosure(const PetState& pet) {
    return std::min(1.0f, std::max({pet.blink, pet.yawn * 0.96f, pet.drowsiness * 0.92f,
                                    pet.contentment * 0.62f, pet.purr}));
}

// W and H grow from 3.2 and 1.6 when shut to 9 and 9 when fully open. Four cubic segments trace
// the outline clockwise from the top centre, from -0.92H at the top to H at the bottom. The throat
// shadow, tongue and teeth are clipped to the outline, and the outline is stroked after that clip
// is restored so it is not clipped.
void DrawOpenMouth(Canvas& canvas, float v, const CatSkin& skin) {
    const float W = 5.8f * v + 3.2f;
    const float H = 7.4f * v + 1.6f;
    PathBuilder mouth(canvas);
    mouth.Bezier({0.0f, -0.92f * H}, {0.68f * W, -0.92f * H}, {1.05f * W, -0.42f * H},
                 {W, 0.08f * H});
    mouth.Bezier({W, 0.08f * H}, {0.95f * W, 0.72f * H}, {0.5f * W, H}, {0.0f, H});
    mouth.Bezier({0.0f, H}, {-0.5f * W, H}, {-0.95f * W, 0.72f * H}, {-W, 0.08f * H});
    mouth.Bezier({-W, 0.08f * H}, {-1.05f * W, -0.42f * H}, {-0.68f * W, -0.92f * H},
                 {0.0f, -0.92f * H});
    mouth.CloseFigure();
    FillPathSolid(canvas, 0xFAC73040u, mouth);
    {
        const SavedState clip(canvas);
        ClipToPath(canvas, mouth);
        FillEllipseSolid(canvas, 0x8C8C1A29u, -0.65f * W, -0.72f * H, 1.3f * W, 0.92f * H);
        // The tongue appears above v 0.22 and is fully opaque by 0.57.
        if (v > 0.22f) {
            const auto alpha =
                static_cast<std::uint32_t>(235.0f * std::min(1.0f, (v - 0.22f) / 0.35f));
            PathBuilder tongue(canvas);
            AddQuadCurve(tongue, {-0.62f * W, 0.55f * H}, {-0.32f * W, 0.16f * H},
                         {0.0f, 0.36f * H});
            AddQuadCurve(tongue, {0.0f, 0.36f * H}, {0.32f * W, 0.16f * H}, {0.62f * W, 0.55f * H});
            AddQuadCurve(tongue, {0.62f * W, 0.55f * H}, {0.0f, 1.25f * H},
                         {-0.62f * W, 0.55f * H});
            tongue.CloseFigure();
            FillPathSolid(canvas, (alpha << 24) | 0xF27A8Cu, tongue);
        }
        if (v > 0.28f) {
            // Teeth grow from nothing at v 0.28 to full size at 0.6. Upper fangs hang down from
            // -0.8H; lower ones point up from 0.84H.
            const float k = std::min(1.0f, (v - 0.28f) / 0.32f);
            PathBuilder teeth(canvas);
            for (float s : {-1.0f, 1.0f}) {
                const float c = 0.46f * s * W;
                const float n = (0.55f * v + 1.15f) * k;
                const Vec2 fang[3] = {{c - n, -0.8f * H - 0.8f},
                                      {c + n, -0.8f * H - 0.8f},
                                      {c - 0.25f * s, -0.8f * H + (2.2f * v + 2.6f) * k}};
                teeth.Polygon(fang, 3);
            }
            for (float s : {-1.0f, 1.0f}) {
                const float c = 0.36f * s * W;
                const float n = (0.35f * v + 0.85f) * k;
                const Vec2 fang[3] = {{c - n, 0.84f * H + 0.8f},
                                      {c + n, 0.84f * H + 0.8f},
                                      {c - 0.15f * s, 0.84f * H - (1.3f * v + 1.6f) * k}};
                teeth.Polygon(fang, 3);
            }
            FillPathSolid(canvas, 0xFAFFFCF5u, teeth);
        }
    }
    // Dark lips when a points colour is set, or on a non-Dazed coat whose body colour is unset or
    // has BT.709 luma below 0.25.
    const bool darkLip =
        skin.palette.points.set || (!IsBuiltinCoat(skin, BuiltinCoat::Dazed) &&
                                    (!skin.palette.body.set || Luma709(skin.palette.body) < 0.25));
    auto pen = MakeRoundPen(canvas, darkLip ? 0xD86B141Fu : 0xB88F3842u, 1.0f);
    StrokePath(canvas, *pen, mouth);
}

// Transforms apply in order: move to the head centre, roll, then head scale. The Dazed coat draws
// its own face and returns, skipping whiskers and the anger mark. SilverTabby and OrangeWhite
// coats draw the light nose and mouth over any palette ones.
void DrawFace(Canvas& canvas, Vec2 headCentre, const PetState& pet, std::int32_t eyeTheme,
              const CatSkin& skin, float squeeze, float stare) {
    const SavedState saved(canvas);
    Translate(canvas, headCentre.x, headCentre.y);
    Rotate(canvas, pet.headRoll.value * kDegreesPerRadian);
    const float headScale = skin.shape.headScale;
    // Head scale 1 leaves the transform untouched.
    if (headScale != 1.0f) Scale(canvas, headScale, headScale);
    const HeadTurn turn{pet.gazeX.value * 0.5f, pet.gazeY.value * 0.36f};
    if (IsBuiltinCoat(skin, BuiltinCoat::Dazed)) {
        DrawDazedFace(canvas, pet, eyeTheme, turn.yaw, turn.pitch, skin, squeeze, stare);
        return;
    }
    EyeLook look;
    look.eyeTheme = eyeTheme;
    look.iris = IrisColor(skin, eyeTheme);
    look.lid = LidColour(skin, look.iris);
    look.squeeze = squeeze;
    look.stare = stare;
    // Left eye first, then right, both with the same look.
    DrawEye(canvas, -1, turn, pet, skin, look);
    DrawEye(canvas, 1, turn, pet, skin, look);

    if (skin.palette.nose.set)
        DrawNose(canvas, OnHead(turn, 0.0f, 8.2f, 29.0f), ColorToArgb(skin.palette.nose));
    // The closed mouth shows below yawn 0.15 and the open mouth above 0.03, so between the two
    // they overlap as the yawn begins.
    if (skin.palette.mouth.set && pet.yawn < 0.15f) {
        auto pen = MakeRoundPen(canvas, ColorToArgb(skin.palette.mouth), 1.05f);
        DrawClosedMouth(canvas, turn, *pen);
    }
    if (IsBuiltinCoat(skin, BuiltinCoat::SilverTabby) ||
        IsBuiltinCoat(skin, BuiltinCoat::OrangeWhite)) {
        DrawNose(canvas, OnHead(turn, 0.0f, 8.2f, 29.0f), kLightFaceNose);
        if (pet.yawn < 0.15f) {
            auto pen = MakeRoundPen(canvas, kLightFaceMouth, 1.05f);
            DrawClosedMouth(canvas, turn, *pen);
        }
    }
    if (pet.yawn > 0.03f) {
        const float v = Clamp01(pet.yawn);
        const SavedState mouth(canvas);
        // The open mouth moves down 2.2 over the full yawn, from 16.2 to 18.4.
        const Vec2 at = OnHead(turn, 0.0f, 16.2f + 2.2f * v, 30.2f);
        Translate(canvas, at.x, at.y);
        DrawOpenMouth(canvas, v, skin);
    }
    // Whiskers and the anger mark come last so they cover the mouth and eyes.
    DrawWhiskers(canvas, turn, pet, skin);
    DrawAngerMark(canvas, turn, pet);
}
