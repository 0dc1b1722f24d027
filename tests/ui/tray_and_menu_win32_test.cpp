// The tray icon, its balloon and the pop-up menu, in this process.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../draw/gdiplus_suite_win32.h"
#include "base/handles_win32.h"
#include "draw/png_encoder_win32.h"
#include "ui/context_menu.h"
#include "ui/context_menu_win32.h"
#include "ui/tray_balloon_win32.h"
#include "ui/tray_icon_win32.h"

namespace {

// The icon's colour pixels, top-down, 32-bit ARGB.
std::vector<uint32_t> IconPixels(HICON icon) {
    // Reads back the colour bitmap of an HICON. The result is empty if GetIconInfo fails or
    // GetDIBits copies fewer than kTrayIconPixels rows.
    ICONINFO info{};
    std::vector<uint32_t> pixels;
    if (!GetIconInfo(icon, &info)) return pixels;
    // GetIconInfo hands the caller both bitmaps, so even the unused mask is held in a wrapper.
    const GdiObject<HBITMAP> color(info.hbmColor);
    const GdiObject<HBITMAP> mask(info.hbmMask);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = kTrayIconPixels;
    // The negative height is what asks for rows from the top down, so a pixel is found at y * 32 +
    // x.
    format.bmiHeader.biHeight = -kTrayIconPixels;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    pixels.resize(kTrayIconPixels * kTrayIconPixels);
    // GetDIBits needs a device context, so the screen's DC is used, obtained with a null window.
    const WindowDC screen(nullptr);
    // GetDIBits returns the number of scan lines copied; any count other than 32 empties the
    // result.
    if (GetDIBits(screen.Get(), color.Get(), 0, kTrayIconPixels, pixels.data(), &format,
                  DIB_RGB_COLORS) != kTrayIconPixels)
        pixels.clear();
    return pixels;
}

// Tests that draw with GDI+ use the GdiplusSuite fixture.
class TrayIconTest : public GdiplusSuite {};

// Saves a bitmap as PNG for looking at.
void SavePng(Gdiplus::Bitmap& bitmap, const std::wstring& path) {
    CLSID png{};
    // The PNG is only for looking at. A missing encoder skips the save, and a failing save is
    // ignored.
    if (FindPngEncoder(png)) bitmap.Save(path.c_str(), &png, nullptr);
}

// Pixel coordinates within the 32-by-32 image, each with the exact ARGB value it must hold. When
// argb is 0, only an alpha of 0 is required and the colour channels may be anything.
struct Probe {
    const char* where;
    int x, y;
    uint32_t argb;  // 0: transparent
};
// Pixel centres well inside one shape each.
const Probe kProbes[] = {
    {"corner", 0, 0, 0},
    {"below the chin", 16, 31, 0},
    {"head", 16, 24, 0xFF16161A},
    {"left ear", 7, 8, 0xFF16161A},
    {"right ear", 24, 8, 0xFF16161A},
    {"left eye beside the pupil", 9, 17, 0xFFC9F240},
    {"right eye beside the pupil", 22, 17, 0xFFC9F240},
    {"left pupil", 11, 17, 0xFF16161A},
    {"right pupil", 20, 17, 0xFF16161A},
};

// Draws the 32-by-32 image and saves a copy into the build directory. Each probe is checked
// through Gdiplus::Bitmap::GetPixel.
TEST_F(TrayIconTest, TheImageIsABlackHeadWithGreenEyesOnATransparentGround) {
    const std::unique_ptr<Gdiplus::Bitmap> bitmap = DrawTrayIconBitmap();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetWidth(), 32u);
    ASSERT_EQ(bitmap->GetHeight(), 32u);
    const std::string dir = MEWLARK_BINARY_DIR;
    SavePng(*bitmap, std::wstring(dir.begin(), dir.end()) + L"\\tray_icon.png");
    for (const Probe& p : kProbes) {
        Gdiplus::Color color;
        bitmap->GetPixel(p.x, p.y, &color);
        if (p.argb == 0) {
            EXPECT_EQ(color.GetA(), 0) << p.where;
        } else {
            EXPECT_EQ(color.GetValue(), p.argb) << p.where << std::hex << " " << color.GetValue();
        }
    }
    // Wine's GDI+ fills bitmaps without anti-aliasing, so the edges are not checked here.
}

// The same probes are read after the image becomes an HICON. Transparency is judged by the top
// byte, the alpha.
TEST_F(TrayIconTest, TheIconKeepsTheColoursOfTheImage) {
    const IconHandle icon = DrawTrayIcon();
    ASSERT_TRUE(icon);
    const std::vector<uint32_t> pixels = IconPixels(icon.Get());
    ASSERT_EQ(pixels.size(), 32u * 32u);
    for (const Probe& p : kProbes) {
        const uint32_t seen = pixels[p.y * 32 + p.x];
        if (p.argb == 0) {
            EXPECT_EQ(seen >> 24, 0u) << p.where << std::hex << " " << seen;
        } else {
            EXPECT_EQ(seen, p.argb) << p.where << std::hex << " " << seen;
        }
    }
}

