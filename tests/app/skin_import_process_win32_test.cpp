// Imports skins into the real program by dropping files on its window, with the roaming
// application-data folder pointed at a temporary folder.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "draw/dib_surface_win32.h"
#include "skins/skin_id.h"
#include "../skins/temp_files_win32.h"

#include "program_process_win32.h"

namespace {

constexpr wchar_t kOverlayClass[] = L"MewlarkOverlayWindowClass";
constexpr wchar_t kTrayOwnerClass[] = L"MewlarkTrayOwnerClass";
constexpr wchar_t kKeyPath[] = L"Software\\Mewlark";
constexpr wchar_t kShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr DWORD kStartTimeoutMs = 20000;
constexpr wchar_t kCatBoxTitle[] = L"无法导入这个皮肤";

std::optional<std::wstring> ReadText(HKEY root, const wchar_t* path, const wchar_t* name) {
    wchar_t value[1024] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(root, path, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

void WriteText(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& text,
               DWORD type) {
    RegistryKey key;
    ASSERT_EQ(
        RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Out(), nullptr),
        ERROR_SUCCESS);
    RegSetValueExW(key.Get(), name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::wstring StoredSetting(const wchar_t* name) {
    return ReadText(HKEY_CURRENT_USER, kKeyPath, name).value_or(L"");
}

// A cat skin of one striking body colour, named so that each is distinct.
std::string CatSkinText(const std::string& name, const char* body = "#1E50FF") {
    return "{\"formatVersion\":1,\"name\":\"" + name + "\",\"palette\":{\"body\":\"" + body +
           "\",\"legs\":\"" + body + "\",\"tail\":\"" + body + "\"}}";
}

// Pixels of the screen near the colour, as the user sees them.
int CountNear(const RECT& r, COLORREF colour) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const WindowDC screen(nullptr);
    DibSurface copy;
    if (!copy.Create(w, h)) return -1;
    BitBlt(copy.dc.Get(), 0, 0, w, h, screen.Get(), r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(copy.bits);
    int n = 0;
    for (int i = 0; i < w * h; ++i) {
        const int red = (pixels[i] >> 16) & 0xFF;
        const int green = (pixels[i] >> 8) & 0xFF;
        const int blue = pixels[i] & 0xFF;
        n += std::abs(red - GetRValue(colour)) < 24 && std::abs(green - GetGValue(colour)) < 24 &&
             std::abs(blue - GetBValue(colour)) < 24;
    }
    return n;
}

// A drop as the shell hands it to a window: a DROPFILES block with the wide names, double-null
// ended, in the receiving process's memory (a handle of our own would mean nothing there), and
// WM_DROPFILES posted with it. The program's DragFinish cannot free this block; it is left to
// the program's end.
void DropOn(HANDLE process, HWND window, const std::vector<std::wstring>& paths) {
    std::vector<char> block(sizeof(DROPFILES));
    auto* drop = reinterpret_cast<DROPFILES*>(block.data());
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    for (const std::wstring& path : paths) {
        const char* bytes = reinterpret_cast<const char*>(path.c_str());
        block.insert(block.end(), bytes, bytes + (path.size() + 1) * sizeof(wchar_t));
    }
    block.insert(block.end(), sizeof(wchar_t), '\0');
    void* remote =
        VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr);
    SIZE_T written = 0;
    ASSERT_TRUE(WriteProcessMemory(process, remote, block.data(), block.size(), &written));
    ASSERT_EQ(written, block.size());
    ASSERT_TRUE(PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0));
}

// A message box of the program with this title; null when none is shown.
HWND FindMessageBox(const wchar_t* title) {
    return FindWindowW(L"#32770", title);
}

std::wstring MessageBoxText(HWND box) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return text;
}

class SkinImportProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        EndStrayInstances();
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
        // The marquee light would change the keyboard's pixels every frame.
        DWORD off = 0;
        RegistryKey key;
        RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Out(), nullptr);
        RegSetValueExW(key.Get(), L"KeyboardMarquee", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&off), sizeof(off));

        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"mewlark_import_" + std::to_wstring(GetCurrentProcessId());
        DeleteTree(root_);
        appData_ = root_ + L"\\Roaming";
        sources_ = root_ + L"\\sources";
        CreateDirectoryW(root_.c_str(), nullptr);
        CreateDirectoryW(appData_.c_str(), nullptr);
        CreateDirectoryW(sources_.c_str(), nullptr);
        // The shell's roaming folder (what the program asks first) is redirected here.
        savedShellFolder_ = ReadText(HKEY_CURRENT_USER, kShellFolders, L"AppData");
        // A run killed before its clean-up left its own folder there: not worth keeping.
        if (savedShellFolder_ && savedShellFolder_->find(L"mewlark_import_") != std::wstring::npos)
            savedShellFolder_.reset();
        WriteText(HKEY_CURRENT_USER, kShellFolders, L"AppData", appData_, REG_EXPAND_SZ);
    }

    void TearDown() override {
        Stop();
        EndStrayInstances();
        WriteText(HKEY_CURRENT_USER, kShellFolders, L"AppData",
                  savedShellFolder_.value_or(L"%USERPROFILE%\\AppData\\Roaming"), REG_EXPAND_SZ);
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
        DeleteTree(root_);
    }

    std::wstring SkinFolder() const { return appData_ + L"\\Mewlark\\skins"; }
    std::wstring KeyboardFolder() const { return appData_ + L"\\Mewlark\\keyboards"; }

    std::wstring Source(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = sources_ + L"\\" + name;
        WriteBytes(path, bytes);
        return path;
    }

    // Starts the program and waits for its window; null when it never showed.
    HWND StartPet() {
        std::wstring dir = WideAscii(MEWLARK_BINARY_DIR);
        std::wstring commandLine = L"\"" + dir + L"\\Mewlark.exe\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &info)) {
            return nullptr;
        }
        process_ = KernelHandle(info.hProcess);
        CloseHandle(info.hThread);
        const DWORD pid = info.dwProcessId;
        HWND overlay = nullptr;
        WaitUntil(
            [&] {
                overlay = FindWindowW(kOverlayClass, nullptr);
                DWORD owner = 0;
                if (overlay != nullptr) GetWindowThreadProcessId(overlay, &owner);
                return overlay != nullptr && owner == pid && IsWindowVisible(overlay);
            },
            kStartTimeoutMs);
        if (overlay != nullptr) GetWindowRect(overlay, &rect_);
        return overlay;
    }

    void Stop() {
        if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.Get(), 99);
            WaitForSingleObject(process_.Get(), 5000);
        }
        process_.Reset();
    }

    // Waits until the folder holds count files and stays so for a moment.
    bool SettlesAt(const std::wstring& folder, std::size_t count) {
        if (!WaitUntil([&] { return FilesIn(folder).size() == count; }, 10000)) return false;
        Sleep(700);
        return FilesIn(folder).size() == count;
    }

    std::wstring root_;
    std::wstring appData_;
    std::wstring sources_;
    std::optional<std::wstring> savedShellFolder_;
    KernelHandle process_;
    RECT rect_{};
};

