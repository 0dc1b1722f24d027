#pragma once

// The dressing room as data: rectangles in units of 1/96 inch (times the display scale for
// pixels), colours, texts, the hit test and the preview's settings. The window code only
// carries them out.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "draw/color.h"
#include "settings/settings.h"
#include "skins/skin_library.h"

// x, y, width, height in room units.
struct RoomRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    // Left and top edges belong to the rectangle, right and bottom do not.
    constexpr bool Contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

inline constexpr wchar_t kRoomClassName[] = L"MewlarkDressingRoomClass";
inline constexpr wchar_t kRoomTitle[] = L"换装间";

inline constexpr float kRoomWidth = 444.0f;
inline constexpr float kRoomHeight = 472.0f;
inline constexpr Argb kRoomBackground = 0xFFFBF7F0;

// The units of the layout are pixels at this many dots per inch.
inline constexpr int kRoomBaseDpi = 96;

inline constexpr RoomRect kPreviewCard{22.0f, 22.0f, 150.0f, 134.0f};
inline constexpr float kPreviewCardRadius = 18.0f;
inline constexpr Argb kPreviewCardFill = 0xFFF3E9DC;
// The part of the Stage the card shows, stretched to fill it.
inline constexpr RoomRect kPreviewStageView{40.0f, 36.0f, 290.0f, 260.0f};

// How a text sits in its box.
enum class RoomTextFlow : std::int32_t {
    OneLine,  // left, top, one line cut with an ellipsis
    Lines,    // left, top, its own line breaks kept
    Centred,  // centred both ways, wrapped; lines that do not fit are left out
};

struct RoomText {
    RoomRect box;
    float size = 0.0f;  // pixels of the unscaled drawing
    bool bold = false;
    Argb colour = 0;
    RoomTextFlow flow = RoomTextFlow::OneLine;
};

inline constexpr RoomText kTitleText{{190.0f, 22.0f, 240.0f, 30.0f}, 21.0f, true, 0xFF3B2F2A};
inline constexpr RoomText kCaptionText{{191.0f, 58.0f, 230.0f, 18.0f}, 11.5f, false, 0xFFA8998D};
inline constexpr RoomText kCoatNameText{{190.0f, 74.0f, 236.0f, 22.0f}, 15.0f, true, 0xFF5A4A40};
inline constexpr RoomText kAuthorText{{191.0f, 97.0f, 232.0f, 18.0f}, 11.5f, false, 0xFFA8998D};
inline constexpr RoomText kHintText{
    {191.0f, 120.0f, 236.0f, 40.0f}, 11.5f, false, 0xFFA8998D, RoomTextFlow::Lines};
// Bold and colour depend on the kind of status (StatusStyleOf).
inline constexpr RoomText kStatusText{
    {22.0f, 390.0f, 400.0f, 42.0f}, 12.5f, false, 0, RoomTextFlow::Centred};
inline constexpr RoomText kFooterText{
    {18.0f, 434.0f, 408.0f, 34.0f}, 10.0f, false, 0xFFB3A69B, RoomTextFlow::Centred};

inline constexpr wchar_t kRoomCaption[] = L"正在穿";
inline constexpr wchar_t kRoomAuthorPrefix[] = L"作者 ";
inline constexpr wchar_t kRoomHint[] =
    L"导入皮肤工坊做好的 .mewlark 文件，\n小猫会立刻换上新毛色。";
inline constexpr wchar_t kRoomFooter[] =
    L"皮肤独立保存在 %APPDATA%\\Mewlark\\skins（软件更新会自动保留）  ·  右键小猫 → 猫咪皮肤 "
    L"可切换或备份";
// The status every newly created dressing room starts with.
inline constexpr wchar_t kRoomGreeting[] = L"支持拖入多个文件；坏掉的文件会告诉你哪里不对。";

