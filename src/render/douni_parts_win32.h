#pragma once

// The pieces the three douni poses share: the coat colours, the head with
// its ears and face, the thick tail, and the part spaces handed to the
// skin's painted layers. All drawing is in the douni drawing space (the
// caller has entered it with EnterDouniSpace).

#include <cstdint>

#include "draw/canvas_win32.h"
#include "render/douni_geometry.h"
#include "render/skin_layer_mapping.h"
#include "skins/cat_skin.h"

struct PetState;

struct DouniColours {
    Argb body;
    Argb shade;  // bottom of the body gradient
    bool shaded;
    Argb belly;
    Argb earOuter;
    Argb earInner;
    Argb legs;
    Argb paws;
    Argb pads;
    Argb tail;
    Argb tailTip;
    bool tipped;
    Argb crease;
    Argb nose;
    Argb rim;  // the skin's outline colour, 0 when unset
};
DouniColours DouniColoursOf(const CatSkin& skin);

// Enters the douni space on the Stage: translate (14 + bodyShiftX, 27), scale 0.405.
void EnterDouniSpace(Canvas& canvas, float bodyShiftX);

// The white sticker rim width in douni units (the Stage width of the
// default cat's rim).
inline constexpr float kDouniRimWidth = 3.6f / kDouniScale;

// Head: ears, skull with shading and layers, then the face. `face` draws
// the eyes and mouth in the face drawer's units at the origin (already
// translated, turned and scaled). In the outline pass only the rim.
enum class DouniFace : std::int32_t { Awake, Content };
void DrawDouniHead(Canvas& canvas, const DouniHead& head, const PetState& pet, const CatSkin& skin,
                   const DouniColours& colours, std::int32_t eyeTheme, DouniFace face,
                   float squeeze, bool outlinePass);

// A thick tail along one cubic with its tip colour and tail layers.
void DrawDouniTail(Canvas& canvas, Vec2 root, Vec2 c1, Vec2 c2, Vec2 tip, float width,
                   const CatSkin& skin, const DouniColours& colours, bool outlinePass);

// Where a trunk's body-space layers go: their origin (the body anchor of the
// default cat, between the hind feet) and douni units per body unit.
struct DouniBodyFrame {
    Vec2 origin;
    float scale = 1.0f;
};

// A trunk outline filled with the coat, shaded top to bottom, with the
// body-space layers; `top`/`bottom` place the shade gradient.
void FillDouniTrunk(Canvas& canvas, PathBuilder& trunk, float top, float bottom,
                    const DouniBodyFrame& frame, const CatSkin& skin, const DouniColours& colours);

// A front leg or hind leg from shoulder to paw (douni units) drawn by the
// default limb drawer; `pads` 0..1 shows the toe beans of a lifted paw.
void DrawDouniLimb(Canvas& canvas, Vec2 shoulder, Vec2 control, Vec2 paw, float shoulderWidth,
                   float pawWidth, bool side, const CatSkin& skin, const DouniColours& colours,
                   float pads, bool outline);

// The skin's stickers on a close-up pose: drawn in the head's face units, so
// head stickers sit and turn as on the default cat, only larger; the neck and
// the tail tip are the pose's own points (douni units).
void DrawDouniStickers(Canvas& canvas, const DouniHead& head, Vec2 neck, Vec2 tailTip,
                       const PetState& pet, const CatSkin& skin);

// Regions and marks of one space, mapped by the placement of that part of
// the close-up, inside the caller's clip.
void DrawDouniLayers(Canvas& canvas, RegionSpace space, const LayerPlacement& placement,
                     const CatSkin& skin);
