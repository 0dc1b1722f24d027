#pragma once

// For the dressing room tests: its painting read back as pixels, saved as PNG for looking at,
// and drop handles made as the shell makes them.

#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draw/color.h"
#include "draw/dib_surface_win32.h"
#include "draw/png_encoder_win32.h"
#include "ui/dressing_room_layout.h"

namespace room_probe {

// Pixels of a painted room, read back as the window would show them.
struct Painting {
    float scale = 1.0f;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] | 0xFF000000u;
    }
    // The pixel under a point in room units.
    std::uint32_t AtRoom(float x, float y) const {
        return At(static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    // Pixels of a room rectangle whose colour lies within tolerance of the colour.
    int CountNear(const RoomRect& r, std::uint32_t colour, int tolerance = 24) const {
        int n = 0;
        for (int y = static_cast<int>(r.y * scale); y < static_cast<int>((r.y + r.h) * scale);
             ++y) {
            for (int x = static_cast<int>(r.x * scale); x < static_cast<int>((r.x + r.w) * scale);
                 ++x) {
                const std::uint32_t p = At(x, y);
                n += std::abs(static_cast<int>(RedOf(p)) - static_cast<int>(RedOf(colour))) <
                         tolerance &&
                     std::abs(static_cast<int>(GreenOf(p)) - static_cast<int>(GreenOf(colour))) <
                         tolerance &&
                     std::abs(static_cast<int>(BlueOf(p)) - static_cast<int>(BlueOf(colour))) <
                         tolerance;
            }
        }
        return n;
    }
    // Pixels of a room rectangle that are not the background.
    int CountInk(const RoomRect& r) const {
        const int area = static_cast<int>(r.w * scale) * static_cast<int>(r.h * scale);
        return area - CountNear(r, kRoomBackground, 3);
    }
};

inline Painting Copy(const DibSurface& surface, float scale) {
    Painting p;
    p.scale = scale;
    p.width = surface.width;
    p.height = surface.height;
    const auto* bits = static_cast<const std::uint32_t*>(surface.bits);
    p.pixels.assign(bits, bits + static_cast<std::size_t>(p.width) * p.height);
    return p;
}

inline void SavePng(const DibSurface& surface, const wchar_t* name) {
    CLSID png{};
    if (!FindPngEncoder(png)) return;
    Gdiplus::Bitmap bitmap(surface.width, surface.height, surface.width * 4, PixelFormat32bppPARGB,
                           static_cast<BYTE*>(surface.bits));
    const std::string dir = MEWLARK_BINARY_DIR;
    const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"\\" + name;
    bitmap.Save(path.c_str(), &png, nullptr);
}

}  // namespace room_probe
