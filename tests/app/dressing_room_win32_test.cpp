// The dressing room opened by the app in this process: one window at a time, the greeting on
// each creation, and drops on it that import, dress the preview and colour the status line.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../draw/gdiplus_suite_win32.h"
#include "../skins/temp_files_win32.h"
#include "../ui/dressing_room_probe_win32.h"
#include "app/app_windows_win32.h"
#include "app/skin_import_win32.h"
#include "render/compose_frame_win32.h"
#include "settings/settings_store_win32.h"
#include "skins/skin_folders_win32.h"
#include "skins/skin_id.h"
#include "ui/dressing_room_layout.h"
#include "ui/dressing_room_win32.h"

namespace {

using namespace room_probe;

// Colours are compared as whole 0xAARRGGBB pixels; kBlueCoat carries the same RGB as the "#1E50FF"
// palette entries of the dropped skins, so its count inside the preview card tells whether the
// newly worn coat is drawn.
constexpr std::uint32_t kSuccessGreen = 0xFF3E8E5A;
constexpr std::uint32_t kFailureRed = 0xFFC2493B;
constexpr std::uint32_t kBlueCoat = 0xFF1E50FF;

// EnumThreadWindows visits the top-level windows of the calling thread, so each room window this
// test's app made is counted, and a count of 1 after a second open shows no duplicate was created.
int RoomWindowsOfThisThread() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM counter) {
            wchar_t name[64] = {};
            // The buffer holds 63 characters and a terminator; a longer class name is cut short
            // and would then not match.
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == kRoomClassName) ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// What the screen shows of a window's client area; the whole window goes to a PNG as well.
Painting OnScreen(HWND window, const wchar_t* png) {
    // The window rectangle is copied from the screen DC rather than from the window's own, so the
    // copy holds what is composited there, including anything lying over the window; the client
    // area is then cut out of it.
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    DibSurface copy;
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    // Without a DIB an empty Painting comes back, and its zero width makes the callers' width
    // assertions fail.
    if (!copy.Create(w, h)) return {};
    {
        const WindowDC screen(nullptr);
        BitBlt(copy.dc.Get(), 0, 0, w, h, screen.Get(), frame.left, frame.top, SRCCOPY);
    }
    // GdiFlush makes sure the batched BitBlt has written the DIB memory before its bits are read.
    GdiFlush();
    SavePng(copy, png);
    Painting shown;
    // The scale maps client pixels to room units: a client twice kRoomWidth wide gives scale 2, so
    // room point x sits at pixel 2x.
    shown.scale = static_cast<float>(client.right) / kRoomWidth;
    shown.width = client.right;
    shown.height = client.bottom;
    const auto* bits = static_cast<const std::uint32_t*>(copy.bits);
    for (int y = 0; y < shown.height; ++y) {
        // Each row starts at the client origin's offset within the frame, the copy being w pixels
        // per row; with the frame top at 100 and the client origin at y 131, client row 0 is copy
        // row 31.
        const std::uint32_t* row =
            bits + static_cast<std::size_t>(y + origin.y - frame.top) * w + (origin.x - frame.left);
        shown.pixels.insert(shown.pixels.end(), row, row + shown.width);
    }
    return shown;
}

