#pragma once

#include <cstdint>

#include "draw/canvas_win32.h"

struct CatSkin;
struct KeyboardSkin;
struct PetState;

// The "douni" close-up: the seated scene (its own desk and the cat at the
// keyboard, with the pen pose), the curled contented cat blended over it,
// and the carried cat while the window is dragged, each a full-Stage group
// with its own opacity. `outline` is the scene's WhiteOutline.
void DrawDouniScene(Canvas& canvas, const PetState& pet, const CatSkin& skin,
                    const KeyboardSkin& keyboardSkin, std::int32_t eyeTheme,
                    std::int32_t keyboardTheme, bool marquee, bool outline);