inline constexpr RoomRect kDropZone{22.0f, 172.0f, 400.0f, 150.0f};
inline constexpr float kDropZoneRadius = 16.0f;
inline constexpr Argb kDropZoneFill = 0xFFFFFDF9;
inline constexpr Argb kDropZoneOutline = 0xFFE3C3A0;
inline constexpr float kDropZoneOutlineWidth = 2.0f;
// On and off lengths of the outline's dashes, in pen widths.
inline constexpr float kDropZoneDashes[] = {3.5f, 2.5f};

inline constexpr Vec2 kDropZoneCentre{kDropZone.x + kDropZone.w / 2.0f,
                                      kDropZone.y + kDropZone.h / 2.0f};

// The paw print, relative to the zone's centre: the pad by its corner, the toes by their centres.
inline constexpr Argb kPawColour = 0xE6E8964E;
inline constexpr RoomRect kPawPad{-9.5f, -27.8f, 19.0f, 15.6f};
inline constexpr float kToeWidth = 7.4f;
inline constexpr float kToeHeight = 8.8f;
inline constexpr float kToeRow = -26.0f;
inline constexpr Vec2 kToeCentres[] = {{-10.5f, kToeRow - 5.5f},
                                       {-3.8f, kToeRow - 11.5f},
                                       {3.8f, kToeRow - 11.5f},
                                       {10.5f, kToeRow - 5.5f}};

inline constexpr RoomText kDropTitleText{
    {kDropZone.x, kDropZoneCentre.y + 2.0f, kDropZone.w, 24.0f},
    15.0f,
    true,
    0xFF5A4A40,
    RoomTextFlow::Centred};
inline constexpr RoomText kDropHintText{
    {kDropZone.x, kDropZoneCentre.y + 28.0f, kDropZone.w, 20.0f},
    11.5f,
    false,
    0xFFA08F82,
    RoomTextFlow::Centred};
inline constexpr wchar_t kDropTitle[] = L"把 .mewlark 皮肤拖到这里";
inline constexpr wchar_t kDropHint[] = L"也可以直接拖到桌面上的小猫身上 · 点这里选择文件";

inline constexpr RoomRect kRoomButton{147.0f, 338.0f, 150.0f, 40.0f};
inline constexpr int kRoomButtonId = 11;
inline constexpr wchar_t kRoomButtonCaption[] = L"选择文件…";
inline constexpr Argb kButtonFill = 0xFFE8964E;
inline constexpr Argb kButtonPressedFill = 0xFFD7843E;
inline constexpr Argb kButtonCaptionColour = 0xFFFFFFFF;
inline constexpr float kButtonCaptionSize = 14.5f;  // times the display scale
inline constexpr Argb kButtonFocusOutline = 0x78E8964E;
inline constexpr float kButtonFocusOutlineWidth = 2.0f;  // pixels

// The display scale: the screen's vertical dots per inch over 96; 1 for a nonsense value.
float RoomScaleForDpi(int dotsPerInch);

// A room rectangle in pixels at scale s, each edge rounded.
ScreenRect RoomRectToPixels(const RoomRect& r, float scale);

// The client area's size in pixels at scale s.
struct RoomPixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const RoomPixelSize&) const = default;
};
RoomPixelSize RoomClientSize(float scale);

// Whether a client pixel lies in the drop zone at scale s.
bool DropZoneHitAt(std::int32_t pixelX, std::int32_t pixelY, float scale);

// A one-line text for a box width: the whole text when it fits, else its longest head that fits
// followed by an ellipsis (never splitting a surrogate pair), else the ellipsis alone. measure
// gives a text's width in the box's units.
std::wstring FitOneLine(std::wstring_view text, float width,
                        const std::function<float(std::wstring_view)>& measure);

struct StatusStyle {
    Argb colour = 0;
    bool bold = false;
};
StatusStyle StatusStyleOf(ImportStatusKind kind);

// What the preview draws with: the user's settings without legends, editing, mirroring or
// rotation, so the pet sits upright and plain in the card.
Settings PreviewSettingsOf(const Settings& settings);

// The preview pet's animation clock at every painting: a fixed moment, the same each time.
inline constexpr double kPreviewClock = 0.7;
