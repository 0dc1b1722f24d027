/*
 * Imports cat and keyboard skin files chosen in an open-file dialog or dropped on a window. Each
 * import stores the file, reloads that kind's library from its folder, wears the new id, saves the
 * settings and refreshes the open windows' skin lists before reporting. Reports go to the dressing
 * room's status line when it is open; otherwise success shows a tray balloon and failure a message
 * box.
 */
#include "app/skin_import_win32.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "app/app_windows_win32.h"
#include "app/skin_import_messages.h"
#include "base/utf8_win32.h"
#include "settings/settings_store_win32.h"
#include "skins/skin_file.h"
#include "skins/skin_folders_win32.h"
#include "skins/skin_store_win32.h"
#include "ui/tray_balloon_win32.h"

namespace {

// The name buffer of the open-file dialogs, in characters.
constexpr DWORD kDialogNameBuffer = 1040;

using ModuleHandle = UniqueHandle<HMODULE, FreeLibrary>;

template <typename Skin>
void ReportImported(PetApp& app, SkinKind kind, const Skin* skin, bool dressingRoomOpen) {
    // With no skin found, name and author stay empty and ImportSuccessText uses the fallback name.
    const std::wstring name = skin != nullptr ? WideFromUtf8(skin->name) : std::wstring();
    const std::wstring author = skin != nullptr ? WideFromUtf8(skin->author) : std::wstring();
    std::wstring message = ImportSuccessText(kind, skin != nullptr ? &name : nullptr, author);
    if (!dressingRoomOpen) {
        ShowTrayBalloon(app.trayData.hWnd, ImportTextsFor(kind).balloonTitle.data(),
                        message.c_str());
    }
    SetImportStatus(app, std::move(message), ImportStatusKind::Success);
}

void ReportFailed(PetApp& app, SkinKind kind, const std::wstring& path, const std::string& error,
                  bool dressingRoomOpen) {
    const std::wstring fileName = FileNameOfPath(path);
    const std::wstring reason = WideFromUtf8(error);
    // With the dressing room open a failure only sets its status; otherwise a warning box owned by
    // the tray owner window shows, and the status is left as it was.
    if (dressingRoomOpen) {
        SetImportStatus(app, ImportFailureStatus(kind, fileName, reason),
                        ImportStatusKind::Failure);
        return;
    }
    const std::wstring text = ImportFailureBoxText(fileName, reason);
    MessageBoxW(app.trayOwnerWindow, text.c_str(),
                ImportFailureBoxTitle(kind, app.settings.LanguageEnglish).data(),
                MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
}

using ImportStep = bool (*)(const std::wstring&, std::string&, std::string&);

// Store the file, reload its library, wear it and save the settings, then report.
template <typename Skin>
void ImportAndWear(PetApp& app, SkinKind kind, const std::wstring& path, bool dressingRoomOpen,
                   ImportStep import, void (*reload)(PetApp&), std::string Settings::*worn,
                   const SkinLibrary<Skin>& library) {
    std::string id;
    std::string error;
    // A failed import stops here, before the reload, so the library and the worn setting are
    // unchanged.
    if (!import(path, id, error)) {
        ReportFailed(app, kind, path, error, dressingRoomOpen);
        return;
    }
    reload(app);
    // worn points at CustomSkin or CustomKeyboard, whichever the caller chose.
    app.settings.*worn = id;
    SaveSettings(app.settings);
    // The skin lists of the open windows were filled from the library before the reload.
    RefreshOwnWindows(app);
    // library refers to the app's own library, so the search sees the skins just reloaded; a null
    // result reports the fallback name.
    ReportImported(app, kind, FindSkin(library, id), dressingRoomOpen);
}

struct OpenDialog {
    const wchar_t* filter;  // pairs of description and pattern, double-null ended
    const wchar_t* title;
};

// The chosen file, or empty when the dialog was cancelled; false when comdlg32 or its
// function could not be loaded.
bool RunOpenDialog(HWND owner, const OpenDialog& dialog, std::wstring& chosen) {
    chosen.clear();
    // comdlg32 is loaded only for the dialog and released when library leaves scope, after the
    // dialog has returned.
    ModuleHandle library(LoadLibraryW(L"comdlg32.dll"));
    if (!library) return false;
    using OpenFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);
    const auto open = reinterpret_cast<OpenFunction>(
        reinterpret_cast<void*>(GetProcAddress(library.Get(), "GetOpenFileNameW")));
    if (open == nullptr) return false;
    // A zero-filled buffer gives the dialog no initial file name.
    std::vector<wchar_t> name(kDialogNameBuffer, L'\0');
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFilter = dialog.filter;
    request.nFilterIndex = 1;
    request.lpstrFile = name.data();
    request.nMaxFile = kDialogNameBuffer;
    request.lpstrTitle = dialog.title;
    request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled dialog returns FALSE, leaving chosen empty while the function still returns
    // true.
    if (open(&request) != FALSE) chosen = name.data();
    return true;
}

// The literal's own terminating null follows the last \0, giving the double-null end the filter
// needs.
constexpr wchar_t kCatFilter[] = L"Mewlark 皮肤 (*.mewlark)\0*.mewlark\0所有文件 (*.*)\0*.*\0";
constexpr wchar_t kKeyboardFilter[] =
    L"Mewlark 键盘皮肤 (*.mewlkb;*.json)\0*.mewlkb;*.json\0所有文件 (*.*)\0*.*\0";

}  // namespace

