/*
 * Pure conversions between the dressing room's 96-dpi room units and pixels, plus text fitting,
 * status styling and the preview's settings. RoomScaleForDpi gives the scale that
 * RoomRectToPixels, RoomClientSize and DropZoneHitAt use; the hit test divides pixels back into
 * room units. Nothing here draws.
 */
#include "ui/dressing_room_layout.h"

#include <cmath>
#include <iterator>

namespace {

// Indexed by ImportStatusKind.
constexpr StatusStyle kStatusStyles[] = {
    {0xFF8A7B70, false},  // neutral
    {0xFF3E8E5A, true},   // success
    {0xFFC2493B, true},   // failure
};

constexpr wchar_t kEllipsis = L'\u2026';

bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::int32_t RoundToPixel(float v) {
    return static_cast<std::int32_t>(std::lround(v));
}

}  // namespace

// 144 dpi gives 1.5; zero or negative gives 1.
float RoomScaleForDpi(int dotsPerInch) {
    if (dotsPerInch <= 0) return 1.0f;
    return static_cast<float>(dotsPerInch) / static_cast<float>(kRoomBaseDpi);
}

// Each edge is rounded on its own so that rectangles sharing an edge share a pixel. kDropZone at
// 1.5 gives left 33, top 258, right 633, bottom 483.
ScreenRect RoomRectToPixels(const RoomRect& r, float scale) {
    return {RoundToPixel(r.x * scale), RoundToPixel(r.y * scale), RoundToPixel((r.x + r.w) * scale),
            RoundToPixel((r.y + r.h) * scale)};
}

// At 1.25 the client area is 555 × 590 pixels.
RoomPixelSize RoomClientSize(float scale) {
    return {RoundToPixel(kRoomWidth * scale), RoundToPixel(kRoomHeight * scale)};
}

bool DropZoneHitAt(std::int32_t pixelX, std::int32_t pixelY, float scale) {
    // Also refuses NaN, which a plain scale <= 0 test would let through to the division.
    if (!(scale > 0.0f)) return false;
    return kDropZone.Contains(static_cast<float>(pixelX) / scale,
                              static_cast<float>(pixelY) / scale);
}

std::wstring FitOneLine(std::wstring_view text, float width,
                        const std::function<float(std::wstring_view)>& measure) {
    // Text that already fits, or is empty, is returned without an ellipsis.
    if (text.empty() || measure(text) <= width) return std::wstring(text);
    auto withEllipsis = [&text](std::size_t n) {
        std::wstring head(text.substr(0, n));
        head += kEllipsis;
        return head;
    };
    // The longest head that fits lies in [0, fits]; widths grow with the length.
    std::size_t fits = 0;
    std::size_t tooLong = text.size();
    // Binary search over head lengths. fits is the longest head known to fit with the ellipsis (0
    // meaning the ellipsis alone), and tooLong is a length known not to fit. It ends when they are
    // adjacent, after about log2(size) measurements.
    while (tooLong - fits > 1) {
        const std::size_t mid = fits + (tooLong - fits) / 2;
        if (measure(withEllipsis(mid)) <= width) {
            fits = mid;
        } else {
            tooLong = mid;
        }
    }
    // fits < tooLong <= size, so text[fits] exists. A low surrogate there means the head ends in
    // the pair's high half, so the head drops it.
    if (fits > 0 && IsLowSurrogate(text[fits])) --fits;
    return withEllipsis(fits);
}

StatusStyle StatusStyleOf(ImportStatusKind kind) {
    const auto index = static_cast<std::int32_t>(kind);
    // A kind outside the table falls back to the neutral style.
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kStatusStyles)))
        return kStatusStyles[0];
    return kStatusStyles[index];
}

// Works on a copy; the user's settings are left unchanged.
Settings PreviewSettingsOf(const Settings& settings) {
    Settings preview = settings;
    preview.ShowKeyLegends = false;
    preview.editMode = false;
    preview.FlipHorizontal = false;
    preview.RotationDegrees = 0.0f;
    return preview;
}