constexpr COLORREF kBlue = RGB(0x1E, 0x50, 0xFF);

TEST_F(SkinImportProgramTest, ADroppedSkinIsStoredUnderItsIdWornAndDrawnAndRoutedByKind) {
    HWND overlay = StartPet();
    ASSERT_NE(overlay, nullptr);
    Sleep(1000);
    EXPECT_LT(CountNear(rect_, kBlue), 50);

    const std::string cat = CatSkinText("Blue");
    const std::string id = SkinIdOf(cat);
    const std::wstring catPath = Source(L"blue cat.mewlark", cat);
    DropOn(process_.Get(), overlay, {catPath});
    ASSERT_TRUE(SettlesAt(SkinFolder(), 1));
    EXPECT_EQ(FilesIn(SkinFolder()), std::vector<std::wstring>{WideAscii(id) + L".mewlark"});
    EXPECT_TRUE(WaitUntil([&] { return StoredSetting(L"CustomSkin") == WideAscii(id); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return CountNear(rect_, kBlue) > 2000; }, 3000))
        << CountNear(rect_, kBlue);

    // The same file again, a plain text file and a ".json" file without "colors" change nothing.
    DropOn(process_.Get(), overlay,
           {catPath, Source(L"notes.txt", "hello"), Source(L"other.json", R"({"palette":{}})")});
    EXPECT_TRUE(SettlesAt(SkinFolder(), 1));
    EXPECT_TRUE(FilesIn(KeyboardFolder()).empty());

    // A keyboard skin named in capitals is stored with the keyboard extension and worn.
    const std::string keys = R"({"name":"Caps Keys","colors":{"key":"#123456"}})";
    DropOn(process_.Get(), overlay, {Source(L"KEYS.JSON", keys)});
    ASSERT_TRUE(SettlesAt(KeyboardFolder(), 1));
    EXPECT_EQ(FilesIn(KeyboardFolder()),
              std::vector<std::wstring>{WideAscii(SkinIdOf(keys)) + L".mewlkb"});
    EXPECT_TRUE(WaitUntil(
        [&] { return StoredSetting(L"CustomKeyboard") == WideAscii(SkinIdOf(keys)); }, 5000));
    EXPECT_EQ(FindMessageBox(kCatBoxTitle), nullptr);
}

