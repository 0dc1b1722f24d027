#pragma once

// The context menu on screen: the entries of context_menu.h become a pop-up menu, shown until
// the user chooses or dismisses it; the app carries out the command.

#include <vector>

#include "base/handles_win32.h"
#include "ui/context_menu.h"

// The pop-up menu of the entries; an item's identifier is its place in entries plus one.
MenuHandle BuildPopupMenu(const std::vector<MenuEntry>& entries);

// Shows the menu at a screen point, owned by `owner` (brought to the front first, so the menu
// closes when the user clicks elsewhere); the command chosen, None when dismissed.
MenuCommand ShowContextMenu(HWND owner, POINT at, const std::vector<MenuEntry>& entries);
