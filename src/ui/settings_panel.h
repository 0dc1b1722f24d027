#pragma once

// The settings window as data: its controls with their places and captions, the contents of its
// combo boxes, what each control shows for the settings, and what a change of a control does to
// the settings. settings_window_win32.cpp turns the table into a window; the app carries out the
// follow-ups that need the rest of the program.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "skins/skin_library.h"

enum class ControlId : std::int32_t {
    None = 0,  // labels and group boxes nobody talks to
    CoatCombo = 2001,
    Wardrobe = 2002,
    EyeCombo = 2003,
    KeyboardCombo = 2004,
    ImportKeyboard = 2005,
    ScaleBar = 2006,
    ScaleValue = 2007,
    RotationBar = 2008,
    RotationValue = 2009,
    ZeroRotation = 2010,
    Flip = 2011,
    WhiteOutline = 2012,
    ResetPose = 2013,
    Anger = 2014,
    Petting = 2015,
    KeyBadges = 2016,
    KeyLegends = 2017,
    Marquee = 2018,
    EasterEggs = 2019,
    TabletCombo = 2020,
    AlwaysOnTop = 2021,
    AutoHide = 2022,
    ClickThrough = 2023,
    RunAtStartup = 2024,
    RunAsAdmin = 2025,
    RestartAsAdmin = 2026,
    CaptureCombo = 2027,
    HideOnDesktop = 2028,
    LanguageCombo = 2029,
    SkinsFolder = 2030,
    KeyboardsFolder = 2031,
    EditBox = 2032,
};

enum class PanelControlKind : std::int32_t {
    GroupBox,
    Label,
    ValueLabel,  // right-aligned, shows a scroll bar's value
    Combo,
    Button,
    CheckBox,
    ScrollBar,
};

// The client area and every rectangle are in units of 1/96 inch.
inline constexpr std::int32_t kPanelWidth = 540;
inline constexpr std::int32_t kPanelHeight = 618;

struct PanelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct PanelCaption {
    const char16_t* chinese = u"";
    const char16_t* english = u"";
};

struct PanelControl {
    PanelControlKind kind = PanelControlKind::Label;
    ControlId id = ControlId::None;
    PanelRect rect;
    PanelCaption caption;     // empty for combo boxes and scroll bars
    bool listScroll = false;  // a combo box whose list has a vertical scroll bar
};

// Every control in creation (and tab) order.
std::span<const PanelControl> PanelControls();
const PanelControl* FindPanelControl(ControlId id);

std::u16string PanelText(const PanelCaption& caption, bool english);
std::u16string PanelWindowTitle(bool english);

// The 2026 button reads differently, and is disabled, when the process runs elevated already.
std::u16string RestartAsAdminCaption(bool english, bool elevated);

// Combo contents. The coat and keyboard lists end with the imported skins in library order.
std::vector<std::u16string> CoatEntries(bool english, const CatSkinLibrary& skins);
std::vector<std::u16string> EyeEntries(bool english);
std::vector<std::u16string> KeyboardEntries(bool english, const KeyboardSkinLibrary& skins);
std::vector<std::u16string> TabletEntries(bool english);
std::vector<std::u16string> CaptureEntries(bool english);
std::vector<std::u16string> LanguageEntries();

// Scroll bars: ranges and steps.
struct ScrollBarRule {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t line = 1;
    std::int32_t page = 1;
};
inline constexpr ScrollBarRule kScaleBarRule{45, 250, 2, 10};
inline constexpr ScrollBarRule kRotationBarRule{-180, 180, 1, 15};

enum class ScrollRequest : std::int32_t {
    LineLeft,
    LineRight,
    PageLeft,
    PageRight,
    Thumb,  // dragging or dropping the thumb
    Other,
};

// The bar's new position, clamped to its range; none for requests that move nothing.
std::optional<std::int32_t> ScrollTarget(const ScrollBarRule& rule, ScrollRequest request,
                                         std::int32_t current, std::int32_t thumb);

// A rotation near 0, 90 or -90 degrees (within 3) lands on it.
std::int32_t SnapRotation(std::int32_t degrees);

// "%d%%" and "%d°".
std::u16string ScaleText(std::int32_t percent);
std::u16string RotationText(std::int32_t degrees);

// What every control shows for the settings.
struct PanelCheck {
    ControlId id = ControlId::None;
    bool checked = false;
};

struct PanelValues {
    std::vector<std::u16string> coats;
    std::int32_t coat = 0;
    std::vector<std::u16string> keyboards;
    std::int32_t keyboard = 0;
    std::int32_t eye = 0;
    std::int32_t scalePercent = 100;
    std::int32_t rotation = 0;
    std::vector<PanelCheck> checks;
    bool hideOnDesktopEnabled = false;
    bool restartAsAdminEnabled = true;
    std::int32_t tablet = 0;
    std::int32_t capture = 0;
    std::int32_t language = 0;
};

PanelValues PanelValuesFor(const Settings& settings, const CatSkinLibrary& cats,
                           const KeyboardSkinLibrary& keyboards, bool runAtStartup, bool elevated);

// What the app does after a control changed the settings; several may be set.
enum PanelFollowUp : std::uint32_t {
    kFollowSave = 1u << 0,
    kFollowApplyCaptureMode = 1u << 1,
    kFollowPlaceWindow = 1u << 2,        // re-place with the new z-order and save
    kFollowResizeAboutBottom = 1u << 3,  // keep the bottom edge's centre
    kFollowRefreshPanel = 1u << 4,
    kFollowRepaintDressingRoom = 1u << 5,
    kFollowRebuildPanel = 1u << 6,  // the language changed
    kFollowOpenDressingRoom = 1u << 7,
    kFollowChooseKeyboardSkin = 1u << 8,
    kFollowSetRunAtStartup = 1u << 9,  // to PanelEffect::runAtStartup
    kFollowRestartElevated = 1u << 10,
    kFollowOpenCatSkinFolder = 1u << 11,
    kFollowOpenKeyboardSkinFolder = 1u << 12,
    kFollowClickThroughNotice = 1u << 13,
    kFollowShowAutoHidden = 1u << 14,
};

// A control's new value: a check box's state (0 or 1), a combo box's index, a scroll bar's
// position; 0 for a push button.
struct PanelChange {
    ControlId id = ControlId::None;
    std::int32_t value = 0;
};

struct PanelEffect {
    std::uint32_t followUps = 0;
    bool runAtStartup = false;

    bool Has(PanelFollowUp f) const { return (followUps & f) != 0; }
};

// Changes the settings as the control asks and says what else to do. A value the control
// cannot have (an index past a library that was reloaded meanwhile, a combo without selection)
// changes nothing.
PanelEffect ApplyPanelChange(Settings& settings, const PanelChange& change,
                             const CatSkinLibrary& cats, const KeyboardSkinLibrary& keyboards,
                             bool elevated);

// The window's colours in the light and the dark application theme.
struct PanelRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};
struct PanelColors {
    PanelRgb background;
    PanelRgb text;
    PanelRgb disabledText;
    PanelRgb frame;  // the lines of the group boxes
};
inline constexpr PanelColors kLightPanelColors{
    {246, 245, 248}, {28, 30, 34}, {150, 150, 156}, {200, 200, 206}};
inline constexpr PanelColors kDarkPanelColors{
    {32, 32, 36}, {236, 237, 242}, {120, 121, 128}, {84, 84, 92}};
