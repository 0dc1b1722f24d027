/*
 * Maps points of a skin's layers from their region spaces to stage positions: head and skull
 * through the head pose, body by scale and lean, tail along its cubic curve, ears within a
 * triangle. It also builds the jaw polygon that splits face from throat, tells which colours to
 * hide in the carried pose, and places stickers from the same head pose and body frame.
 */
#include "render/skin_layer_mapping.h"

#include <algorithm>
#include <cmath>

#include "base/small_math.h"

namespace {

// Samples per jaw curve half.
constexpr int kCurveSteps = 16;
// A far edge, well beyond the head, that the jaw polygon is closed against.
constexpr float kFaceEdge = 400.0f;
constexpr float kCheekLine = 8.0f;
constexpr float kChinLine = 34.0f;
constexpr float kCreamTolerance = 0.01f;
constexpr float kPatchTolerance = 0.18f;
constexpr float kBackTolerance = 0.16f;

// Cubic Bézier point at t using Bernstein weights.
Vec2 CubicAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p1, float t) {
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * u * u * t;
    const float c = 3.0f * u * t * t;
    const float d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

// Derivative of the tail's cubic at t, used as its tangent.
Vec2 CubicSlope(const TailCurve& curve, float t) {
    const float u = 1.0f - t;
    const Vec2* p = curve.p;
    const float a = 3.0f * u * u;
    const float b = 6.0f * u * t;
    const float c = 3.0f * t * t;
    return {a * (p[1].x - p[0].x) + b * (p[2].x - p[1].x) + c * (p[3].x - p[2].x),
            a * (p[1].y - p[0].y) + b * (p[2].y - p[1].y) + c * (p[3].y - p[2].y)};
}

// Sum of absolute channel differences; used with the per-channel 0..1 scale that IsCreamMark also
// assumes.
float RgbDistance(const SkinColor& a, const SkinColor& b) {
    return static_cast<float>(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
}

}  // namespace

BodyLayerFrame SeatedBodyLayer(const BodyFrame& frame) {
    BodyLayerFrame body;
    body.anchor = frame.body;
    // Width is scaled by widen; height by crouch alone.
    body.scaleX = frame.bodyWidth * frame.widen;
    body.scaleY = frame.crouch;
    body.lean = frame.lean;
    return body;
}

Vec2 PlaceLayerPoint(const LayerPlacement& placement, RegionSpace space, SkinPoint p,
                     bool smoothDepth) {
    switch (space) {
        case RegionSpace::Head:
            // Head uses the rounded face profile with the caller's depth choice; Skull passes flat
            // = true and never smooths.
            return FacePointOnPose({p.x, p.y}, false, placement.head, smoothDepth);
        case RegionSpace::Skull:
            return FacePointOnPose({p.x, p.y}, true, placement.head, false);
        case RegionSpace::Body: {
            const BodyLayerFrame& f = placement.body;
            // Scale, add shiftY before the vertical scale, then rotate by lean about anchor.
            const float x = p.x * f.scaleX;
            const float y = (p.y + f.shiftY) * f.scaleY;
            const float c = std::cos(f.lean);
            const float s = std::sin(f.lean);
            return {f.anchor.x + x * c - y * s, f.anchor.y + x * s + y * c};
        }
        case RegionSpace::Tail: {
            const TailCurve& curve = placement.tail;
            // p.x is a percentage along the tail, clamped to 0..100.
            const float t = Clamp01(p.x / 100.0f);
            const Vec2 at = TailCurveAt(curve, t);
            const Vec2 slope = CubicSlope(curve, t);
            const float length = std::max(std::hypot(slope.x, slope.y), 0.001f);
            // p.y moves along the tangent's normal in units of thickness. Example: slope (3, 4),
            // thickness 10 and p.y = 1 give offset 2 and a shift of (-8, 6), length 10.
            const float offset = p.y * curve.thickness / length;
            return {at.x - slope.y * offset, at.y + slope.x * offset};
        }
        case RegionSpace::LeftEar:
        case RegionSpace::RightEar: {
            const EarLayerTriangle& e = placement.ear;
            // Percent coordinates in the ear triangle: p.x runs from a toward b and negative p.y
            // from a toward t. Example: (50, -100) lands at a + (b - a)/2 + (t - a).
            const float along = p.x / 100.0f;
            const float up = -p.y / 100.0f;
            return {e.a.x + (e.b.x - e.a.x) * along + (e.t.x - e.a.x) * up,
                    e.a.y + (e.b.y - e.a.y) * along + (e.t.y - e.a.y) * up};
        }
    }
    // Reached only for a space value outside the listed cases; returns the point unchanged.
    return {p.x, p.y};
}

// Writes 37 points: the far edge, the cheek line, the right jaw curve down to the chin at y 34,
// the left curve back up, and the cheek line again. faceArea true puts the far edge at y -400,
// covering the face down to the jaw; false puts it at +400, covering everything below the jaw.
// Example: cheekFullness 1 at t = 0.5 on the right curve gives (31, 26.25).
std::array<Vec2, kJawPointCount> JawPolygon(float cheekFullness, bool faceArea) {
    const float c = cheekFullness;
    const float d = faceArea ? -kFaceEdge : kFaceEdge;
    std::array<Vec2, kJawPointCount> points{};
    std::size_t n = 0;
    points[n++] = {-kFaceEdge, d};
    points[n++] = {kFaceEdge, d};
    points[n++] = {kFaceEdge, kCheekLine};
    const Vec2 cheekRight{44.0f * c, kCheekLine};
    const Vec2 chin{0.0f, kChinLine};
    const Vec2 cheekLeft{-44.0f * c, kCheekLine};
    points[n++] = cheekRight;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps;
        points[n++] = CubicAt(cheekRight, {44.0f * c, 22.0f}, {24.0f * c, 34.0f}, chin, t);
    }
    for (int i = 1; i <= kCurveSteps; ++i) {
        const float t = static_cast<float>(i) / kCurveSteps;
        points[n++] = CubicAt(chin, {-24.0f * c, 34.0f}, {-44.0f * c, 22.0f}, cheekLeft, t);
    }
    points[n++] = {-kFaceEdge, kCheekLine};
    return points;
}

