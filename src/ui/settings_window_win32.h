#pragma once

// The settings window: standard controls made from the table of settings_panel.h. It shows
// what it is given and reports what the user changes; the app decides what a change does.

#include <windows.h>

#include <functional>

#include "base/handles_win32.h"
#include "ui/settings_panel.h"

inline constexpr wchar_t kSettingsWindowClassName[] = L"MewlarkSettingsWindowClass";

// What the window tells the one who opened it.
struct SettingsWindowHost {
    std::function<void(const PanelChange&)> changed;  // a control's new value, not while busy
    std::function<void()> rebuild;                    // after PostSettingsRebuild
    std::function<void()> closed;                     // the window is gone
};

// Kept while the window exists; its fonts and brush go when the window closes.
struct SettingsWindowState {
    GdiObject<HFONT> font;
    GdiObject<HFONT> boldFont;
    GdiObject<HBRUSH> background;
    PanelColors colors = kLightPanelColors;
    bool dark = false;
    bool english = false;
    bool busy = false;  // set while the controls are filled, so their notifications are ignored
    SettingsWindowHost host;
};

// The per-user application theme is dark.
bool SystemUsesDarkTheme();

// Creates the window with its controls (hidden), in the language given; null on failure.
// state.host must be set; the rest of state is filled here.
HWND CreateSettingsWindow(SettingsWindowState& state, bool english, bool elevated);

// Sets every control from the values without reporting changes.
void FillSettingsWindow(HWND window, SettingsWindowState& state, const PanelValues& values);

// Asks for host.rebuild once the message being handled is done (a control must not be
// destroyed inside its own notification).
void PostSettingsRebuild(HWND window);