class DressingRoomAppTest : public GdiplusSuite {
protected:
    static void TearDownTestSuite() {
        // The caches are released before the base teardown runs, while the suite's GDI+ setup is
        // still in place.
        ReleaseRenderCaches();
        GdiplusSuite::TearDownTestSuite();
    }
    void SetUp() override {
        // Each test starts with no stored settings, and its source files live in a temp folder
        // named after the process id.
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKeyPath);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        sources_ = std::wstring(temp) + L"mewlark_room_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(sources_.c_str(), nullptr);
    }
    void TearDown() override {
        // Windows are closed before files are deleted, and RemoveDirectoryW succeeds only once
        // every file in the folder is gone.
        CloseOwnWindows(app_);
        for (const std::wstring& path : written_) DeleteFileW(path.c_str());
        RemoveDirectoryW(sources_.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKeyPath);
    }

    // A source file to drop; it and its stored copy go when the test ends.
    std::wstring CatSkinFile(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = sources_ + L"\\" + name;
        WriteBytes(path, bytes);
        written_.push_back(path);
        // The stored copy's name is predicted from the skin id of the bytes and recorded even for
        // a file whose import fails; deleting a file that never appeared just fails.
        written_.push_back(CatSkinFolder() + L"\\" + WideAscii(SkinIdOf(bytes)) + L".mewlark");
        return path;
    }

    void DropOnRoom(const std::wstring& path) {
        // SendMessageW runs the room's window procedure before returning, so the import, the
        // status and the settings are settled when DropOnRoom returns.
        SendMessageW(app_.dressingRoomWindow, WM_DROPFILES,
                     reinterpret_cast<WPARAM>(MakeDrop({path})), 0);
    }

    Painting Painted(const wchar_t* png = nullptr) {
        // The painting is rendered offscreen, so nothing covering the window shows in it, and it
        // is scaled to room units the same way as OnScreen.
        DibSurface surface;
        EXPECT_TRUE(RenderDressingRoom(app_.dressingRoomWindow, surface));
        if (!surface.Ready()) return {};
        if (png != nullptr) SavePng(surface, png);
        return Copy(surface, static_cast<float>(surface.width) / kRoomWidth);
    }

    PetApp app_;
    std::wstring sources_;
    std::vector<std::wstring> written_;
};

TEST_F(DressingRoomAppTest, OpeningTwiceShowsTheSameWindowAndANewOneStartsWithTheGreeting) {
    // A success status set beforehand shows that creating the window replaces it with the neutral
    // greeting.
    app_.importStatus = {L"✓ 已换上「旧的」", ImportStatusKind::Success};
    OpenDressingRoom(app_);
    const HWND first = app_.dressingRoomWindow;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_TRUE(DressingRoomOpen(app_));
    EXPECT_EQ(app_.importStatus.text, kRoomGreeting);
    EXPECT_EQ(app_.importStatus.kind, ImportStatusKind::Neutral);

    // Minimised and with a status of its own, it comes back as it was.
    SetImportStatus(app_, L"没能导入「x.mewlark」：无法打开这个文件", ImportStatusKind::Failure);
    ShowWindow(first, SW_MINIMIZE);
    // The second open restores the minimised window instead of creating another, and the failure
    // status set in between survives.
    OpenDressingRoom(app_);
    EXPECT_EQ(app_.dressingRoomWindow, first);
    EXPECT_EQ(RoomWindowsOfThisThread(), 1);
    EXPECT_FALSE(IsIconic(first));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(app_.importStatus.kind, ImportStatusKind::Failure);

    // Closed, the handle is forgotten and the status kept until a new window greets again.
    SendMessageW(first, WM_CLOSE, 0, 0);
    // WM_CLOSE destroys the window and the app forgets its handle, so DressingRoomOpen then
    // reports false.
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(app_.dressingRoomWindow, nullptr);
    EXPECT_FALSE(DressingRoomOpen(app_));
    EXPECT_EQ(app_.importStatus.kind, ImportStatusKind::Failure);
    OpenDressingRoom(app_);
    ASSERT_NE(app_.dressingRoomWindow, nullptr);
    EXPECT_EQ(RoomWindowsOfThisThread(), 1);
    EXPECT_EQ(app_.importStatus.text, kRoomGreeting);

    // At shutdown it goes with the other windows.
    const HWND second = app_.dressingRoomWindow;
    CloseOwnWindows(app_);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(RoomWindowsOfThisThread(), 0);
}