void LoadCatLibrary(PetApp& app) {
    // Replaces the whole skin list with what the folder holds now.
    app.catLibrary.skins = ReadCatSkinFolder(CatSkinFolder());
}

void LoadKeyboardLibrary(PetApp& app) {
    app.keyboardLibrary.skins = ReadKeyboardSkinFolder(KeyboardSkinFolder());
}

void SetImportStatus(PetApp& app, std::wstring text, ImportStatusKind kind) {
    app.importStatus.text = std::move(text);
    app.importStatus.kind = kind;
    // A visible dressing room is repainted so the new status shows.
    if (DressingRoomOpen(app)) InvalidateRect(app.dressingRoomWindow, nullptr, TRUE);
}

bool DressingRoomOpen(const PetApp& app) {
    return app.dressingRoomWindow != nullptr && IsWindowVisible(app.dressingRoomWindow) != FALSE;
}

void ImportCatSkinFile(PetApp& app, const std::wstring& path, bool dressingRoomOpen) {
    ImportAndWear(app, SkinKind::Cat, path, dressingRoomOpen, ImportCatSkin, LoadCatLibrary,
                  &Settings::CustomSkin, app.catLibrary);
}

void ImportKeyboardSkinFile(PetApp& app, const std::wstring& path, bool dressingRoomOpen) {
    ImportAndWear(app, SkinKind::Keyboard, path, dressingRoomOpen, ImportKeyboardSkin,
                  LoadKeyboardLibrary, &Settings::CustomKeyboard, app.keyboardLibrary);
}

void DropFiles(PetApp& app, HDROP drop, bool dressingRoomOpen) {
    // Index 0xFFFFFFFF asks DragQueryFileW for the number of dropped files; files past
    // kMaxDroppedFiles are ignored.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::wstring> names;
    const UINT taken = std::min<UINT>(count, static_cast<UINT>(kMaxDroppedFiles));
    for (UINT i = 0; i < taken; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        // The length excludes the terminating null, so the buffer gets one more; the string is
        // then cut to what was copied, and empty names are skipped.
        std::wstring name(length + 1, L'\0');
        const UINT copied = DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(copied);
        if (!name.empty()) names.push_back(std::move(name));
    }
    // The names are copied out first because the drop handle is released here, before any import
    // runs.
    DragFinish(drop);
    for (const std::wstring& name : names) {
        // The route comes from the keyboard-skin check and the lowercased extension; Ignore skips
        // the file.
        switch (RouteDroppedFile(IsKeyboardSkinFile(name),
                                 LowerAsciiExtension(std::wstring_view(name)))) {
            case SkinFileRoute::KeyboardSkin:
                ImportKeyboardSkinFile(app, name, dressingRoomOpen);
                break;
            case SkinFileRoute::CatSkin:
                ImportCatSkinFile(app, name, dressingRoomOpen);
                break;
            case SkinFileRoute::Ignore:
                break;
        }
    }
}

void ChooseCatSkinFile(PetApp& app, bool dressingRoomOpen) {
    std::wstring chosen;
    // The cat dialog is owned by the dressing room window; when it cannot load, a box suggests
    // dragging the file in instead.
    if (!RunOpenDialog(app.dressingRoomWindow, {kCatFilter, L"选择 .mewlark 皮肤文件"}, chosen)) {
        MessageBoxW(app.dressingRoomWindow, L"无法打开文件选择框，请直接把 .mewlark 文件拖进来。",
                    L"Mewlark 换装间", MB_OK | MB_ICONWARNING);
        return;
    }
    // An empty choice means the dialog was cancelled.
    if (chosen.empty()) return;
    // Whatever its extension, a file that is not a keyboard skin is read as a cat skin.
    if (IsKeyboardSkinFile(chosen)) {
        ImportKeyboardSkinFile(app, chosen, dressingRoomOpen);
    } else {
        ImportCatSkinFile(app, chosen, dressingRoomOpen);
    }
}

void ChooseKeyboardSkinFile(PetApp& app, bool dressingRoomOpen) {
    const bool english = app.settings.LanguageEnglish;
    const wchar_t* title =
        english ? L"Choose Keyboard Skin (.mewlkb / .json)" : L"选择键盘皮肤文件 (.mewlkb / .json)";
    std::wstring chosen;
    // The keyboard dialog and its warning box are owned by the tray owner window, and the box
    // stays top-most.
    if (!RunOpenDialog(app.trayOwnerWindow, {kKeyboardFilter, title}, chosen)) {
        MessageBoxW(app.trayOwnerWindow,
                    english ? L"Unable to open file dialog. Please drag a .mewlkb or .json file "
                              L"onto the cat."
                            : L"无法打开文件选择框，请直接把 .mewlkb / .json 文件拖到小猫身上。",
                    L"Mewlark", MB_OK | MB_ICONWARNING | MB_TOPMOST);
        return;
    }
    // Whatever file is chosen here is imported as a keyboard skin.
    if (!chosen.empty()) ImportKeyboardSkinFile(app, chosen, dressingRoomOpen);
}