TEST_F(SkinImportProgramTest, TwentyDroppedFilesImportTheFirstSixteen) {
    HWND overlay = StartPet();
    ASSERT_NE(overlay, nullptr);
    std::vector<std::wstring> paths;
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        const std::string bytes = CatSkinText("Skin " + std::to_string(i));
        ids.push_back(SkinIdOf(bytes));
        paths.push_back(Source(L"skin" + std::to_wstring(i) + L".mewlark", bytes));
    }
    DropOn(process_.Get(), overlay, paths);
    ASSERT_TRUE(SettlesAt(SkinFolder(), 16)) << FilesIn(SkinFolder()).size();
    for (int i = 0; i < 20; ++i) {
        const DWORD attributes =
            GetFileAttributesW((SkinFolder() + L"\\" + WideAscii(ids[i]) + L".mewlark").c_str());
        EXPECT_EQ(attributes != INVALID_FILE_ATTRIBUTES, i < 16) << i;
    }
    // Each import wears its skin: the last of the sixteen is worn.
    EXPECT_TRUE(
        WaitUntil([&] { return StoredSetting(L"CustomSkin") == WideAscii(ids[15]); }, 5000));
}

TEST_F(SkinImportProgramTest, AHandRenamedFileIsWornAndItsDeletionFallsBackToTheBuiltInCoat) {
    const std::string cat = CatSkinText("Renamed");
    const std::string id = SkinIdOf(cat);
    CreateDirectoryW((appData_ + L"\\Mewlark").c_str(), nullptr);
    CreateDirectoryW(SkinFolder().c_str(), nullptr);
    WriteBytes(SkinFolder() + L"\\my favourite.mewlark", cat);
    WriteText(HKEY_CURRENT_USER, kKeyPath, L"CustomSkin", WideAscii(id), REG_SZ);
    ASSERT_NE(StartPet(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return CountNear(rect_, kBlue) > 2000; }, 3000))
        << CountNear(rect_, kBlue);
    Stop();

    DeleteFileW((SkinFolder() + L"\\my favourite.mewlark").c_str());
    ASSERT_NE(StartPet(), nullptr);
    Sleep(1000);
    EXPECT_LT(CountNear(rect_, kBlue), 50);
    EXPECT_EQ(StoredSetting(L"CustomSkin"), WideAscii(id));
}

TEST_F(SkinImportProgramTest, FailedImportsChangeNothingAndReportTheirStepOnce) {
    HWND overlay = StartPet();
    ASSERT_NE(overlay, nullptr);
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(const std::string& id)> prepare;
        std::wstring message;
    } cases[] = {
        {"invalid file", R"({"formatVersion":1,"name":"X","palette":{}})",
         [](const std::string&) {}, L"调色板缺少主体颜色 palette.body"},
        // Running as the superuser, no folder can be made unwritable: a file stands where the
        // skins folder should be, so the temporary file cannot be created in it.
        {"no folder to write in", CatSkinText("Blocked"),
         [&](const std::string&) {
             CreateDirectoryW((appData_ + L"\\Mewlark").c_str(), nullptr);
             WriteBytes(SkinFolder(), "not a folder");
         },
         L"无法写入皮肤文件夹 %APPDATA%\\Mewlark\\skins"},
        // Another file's bytes stored under this id (a hash collision): kept, not replaced.
        {"same id, other bytes", CatSkinText("Collides"),
         [&](const std::string& id) {
             DeleteFileW(SkinFolder().c_str());
             CreateDirectoryW(SkinFolder().c_str(), nullptr);
             WriteBytes(SkinFolder() + L"\\" + WideAscii(id) + L".mewlark", CatSkinText("Stored"));
         },
         L"文件夹里已有一个编号相同但内容不同的皮肤，没有替换它"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = SkinIdOf(c.bytes);
        c.prepare(id);
        const std::vector<std::wstring> before = FilesIn(SkinFolder());
        DropOn(process_.Get(), overlay, {Source(L"broken.mewlark", c.bytes)});
        HWND box = nullptr;
        ASSERT_TRUE(
            WaitUntil([&] { return (box = FindMessageBox(kCatBoxTitle)) != nullptr; }, 8000));
        const std::wstring text = MessageBoxText(box);
        EXPECT_NE(text.find(L"「broken.mewlark」："), std::wstring::npos);
        EXPECT_NE(text.find(c.message), std::wstring::npos);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return FindMessageBox(kCatBoxTitle) == nullptr; }, 5000));
        Sleep(700);
        EXPECT_EQ(FindMessageBox(kCatBoxTitle), nullptr) << "reported twice";
        EXPECT_EQ(FilesIn(SkinFolder()), before);
        EXPECT_EQ(StoredSetting(L"CustomSkin"), L"");
    }
}

