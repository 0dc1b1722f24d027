#pragma once

// Where the painted layers of a skin land: each space's mapping of stored coordinates onto the
// moving parts of one pose, the jaw polygon that splits the face from the body, and the rules
// by which the carried pose leaves out layers its belly patch stands for.

#include <array>
#include <optional>

#include "draw/draw_geometry.h"
#include "pet/tail_curve.h"
#include "render/body_geometry.h"
#include "skins/cat_skin.h"

// Body space: anchor + rotated by lean (x × scaleX, (y + shiftY) × scaleY).
struct BodyLayerFrame {
    Vec2 anchor;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shiftY = 0.0f;
    float lean = 0.0f;  // radians
};

// The seated body's frame as the body space sees it.
BodyLayerFrame SeatedBodyLayer(const BodyFrame& frame);

// One ear's triangle in the frame the ear is drawn in.
struct EarLayerTriangle {
    Vec2 a;  // base corners
    Vec2 b;
    Vec2 t;  // tip
};

// The carried pose leaves out body layers that its belly patch (or a side-coloured back)
// already shows.
struct CarriedLayerRule {
    bool patchDrawn = false;
    SkinColor patchColour;
    bool sideColoured = false;
    SkinColor back;
};

// Everything one drawer needs to map the spaces it paints; fields of other spaces are unused.
struct LayerPlacement {
    HeadPose head;  // head (turned) and skull (flat)
    BodyLayerFrame body;
    TailCurve tail;
    EarLayerTriangle ear;
    float cheekFullness = 1.0f;
    bool clipToJaw = true;          // head/skull/body regions split at the jaw (seated pose)
    bool smoothCreamMarks = false;  // carried: cream head marks use the smooth depth profile
    const CarriedLayerRule* carried = nullptr;
};

Vec2 PlaceLayerPoint(const LayerPlacement& placement, RegionSpace space, SkinPoint p,
                     bool smoothDepth = false);

inline constexpr int kJawPointCount = 37;
// In face coordinates: the face area (down to the chin line) or the area below the jaw.
std::array<Vec2, kJawPointCount> JawPolygon(float cheekFullness, bool faceArea);

// The cream of the carried pose's smooth-depth head marks, #F2EEE4.
bool IsCreamMark(const SkinColor& colour);

// Whether the carried pose leaves out a body layer of this colour whose points span minX..maxX.
bool CarriedLayerHidden(const CarriedLayerRule& rule, const SkinColor& colour, float minX,
                        float maxX);

// A sticker's place: anchor point, rotation (degrees) and the two scale factors.
struct StickerPlace {
    Vec2 at;
    float rotationDegrees = 0.0f;
    float sx = 1.0f;
    float sy = 1.0f;
};

// Places a sticker at its anchor. The head anchors follow the turned head; neck and tail tip
// take the pose's own points when it passes them, else the body space's (x, y - 64) and the
// tail's end.
StickerPlace PlaceSticker(const SkinDecoration& sticker, const HeadPose& head,
                          const BodyLayerFrame& body, Vec2 tailEnd,
                          std::optional<Vec2> neckOverride, std::optional<Vec2> tailTipOverride);
