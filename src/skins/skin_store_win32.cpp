/*
 * Reads, lists and stores skin files on disk. ReadWholeFile loads a file whole within a byte
 * limit. The folder readers list .mewlark files, or .mewlkb and .json files, keep each one that
 * parses, and sort the result by name. StoreSkinFile parses the source to learn its id and makes
 * sure the folder exists. It then names the target after the id and lets DecideStore compare it
 * with any file already there. A write goes through WriteFileAtomically, which fills a fresh
 * temporary file and moves it over the target. Errors come back as message text from the rules of
 * the skin's kind.
 */
#include "skins/skin_store_win32.h"

#include <windows.h>

#include "base/handles_win32.h"
#include "skins/cat_skin_reader.h"
#include "skins/keyboard_skin_reader.h"
#include "skins/skin_file.h"
#include "skins/skin_folders_win32.h"
#include "skins/skin_id.h"
#include "skins/skin_library.h"

namespace {

// Error text for a file that cannot be opened, and for one whose size or contents cannot be read.
constexpr std::string_view kOpenFailed = "无法打开这个文件";
constexpr std::string_view kReadFailed = "无法读取这个文件";
// Attempts at a temporary name no file has yet.
constexpr int kTemporaryNameAttempts = 64;

// Calls found(name) for each file (not folder) matching pattern.
void ForEachFile(const std::wstring& folder, const wchar_t* pattern,
                 const std::function<void(const std::wstring&)>& found) {
    WIN32_FIND_DATAW data{};
    // The pattern is appended to the folder, so it begins with a backslash. A missing folder or no
    // match makes no calls.
    HANDLE find = FindFirstFileW((folder + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            // The callback gets the full path: the folder, a backslash, and the file name.
            found(folder + L"\\" + data.cFileName);
        }
    } while (FindNextFileW(find, &data) != FALSE);
    FindClose(find);
}

bool FileExists(const std::wstring& path) {
    // Any attributes at all count, so a folder with that name also exists here.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES;
}

// Parses the bytes only to learn the skin's id and then discards the parsed skin. On failure,
// error holds the reader's message.
bool ReadSkinOfKind(SkinKind kind, std::string_view bytes, std::string& id, std::string& error) {
    if (kind == SkinKind::Cat) {
        CatSkin skin;
        if (!ReadCatSkin(bytes, skin, error)) return false;
        id = skin.id;
    } else {
        KeyboardSkin skin;
        if (!ReadKeyboardSkin(bytes, skin, error)) return false;
        id = skin.id;
    }
    return true;
}

std::wstring WidenAscii(std::string_view text) {
    // Each byte becomes one wide character of the same value.
    return std::wstring(text.begin(), text.end());
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::size_t limit, std::string_view tooBigMessage,
                   std::string& bytes, std::string& error) {
    // bytes is emptied first, so every failure leaves it empty.
    bytes.clear();
    // Other readers may share the file, but writers may not.
    const KernelHandle file =
        OwnFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = kOpenFailed;
        return false;
    }
    LARGE_INTEGER size{};
    // A size that cannot be queried, or a negative one, counts as a read failure.
    if (GetFileSizeEx(file.Get(), &size) == FALSE || size.QuadPart < 0) {
        error = kReadFailed;
        return false;
    }
    // The size is checked before anything is read, so an oversized file costs no allocation.
    if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        error = tooBigMessage;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file skips ReadFile and succeeds with no bytes; otherwise one call must deliver the
    // whole size.
    const BOOL ok = bytes.empty() ? TRUE
                                  : ReadFile(file.Get(), bytes.data(),
                                             static_cast<DWORD>(bytes.size()), &read, nullptr);
    if (ok == FALSE || read != bytes.size()) {
        bytes.clear();
        error = kReadFailed;
        return false;
    }
    return true;
}

AtomicWrite WriteFileAtomically(const std::wstring& target, std::string_view bytes) {
    // A new name each time: a temporary file left by a crash is never reused or truncated.
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    // Temporary names sit beside the target and carry the process id and the attempt number. For
    // process 1234, target x.mewlark is tried as x.mewlark.1234-0.tmp, then x.mewlark.1234-1.tmp,
    // and so on.
    const std::wstring stem = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = stem + std::to_wstring(attempt) + L".tmp";
        // CREATE_NEW fails on an existing file, and a share mode of zero keeps others out while
        // the file is filled.
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        // The loop moves on only when the name is taken; success or any other error ends it. After
        // 64 taken names, created stays invalid and the write reports CreateFailed.
        if (created != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) break;
    }
    KernelHandle file = OwnFile(created);
    if (!file) return AtomicWrite::CreateFailed;
    DWORD written = 0;
    // An empty payload skips WriteFile. Otherwise one call must write every byte, and the data is
    // flushed before the move.
    const bool complete =
        (bytes.empty() || (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                     &written, nullptr) != FALSE &&
                           written == bytes.size())) &&
        FlushFileBuffers(file.Get()) != FALSE;
    // The handle is closed in every case, and a failed close also fails the save.
    const bool closed = CloseChecked(file);
    // The move runs only after a complete write and close, so the target only ever changes to a
    // fully written file. It replaces any existing target, and write-through finishes the move on
    // disk before returning.
    if (complete && closed &&
        MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE) {
        return AtomicWrite::Written;
    }
    // Any failure after creation removes the temporary file.
    DeleteFileW(temporary.c_str());
    return AtomicWrite::SaveFailed;
}

