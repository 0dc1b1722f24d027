/*
 * Gives the skin-import tests disposable files on Windows. FilesIn lists a folder with
 * FindFirstFileW and FindNextFileW. DeleteTree walks that listing depth first to empty a folder
 * and then remove it. TempFolder builds a unique path under the temporary folder, clears any
 * leftover there with DeleteTree, creates the folder, and deletes it again in its destructor.
 * WriteBytes replaces a file's contents, WideAscii widens bytes one to one, and MakeDrop packs
 * paths into a DROPFILES block for sending as WM_DROPFILES.
 */
#pragma once

// Files for the tests that import skins: a scratch folder, writing bytes, listing a folder, a
// drop of files.

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The names in a folder (not "." and ".."); empty for a missing folder.
inline std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    // The pattern folder\* matches every entry, so the first result is read here and the rest in
    // the loop; a missing folder gives INVALID_HANDLE_VALUE and an empty list.
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

inline void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // A gtest fatal assertion inside a helper ends only this helper, not the calling test.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

inline void DeleteTree(const std::wstring& folder) {
    for (const std::wstring& name : FilesIn(folder)) {
        const std::wstring path = folder + L"\\" + name;
        // Read-only entries cannot be deleted, so their attributes are reset before the delete.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            DeleteTree(path);
        } else {
            DeleteFileW(path.c_str());
        }
    }
    // This runs after the children are gone, because RemoveDirectoryW removes only an empty
    // folder.
    RemoveDirectoryW(folder.c_str());
}

// A fresh folder under the temporary folder, removed with everything in it afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& prefix = L"mewlark_test_") {
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        // The process id plus this counter gives each TempFolder in a run its own name, e.g.
        // <prefix>4242_1 and then <prefix>4242_2; GetTempPathW already ends the base with a
        // backslash.
        static int counter = 0;
        path_ = std::wstring(base) + prefix + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++counter);
        // A folder left by an earlier run with the same id and count is removed first, so each
        // test starts empty.
        DeleteTree(path_);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() { DeleteTree(path_); }
    // Copies are forbidden because each copy's destructor would delete the same tree.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& path() const { return path_; }
    // Joins a name onto the folder, so folder / L"a.json" gives that file's full path.
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }
    std::vector<std::wstring> Files() const { return FilesIn(path_); }

private:
    std::wstring path_;
};

inline std::wstring WideAscii(const std::string& ascii) {
    // Each char becomes one wchar_t of the same value with no decoding, so only ASCII text keeps
    // its meaning.
    return std::wstring(ascii.begin(), ascii.end());
}

// A drop handle as the shell makes it.
inline HDROP MakeDrop(const std::vector<std::wstring>& names) {
    std::size_t chars = 1;  // the list's closing null
    // Each name takes its characters plus a null, and the list ends in one more null: {"a.txt",
    // "b"} needs 6 + 2 + 1 = 9 wide characters.
    for (const std::wstring& name : names) chars += name.size() + 1;
    // GMEM_ZEROINIT leaves the point and fNC fields zero and already holds the list's closing
    // null, which the loop never writes.
    HGLOBAL drop =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
    // pFiles is the byte offset from the block's start to the list, which follows the header
    // directly; fWide marks the names as UTF-16.
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES));
    for (const std::wstring& name : names) {
        std::memcpy(out, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
        out += name.size() + 1;
    }
    GlobalUnlock(drop);
    return static_cast<HDROP>(drop);
}