TEST_F(DressingRoomAppTest, TheScreenShowsThePaintingAndThePillButton) {
    OpenDressingRoom(app_);
    const HWND window = app_.dressingRoomWindow;
    ASSERT_NE(window, nullptr);
    SetImportStatus(app_, L"✓ 已换上「经典小黑猫」", ImportStatusKind::Success);
    // RDW_UPDATENOW with RDW_ALLCHILDREN paints the window and its button before the screen is
    // copied.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const Painting shown = OnScreen(window, L"dressing_room_window.png");
    ASSERT_EQ(shown.width, RoomClientSize(ScreenDisplayScale()).width);
    const Painting painted = Painted();
    ASSERT_EQ(painted.width, shown.width);
    // The window shows its painting, pixel for pixel, away from the button.
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            // Pixels become room coordinates by dividing by the scale; the button is skipped
            // because it is drawn as its own control, not by the room painting.
            if (kRoomButton.Contains(x / shown.scale, y / shown.scale)) continue;
            differing += shown.At(x, y) != painted.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    // The owner-drawn button: an orange pill with its white caption, corners in the background.
    const RoomRect pillInside{kRoomButton.x + 8.0f, kRoomButton.y + 12.0f, 10.0f, 16.0f};
    const float area = pillInside.w * pillInside.h * shown.scale * shown.scale;
    EXPECT_GE(shown.CountNear(pillInside, kButtonFill, 3), static_cast<int>(0.9f * area));
    EXPECT_GT(shown.CountNear(kRoomButton, 0xFFFFFFFF, 12), 40);
    // One room unit in from the top-left corner the background shows, because the pill's rounded
    // corner does not reach it.
    EXPECT_EQ(shown.AtRoom(kRoomButton.x + 1.0f, kRoomButton.y + 1.0f), kRoomBackground);
}

TEST_F(DressingRoomAppTest, ADropDressesThePreviewAndTheStatusLineTellsHowItWent) {
    OpenDressingRoom(app_);
    ASSERT_NE(app_.dressingRoomWindow, nullptr);
    const Painting before = Painted(L"dressing_room_app_before.png");
    ASSERT_FALSE(before.pixels.empty());
    // Before any drop the preview has almost no blue coat and the status line almost no success
    // green.
    EXPECT_LT(before.CountNear(kPreviewCard, kBlueCoat), 20);
    EXPECT_LT(before.CountNear(kStatusText.box, kSuccessGreen, 12), 5);

    const std::string blue =
        R"({"formatVersion":1,"name":"蓝色外套","palette":{"body":"#1E50FF","legs":"#1E50FF","tail":"#1E50FF"}})";
    DropOnRoom(CatSkinFile(L"blue.mewlark", blue));
    EXPECT_EQ(app_.settings.CustomSkin, SkinIdOf(blue));
    EXPECT_EQ(app_.importStatus.text, L"✓ 已换上「蓝色外套」");
    const Painting dressed = Painted(L"dressing_room_app_imported.png");
    EXPECT_GT(dressed.CountNear(kPreviewCard, kBlueCoat), 500) << "the preview kept the old coat";
    EXPECT_GT(dressed.CountNear(kStatusText.box, kSuccessGreen, 12), 40);
    EXPECT_LT(dressed.CountNear(kStatusText.box, kFailureRed, 12), 5);
    // A skin without an author: the author band stays background.
    EXPECT_EQ(dressed.CountInk(kAuthorText.box), 0);

    // A broken file: red status, the worn coat stays.
    DropOnRoom(CatSkinFile(L"broken.mewlark", "{\"formatVersion\":1,"));
    // The dropped file stops after its first field and does not parse, so the import fails and the
    // blue coat stays worn.
    EXPECT_EQ(app_.importStatus.kind, ImportStatusKind::Failure);
    const Painting failed = Painted(L"dressing_room_app_failed.png");
    EXPECT_GT(failed.CountNear(kStatusText.box, kFailureRed, 12), 40);
    EXPECT_LT(failed.CountNear(kStatusText.box, kSuccessGreen, 12), 5);
    EXPECT_GT(failed.CountNear(kPreviewCard, kBlueCoat), 500);

    // Several files: each is imported, the status ends with the last, and an author shows.
    const std::string signed_ =
        R"({"formatVersion":1,"name":"署名外套","author":"Mira","palette":{"body":"#1E50FF"}})";
    // This path is never written, so the first file of the drop cannot be opened; the second is
    // then imported, and its result is the one left on the status line.
    const std::wstring gone = sources_ + L"\\gone.mewlark";
    const HDROP drop = MakeDrop({gone, CatSkinFile(L"signed.mewlark", signed_)});
    SendMessageW(app_.dressingRoomWindow, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(app_.importStatus.text, L"✓ 已换上「署名外套」（作者：Mira）");
    const Painting signedRoom = Painted(L"dressing_room_app_author.png");
    EXPECT_GT(signedRoom.CountInk(kAuthorText.box), 20);
    EXPECT_GT(signedRoom.CountNear(kStatusText.box, kSuccessGreen, 12), 40);
}

}  // namespace
