#pragma once

// Painting the dressing room with GDI+: the whole client area and the owner-drawn button.

#include <string_view>

#include "draw/canvas_win32.h"
#include "draw/dib_surface_win32.h"
#include "skins/skin_library.h"

struct CatSkin;
struct KeyboardSkin;
struct Settings;

// What one painting shows, read from the program when the window paints.
struct DressingRoomView {
    const Settings& settings;
    const CatSkin& catSkin;  // worn now
    const KeyboardSkin& keyboardSkin;
    std::wstring_view status;
    ImportStatusKind statusKind = ImportStatusKind::Neutral;
};

// The whole client area, drawn in room units through a world transform scaled by s; the
// status of the last failed GDI+ call, or 0.
std::int32_t PaintDressingRoom(Gdiplus::Graphics& graphics, float scale,
                               const DressingRoomView& view);

// Paints into a surface of the scaled client size, made anew when its size differs (32-bit
// premultiplied); false when no surface could be made.
bool RenderDressingRoomInto(DibSurface& surface, float scale, const DressingRoomView& view);

// The pill button in a bitmap of w x h pixels.
struct RoomButtonLook {
    bool pressed = false;
    bool focused = false;
};
void PaintRoomButton(Gdiplus::Graphics& graphics, float scale, int width, int height,
                     RoomButtonLook look);
