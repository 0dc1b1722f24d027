#pragma once

// The context menu as data: what the app knows when the menu opens goes in, the items with
// their captions (in the chosen language), states and commands come out. context_menu_win32.cpp
// turns the items into a pop-up menu; the app carries out the command chosen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most imported cat skins the "Cat Skin" submenu lists.
inline constexpr std::size_t kMaxMenuSkins = 900;
// How long after an elevated foreground window was last seen the restart item is offered.
inline constexpr double kAdminItemSeconds = 600.0;
inline constexpr int kBuiltinCoatCount = 6;

enum class MenuAction : std::int32_t {
    None,
    RestartElevated,
    TogglePetShown,
    ToggleEditMode,
    WearCoat,  // index: the built-in coat
    WearSkin,  // index: the skin's place in the cat skin library
    OpenSkinWorkshop,
    OpenSettings,
    OpenDressingRoom,
    CheckForUpdates,
    DownloadUpdate,
    Quit,
};

struct MenuCommand {
    MenuAction action = MenuAction::None;
    std::int32_t index = 0;

    bool operator==(const MenuCommand&) const = default;
};

// The eye colour that comes with each built-in coat.
inline constexpr std::int32_t kCoatEyeThemes[kBuiltinCoatCount] = {0, 1, 5, 2, 4, 6};

struct MenuSkin {
    std::string_view id;
    std::string_view name;  // UTF-8
};

// Everything the menu shows, read from the application when it opens.
struct ContextMenuState {
    bool english = false;
    bool rawInputActive = false;
    bool offerElevatedRestart = false;  // see OfferElevatedRestart
    std::int32_t keyPresses = 0;
    std::int32_t keysPerMinute = 0;
    std::int32_t pets = 0;
    bool petShown = true;
    bool editMode = false;
    std::int32_t coatTheme = 0;
    std::vector<MenuSkin> catSkins;   // the cat skin library, in its order
    std::string_view customSkin;      // Settings.CustomSkin
    std::string_view versionText;     // the program's version, e.g. "1.4.3"
    std::u16string updateVersionTag;  // a newer version known, "" for none
    bool updateDownloading = false;
};

enum class MenuEntryKind { Item, Separator, SubmenuStart, SubmenuEnd };

// One line of the menu in order; a submenu is its start (with the caption), its items and
// its end.
struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Item;
    std::u16string caption;
    bool greyed = false;
    bool checked = false;
    MenuCommand command;
};

// The restart-as-administrator item: only for an unelevated process that saw an elevated
// foreground window (at a time > 0) less than kAdminItemSeconds ago.
bool OfferElevatedRestart(bool elevated, double foregroundElevatedAt, double now);

std::vector<MenuEntry> ContextMenuEntries(const ContextMenuState& state);