TEST(TrayIconRecord, HoldsTheOwnerTheCallbackTheIconAndTheTip) {
    // Arbitrary handle values are enough, because the test only compares them after they come back
    // in the record.
    HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    HICON icon = reinterpret_cast<HICON>(static_cast<INT_PTR>(0x5678));
    const NOTIFYICONDATAW record = TrayIconRecord(owner, icon);
    EXPECT_EQ(record.cbSize, 976u);
    EXPECT_EQ(record.hWnd, owner);
    EXPECT_EQ(record.uID, 1u);
    EXPECT_EQ(record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(record.uCallbackMessage, 0x8001u);
    EXPECT_EQ(record.hIcon, icon);
    EXPECT_STREQ(record.szTip, L"Mewlark 黑猫键盘桌宠 (右键/左键打开菜单)");
}

// A hidden window of this process for the tray icon to belong to.
class TrayWindow {
public:
    // Registers the class on each construction. A second registration under the same name fails,
    // but creation still finds the existing class. The window has zero size and is destroyed with
    // this object.
    TrayWindow() {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"MewlarkTestTrayOwner";
        RegisterClassW(&cls);
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW, cls.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, cls.hInstance, nullptr);
    }
    ~TrayWindow() { DestroyWindow(window_); }
    HWND Get() const { return window_; }

private:
    HWND window_ = nullptr;
};

// Registering the icon may fail, and the calls are made either way; the icon is unregistered only
// if registration succeeded. Exactly 64 and 256 characters must also be cut, because the
// terminator needs one place. A null owner and null strings are also passed.
TEST_F(TrayIconTest, ABalloonLongerThanItsFieldsIsCutAndTheProcessGoesOn) {
    TrayWindow owner;
    ASSERT_NE(owner.Get(), nullptr);
    const IconHandle icon = DrawTrayIcon();
    const NOTIFYICONDATAW record = TrayIconRecord(owner.Get(), icon.Get());
    const bool registered = RegisterTrayIcon(record);
    const std::wstring title(300, L'T');
    const std::wstring text(300, L'x');
    // A checked copy of 300 characters into the 64 and 256 of the record ends the process;
    // reaching the lines below is the test.
    ShowTrayBalloon(owner.Get(), title.c_str(), text.c_str());
    ShowTrayBalloon(owner.Get(), std::wstring(64, L'T').c_str(), std::wstring(256, L'x').c_str());
    ShowTrayBalloon(nullptr, title.c_str(), text.c_str());
    ShowTrayBalloon(owner.Get(), nullptr, nullptr);
    if (registered) UnregisterTrayIcon(record);
    SUCCEED() << (registered ? "with" : "without") << " a registered icon";
}

struct ReadItem {
    std::wstring caption;
    UINT state = 0;
    bool submenu = false;
};

// Reads each item by position: its caption (truncated at 256 characters), its state, and whether
// it has a submenu. The separator bit of fType is folded into state, which is safe because that
// bit is not one of the MFS_ flags.
std::vector<ReadItem> ReadMenu(HMENU menu) {
    std::vector<ReadItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE;
        GetMenuItemInfoW(menu, i, TRUE, &info);
        items.push_back(
            {text, info.fState | (info.fType & MFT_SEPARATOR), info.hSubMenu != nullptr});
    }
    return items;
}

// The state is English, raw input active, coat 3, and one imported skin that is also the worn one.
// That skin therefore carries the check mark instead of coat 3. Captions double each ampersand, so
// the menu shows a single & rather than treating it as a mnemonic.
TEST(PopupMenu, EntriesBecomeItemsWithTheirStatesAndOneSubmenu) {
    ContextMenuState state;
    state.english = true;
    state.rawInputActive = true;
    state.coatTheme = 3;
    state.versionText = "1.4.3";
    const std::string name = "Fish & Chips";
    state.catSkins = {{"0123456789abcdef", name}};
    state.customSkin = "0123456789abcdef";
    const std::vector<MenuEntry> entries = ContextMenuEntries(state);
    const MenuHandle menu = BuildPopupMenu(entries);
    ASSERT_TRUE(menu);

    const std::vector<ReadItem> top = ReadMenu(menu.Get());
    ASSERT_EQ(top.size(), 12u);
    EXPECT_EQ(top[0].caption, L"● Hardware Input Active (Raw Input)");
    EXPECT_TRUE(top[0].state & MFS_GRAYED);
    EXPECT_TRUE(top[2].state & MFT_SEPARATOR);
    EXPECT_EQ(top[3].caption, L"Hide Pet");
    EXPECT_FALSE(top[3].state & (MFS_GRAYED | MFS_CHECKED));
    EXPECT_EQ(top[4].caption, L"Resize && Direction (Double-Click Cat)") << "shows one &";
    EXPECT_EQ(top[5].caption, L"Cat Skin 🐱");
    EXPECT_TRUE(top[5].submenu);
    EXPECT_EQ(top[11].caption, L"Quit Mewlark");

    const std::vector<ReadItem> skins = ReadMenu(GetSubMenu(menu.Get(), 5));
    ASSERT_EQ(skins.size(), 11u);
    EXPECT_EQ(skins[3].caption, L"Orange && White Cat");
    EXPECT_FALSE(skins[3].state & MFS_CHECKED) << "an imported skin is worn";
    EXPECT_EQ(skins[7].caption, L"Fish && Chips");
    EXPECT_TRUE(skins[7].state & MFS_CHECKED);
    EXPECT_TRUE(skins[8].state & MFT_SEPARATOR);
    EXPECT_EQ(skins[10].caption, L"Open Skin Workshop...");

    // Identifiers lead back to the entries, the submenu's items included.
    const UINT quitId = GetMenuItemID(menu.Get(), 11);
    ASSERT_GT(quitId, 0u);
    EXPECT_EQ(entries[quitId - 1].command, MenuCommand{MenuAction::Quit});
    const UINT skinId = GetMenuItemID(GetSubMenu(menu.Get(), 5), 7);
    // WearSkin carries the skin's index in catSkins, here 0.
    EXPECT_EQ(entries[skinId - 1].command, (MenuCommand{MenuAction::WearSkin, 0}));
}

}  // namespace