int DressingRoomsShown() {
    int count = 0;
    for (HWND window = FindWindowExW(nullptr, nullptr, L"MewlarkDressingRoomClass", nullptr);
         window != nullptr;
         window = FindWindowExW(nullptr, window, L"MewlarkDressingRoomClass", nullptr)) {
        count += IsWindowVisible(window) != FALSE;
    }
    return count;
}

// "导入皮肤 / 换装间…" from the tray icon's menu: the Cat Skin submenu, fifth from the bottom,
// lists the six coats, a separator and then it.
HWND OpenDressingRoomFromTheMenu() {
    HWND owner = FindWindowW(kTrayOwnerClass, nullptr);
    if (owner == nullptr) return nullptr;
    PostMessageW(owner, 0x8001, 1, WM_RBUTTONUP);
    if (!WaitUntil([] { return FindWindowW(L"#32768", nullptr) != nullptr; }, 5000)) return nullptr;
    for (int i = 0; i < 5; ++i) PressKey(VK_UP);
    PressKey(VK_RIGHT);
    for (int i = 0; i < 6; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    HWND room = nullptr;
    WaitUntil(
        [&] {
            room = FindWindowW(L"MewlarkDressingRoomClass", nullptr);
            return room != nullptr && IsWindowVisible(room);
        },
        5000);
    return room;
}

// The screen rectangle of a band of the dressing room given in its layout units.
RECT RoomBand(HWND room, int x, int y, int w, int h) {
    RECT client{};
    GetClientRect(room, &client);
    POINT origin{0, 0};
    ClientToScreen(room, &origin);
    const double s = client.right / 444.0;
    return {origin.x + static_cast<LONG>(x * s), origin.y + static_cast<LONG>(y * s),
            origin.x + static_cast<LONG>((x + w) * s), origin.y + static_cast<LONG>((y + h) * s)};
}

TEST_F(SkinImportProgramTest, WithTheDressingRoomOpenDropsOnItReportInItsStatusLine) {
    ASSERT_NE(StartPet(), nullptr);
    const HWND room = OpenDressingRoomFromTheMenu();
    ASSERT_NE(room, nullptr) << "the menu item opened no dressing room";
    ASSERT_EQ(OpenDressingRoomFromTheMenu(), room);
    EXPECT_EQ(DressingRoomsShown(), 1);

    const RECT card = RoomBand(room, 22, 22, 150, 134);
    const RECT status = RoomBand(room, 22, 390, 400, 42);
    constexpr COLORREF kGreen = RGB(0x3E, 0x8E, 0x5A);
    constexpr COLORREF kRed = RGB(0xC2, 0x49, 0x3B);
    EXPECT_LT(CountNear(card, kBlue), 20);

    // A broken file: no message box, the status line turns red.
    DropOn(process_.Get(), room, {Source(L"broken.mewlark", "{\"formatVersion\":1,")});
    EXPECT_TRUE(WaitUntil([&] { return CountNear(status, kRed) > 40; }, 5000))
        << CountNear(status, kRed);
    EXPECT_EQ(FindMessageBox(kCatBoxTitle), nullptr);

    // A good one: worn, previewed in blue, and the status line turns green.
    const std::string cat = CatSkinText("Blue");
    DropOn(process_.Get(), room, {Source(L"blue.mewlark", cat)});
    EXPECT_TRUE(
        WaitUntil([&] { return StoredSetting(L"CustomSkin") == WideAscii(SkinIdOf(cat)); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return CountNear(card, kBlue) > 500; }, 5000))
        << CountNear(card, kBlue);
    EXPECT_TRUE(WaitUntil([&] { return CountNear(status, kGreen) > 40; }, 5000))
        << CountNear(status, kGreen);
    EXPECT_LT(CountNear(status, kRed), 5);
}

}  // namespace
