#pragma once

#include <string_view>

#include "keys/physical_key.h"
#include "pet/pet_state.h"

struct Settings;

// Most badges alive at once; the oldest go first.
inline constexpr std::size_t kMaxBadges = 16;

// A new key press: glow, paw kick, head bob, gaze and badge. douniTyping is
// true when the worn cat skin's typingStyle is "douni".
void StrikeKey(PetState& pet, PhysicalKey key, const Settings& settings, bool douniTyping,
               double now);

// A mouse button change (0 left, 1 right, 2 middle). douniRender is true
// when the worn cat skin's renderStyle is "douni".
void PressMouseButton(PetState& pet, int button, bool down, const Settings& settings,
                      bool douniRender, double now);

// Floats a badge up from point; quick successive badges fan out over six
// slots. An empty text spawns nothing.
void SpawnBadge(PetState& pet, std::wstring_view text, Vec2 point, double now);

// Where a key lies in the drawing space of the "douni" style.
Vec2 DouniKeyPoint(PhysicalKey key);

// The douni keyboard: 8 columns by 4 rows of keys; the middle four columns
// of the last row are the space bar. (h, l) are fractions across the
// columns and down the rows of the slab; the map is the one the paws aim by,
// so the renderer draws its keys with it too.
inline constexpr int kDouniColumns = 8;
inline constexpr int kDouniRows = 4;
Vec2 DouniKeyboardPoint(float h, float l);
// h and l of a column or row boundary (0..8, 0..4; fractions give centres).
float DouniColumnH(float column);
float DouniRowL(float row);
enum class DouniCellKind : std::int32_t { None, Key, Space };
struct DouniKeyCell {
    DouniCellKind kind = DouniCellKind::None;
    int column = 0;
    int row = 0;
};
DouniKeyCell DouniCellOf(PhysicalKey key);