// Matches one fixed cream colour within 0.01 per channel on a 0..1 scale.
bool IsCreamMark(const SkinColor& colour) {
    return std::abs(colour.r - 242.0 / 255.0) <= kCreamTolerance &&
           std::abs(colour.g - 238.0 / 255.0) <= kCreamTolerance &&
           std::abs(colour.b - 228.0 / 255.0) <= kCreamTolerance;
}

bool CarriedLayerHidden(const CarriedLayerRule& rule, const SkinColor& colour, float minX,
                        float maxX) {
    // A band that crosses x = 0 by more than 8 each way and whose centre offset is under 35% of
    // its width. Example: -20..24 passes (4 < 15.4); -10..40 fails (30 > 17.5).
    const bool wideCentredBand =
        minX < -8.0f && maxX > 8.0f && 0.35f * (maxX - minX) > std::abs(maxX + minX);
    if (rule.patchDrawn && RgbDistance(colour, rule.patchColour) <= kPatchTolerance &&
        wideCentredBand) {
        return true;
    }
    // Otherwise hides layers close to the back colour when the rule colours the sides.
    return rule.sideColoured && RgbDistance(colour, rule.back) <= kBackTolerance;
}

StickerPlace PlaceSticker(const SkinDecoration& sticker, const HeadPose& head,
                          const BodyLayerFrame& body, Vec2 tailEnd,
                          std::optional<Vec2> neckOverride, std::optional<Vec2> tailTipOverride) {
    const Vec2 offset{sticker.offsetX, sticker.offsetY};
    const auto shifted = [&](Vec2 p) { return Vec2{p.x + offset.x, p.y + offset.y}; };
    StickerPlace place;
    switch (sticker.anchor) {
        case StickerAnchor::HeadTop:
        case StickerAnchor::Face: {
            // HeadTop sits 30 above the head origin and Face 4 below, both moved by the sticker
            // offset.
            const float y = sticker.anchor == StickerAnchor::HeadTop ? -30.0f : 4.0f;
            place.at = FacePointOnPose({offset.x, y + offset.y}, false, head, false);
            place.rotationDegrees = head.roll * kDegreesPerRadian;
            // Squash follows a fraction of the head turn, floored at 0.55 across and 0.7 down,
            // then head scale.
            place.sx = std::max(std::cos(head.yaw * 0.5f), 0.55f) * head.scale;
            place.sy = std::max(std::cos(head.pitch * 0.36f), 0.7f) * head.scale;
            break;
        }
        case StickerAnchor::Neck: {
            LayerPlacement placement;
            placement.body = body;
            // Without an override, the neck lies 64 above the body anchor in body space, so it
            // follows the body's scale and lean.
            place.at = neckOverride ? shifted(*neckOverride)
                                    : PlaceLayerPoint(placement, RegionSpace::Body,
                                                      {offset.x, offset.y - 64.0f});
            place.rotationDegrees = body.lean * kDegreesPerRadian;
            break;
        }
        case StickerAnchor::TailTip:
            // The tail tip sets only the position, from the override when given, moved by the
            // offset.
            place.at = shifted(tailTipOverride ? *tailTipOverride : tailEnd);
            break;
    }
    return place;
}
