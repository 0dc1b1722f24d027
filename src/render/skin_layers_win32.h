#pragma once

// The painted layers of an imported skin: regions and marks inside the part drawers' clips,
// and the PNG stickers at their anchors.

#include <optional>

#include "draw/canvas_win32.h"
#include "render/skin_layer_mapping.h"
#include "skins/cat_skin.h"

struct PetState;

// Regions of one space in file order, mapped by the placement, inside the caller's clip (and
// the jaw split for head, skull and body when the placement asks for it).
void DrawSkinRegions(Canvas& canvas, RegionSpace space, const LayerPlacement& placement,
                     const CatSkin& skin);
// Marks of one space in file order, inside the caller's clip.
void DrawSkinMarks(Canvas& canvas, RegionSpace space, const LayerPlacement& placement,
                   const CatSkin& skin);

// Regions and marks of one ear, clipped to its shell; nothing when the skin paints none there.
void DrawEarLayers(Canvas& canvas, RegionSpace space, PathBuilder& shell,
                   const EarLayerTriangle& ear, const CatSkin& skin);

// The skin's stickers, in file order. Poses other than the seated one pass their own neck and
// tail-tip points.
void DrawDecorations(Canvas& canvas, float bodyX, float bodyY, Vec2 headCentre, const PetState& pet,
                     const CatSkin& skin, std::optional<Vec2> neckOverride = std::nullopt,
                     std::optional<Vec2> tailTipOverride = std::nullopt);
