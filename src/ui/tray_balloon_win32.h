#pragma once

#include <windows.h>

// A balloon notice from the tray icon of trayOwner (the window the icon is registered for).
// The title is cut to 63 characters and the text to 255, however long they come; nothing is
// shown without a window.
void ShowTrayBalloon(HWND trayOwner, const wchar_t* title, const wchar_t* text);
