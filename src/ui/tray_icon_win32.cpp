/*
 * Paints the tray icon in code with GDI+ and builds the shell records that add or remove it.
 * DrawTrayIconBitmap fills a transparent square with two triangles and an ellipse in the dark
 * colour, two ellipses in the light colour, and two smaller dark ones on top. DrawTrayIcon turns
 * the bitmap into an owned HICON, which TrayIconRecord puts into a record with the callback
 * message and tip; RegisterTrayIcon and UnregisterTrayIcon pass that record to the shell.
 */
#include "ui/tray_icon_win32.h"

#include <iterator>
#include <memory>

#include "ui/balloon_text.h"

namespace {

constexpr Gdiplus::ARGB kFurColor = 0xFF16161A;
constexpr Gdiplus::ARGB kEyeColor = 0xFFC9F240;

// In icon pixels.
struct Corner {
    float x, y;
};
struct Box {
    float x, y, width, height;
};
// Each ear is one triangle; the two are mirror images about x = 16.
constexpr Corner kEars[2][3] = {
    {{4, 15}, {6, 3}, {14, 11}},
    {{28, 15}, {26, 3}, {18, 11}},
};
constexpr Box kHead{4, 8, 24, 21};
constexpr Box kEyes[] = {{8.5f, 14.5f, 6, 5.2f}, {17.5f, 14.5f, 6, 5.2f}};
constexpr Box kPupils[] = {{10.7f, 15.2f, 1.8f, 3.8f}, {19.7f, 15.2f, 1.8f, 3.8f}};

void FillTriangle(Gdiplus::Graphics& graphics, const Gdiplus::Brush& brush,
                  const Corner (&corners)[3]) {
    Gdiplus::PointF points[3];
    for (int i = 0; i < 3; ++i) points[i] = Gdiplus::PointF(corners[i].x, corners[i].y);
    graphics.FillPolygon(&brush, points, 3);
}

void FillEllipse(Gdiplus::Graphics& graphics, const Gdiplus::Brush& brush, const Box& box) {
    graphics.FillEllipse(&brush, box.x, box.y, box.width, box.height);
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> DrawTrayIconBitmap() {
    auto bitmap =
        std::make_unique<Gdiplus::Bitmap>(kTrayIconPixels, kTrayIconPixels, PixelFormat32bppPARGB);
    // A bitmap that failed to allocate gives null rather than a blank icon.
    if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    {
        // Scoped so the Graphics is released before the bitmap is returned and converted.
        Gdiplus::Graphics graphics(bitmap.get());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        Gdiplus::SolidBrush fur{Gdiplus::Color(kFurColor)};
        Gdiplus::SolidBrush eye{Gdiplus::Color(kEyeColor)};
        // Order matters: later shapes cover earlier ones, so the pupils sit on the eyes and the
        // eyes on the head.
        for (const auto& ear : kEars) FillTriangle(graphics, fur, ear);
        FillEllipse(graphics, fur, kHead);
        for (const Box& box : kEyes) FillEllipse(graphics, eye, box);
        for (const Box& box : kPupils) FillEllipse(graphics, fur, box);
        if (graphics.GetLastStatus() != Gdiplus::Ok) return nullptr;
    }
    return bitmap;
}

IconHandle DrawTrayIcon() {
    const std::unique_ptr<Gdiplus::Bitmap> bitmap = DrawTrayIconBitmap();
    HICON icon = nullptr;
    // A failed drawing or conversion gives an empty handle.
    if (!bitmap || bitmap->GetHICON(&icon) != Gdiplus::Ok) return IconHandle();
    return IconHandle(icon);
}

NOTIFYICONDATAW TrayIconRecord(HWND owner, HICON icon) {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof(record);
    record.hWnd = owner;
    record.uID = kTrayIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = icon;
    CopyTruncated(kTrayTip, record.szTip, std::size(record.szTip));
    return record;
}

bool RegisterTrayIcon(const NOTIFYICONDATAW& record) {
    // Shell_NotifyIconW takes a non-const pointer, so the const record is copied.
    NOTIFYICONDATAW copy = record;
    return Shell_NotifyIconW(NIM_ADD, &copy) != FALSE;
}

void UnregisterTrayIcon(const NOTIFYICONDATAW& record) {
    NOTIFYICONDATAW copy = record;
    Shell_NotifyIconW(NIM_DELETE, &copy);
}
