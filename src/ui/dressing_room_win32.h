#pragma once

// The dressing room window: a fixed-size, top-most window with the live preview of the worn
// coat, a drop zone and a button that both open the file dialog, and the import status. What
// it shows and what its clicks and drops do come from the program through the host.

#include <windows.h>
#include <shellapi.h>

#include <functional>

#include "draw/dib_surface_win32.h"
#include "ui/dressing_room_paint_win32.h"

struct DressingRoomHost {
    std::function<DressingRoomView()> view;   // read at every painting
    std::function<void()> chooseFile;         // the drop zone or the button was clicked
    std::function<void(HDROP)> filesDropped;  // must release the drop
    std::function<void()> closed;             // the window is being destroyed
};

// The screen's vertical dots per inch over 96.
float ScreenDisplayScale();

// Creates the window, hidden, with a client area of the room's size times scale, centred in
// the primary monitor's work area; null on failure. The host lives as long as the window.
HWND CreateDressingRoom(HINSTANCE instance, float scale, DressingRoomHost host);

// What the window would paint now, into surface; false when it is no dressing room or no
// surface could be made.
bool RenderDressingRoom(HWND window, DibSurface& surface);
