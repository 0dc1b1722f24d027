/*
 * Tests WriteSkinWorkshopPage, which writes the workshop page to skin-workshop.html inside a given
 * folder, creating that folder, and returns the full path. Writing different content replaces the
 * file without leaving other files in the folder. A folder whose parents are missing, or an empty
 * page, gives an empty path. Each test works in its own fresh temporary folder and removes it
 * afterwards.
 */
#include "ui/skin_workshop_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skins/skin_store_win32.h"

namespace {

// The process id and the tick count make the name unique between runs. The folder is not created
// here.
std::wstring FreshFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"mewlark-workshop-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(GetTickCount64());
}

std::string Contents(const std::wstring& path) {
    std::string bytes;
    std::string error;
    // Reads at most 1 << 20 bytes, ignoring the error text.
    ReadWholeFile(path, 1 << 20, "", bytes, error);
    return bytes;
}

// Lists the names in a folder, without "." and "..", and gives an empty list when the folder can't
// be searched.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

TEST(SkinWorkshopPage, IsWrittenIntoItsFolderOnFirstUseAndReplacedWhenItChanged) {
    const std::wstring folder = FreshFolder();
    const std::wstring path = WriteSkinWorkshopPage(folder, "<html>one</html>");
    EXPECT_EQ(path, folder + L"\\skin-workshop.html");
    EXPECT_EQ(Contents(path), "<html>one</html>");

    EXPECT_EQ(WriteSkinWorkshopPage(folder, "<html>one</html>"), path) << "already there";
    EXPECT_EQ(WriteSkinWorkshopPage(folder, "<html>two, longer</html>"), path);
    EXPECT_EQ(Contents(path), "<html>two, longer</html>");
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"skin-workshop.html"})
        << "no temporary file is left behind";

    DeleteFileW(path.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST(SkinWorkshopPage, AFolderThatCannotBeMadeOrAnEmptyPageGivesNoPath) {
    const std::wstring folder = FreshFolder();
    // Three missing levels of parent folders give an empty path.
    EXPECT_EQ(WriteSkinWorkshopPage(folder + L"\\no\\such\\parent", "<html></html>"), L"");
    EXPECT_EQ(WriteSkinWorkshopPage(folder, ""), L"");
    EXPECT_EQ(SkinWorkshopPage(nullptr), "") << "a test program carries no page";
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