std::vector<CatSkin> ReadCatSkinFolder(const std::wstring& folder) {
    std::vector<CatSkin> skins;
    // Files that cannot be read or parsed are skipped silently, and skins sharing an id are all
    // kept. The stable sort keeps find order among equal names.
    ForEachFile(folder, L"\\*.mewlark", [&](const std::wstring& path) {
        std::string bytes;
        std::string error;
        CatSkin skin;
        if (ReadWholeFile(path, kCatSkinFileLimit, RulesFor(SkinKind::Cat).tooBigMessage, bytes,
                          error) &&
            ReadCatSkin(bytes, skin, error)) {
            skins.push_back(std::move(skin));
        }
    });
    SortSkinsByName(skins);
    return skins;
}

std::vector<KeyboardSkin> ReadKeyboardSkinFolder(const std::wstring& folder) {
    KeyboardSkinLibrary found;
    // One callback serves both patterns. A skin whose id is already listed is dropped, so a
    // .mewlkb file wins over a .json file with the same id.
    const auto add = [&](const std::wstring& path) {
        std::string bytes;
        std::string error;
        KeyboardSkin skin;
        if (ReadWholeFile(path, kKeyboardSkinFileLimit, RulesFor(SkinKind::Keyboard).tooBigMessage,
                          bytes, error) &&
            ReadKeyboardSkin(bytes, skin, error) && FindSkin(found, skin.id) == nullptr) {
            found.skins.push_back(std::move(skin));
        }
    };
    ForEachFile(folder, L"\\*.mewlkb", add);
    // A .json file is kept only when ReadKeyboardSkin accepts it.
    ForEachFile(folder, L"\\*.json", add);
    SortSkinsByName(found.skins);
    return std::move(found.skins);
}

bool StoreSkinFile(SkinKind kind, const std::wstring& source, const std::wstring& folder,
                   const std::function<bool()>& ensureFolder, std::string& id, std::string& error) {
    const SkinKindRules& rules = RulesFor(kind);
    std::string bytes;
    std::string skinId;
    // The source must parse as its kind before anything touches the folder, and the parsed id
    // names the target.
    if (!ReadWholeFile(source, rules.limit, rules.tooBigMessage, bytes, error) ||
        !ReadSkinOfKind(kind, bytes, skinId, error)) {
        return false;
    }
    // ensureFolder runs only for a source that parsed.
    if (!ensureFolder()) {
        error = rules.folderMessage;
        return false;
    }
    // The target name is the id plus the kind's extension, whatever the source was called. For
    // example, a cat skin with id abc is stored as abc.mewlark.
    const std::wstring target =
        folder + L"\\" + WidenAscii(skinId) + std::wstring(rules.storedExtension);
    std::string stored;
    std::string storedError;
    // The stored copy is read with the same limit. A target that is too big or unreadable is
    // therefore refused, not overwritten.
    const bool exists = FileExists(target);
    const bool readable =
        exists && ReadWholeFile(target, rules.limit, rules.tooBigMessage, stored, storedError);
    switch (DecideStore(exists ? &stored : nullptr, readable, bytes)) {
        case StoreDecision::AlreadyStored:
            // Identical bytes already stored count as success and return the id.
            id = skinId;
            return true;
        case StoreDecision::Refuse:
            error = kSameIdDifferentMessage;
            return false;
        case StoreDecision::Write:
            break;
    }
    switch (WriteFileAtomically(target, bytes)) {
        case AtomicWrite::Written:
            id = skinId;
            return true;
        case AtomicWrite::CreateFailed:
            error = rules.createMessage;
            return false;
        case AtomicWrite::SaveFailed:
            break;
    }
    // A save failure leaves the switch and reports the kind's save message.
    error = rules.saveMessage;
    return false;
}

bool ImportCatSkin(const std::wstring& path, std::string& id, std::string& error) {
    // Each import passes its own folder and the matching folder creator.
    return StoreSkinFile(SkinKind::Cat, path, CatSkinFolder(), EnsureCatSkinFolder, id, error);
}

bool ImportKeyboardSkin(const std::wstring& path, std::string& id, std::string& error) {
    return StoreSkinFile(SkinKind::Keyboard, path, KeyboardSkinFolder(), EnsureKeyboardSkinFolder,
                         id, error);
}

bool IsKeyboardSkinFile(const std::wstring& path) {
    return IsKeyboardSkinFileWith(
        LowerAsciiExtension(std::wstring_view(path)), [&](std::string& bytes) {
            std::string error;
            return ReadWholeFile(path, kKeyboardSkinFileLimit,
                                 RulesFor(SkinKind::Keyboard).tooBigMessage, bytes, error);
        });
}
