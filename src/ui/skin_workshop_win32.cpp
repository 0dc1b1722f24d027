#include "ui/skin_workshop_win32.h"

#include <shellapi.h>

#include "skins/skin_store_win32.h"

namespace {

// Larger than the page will ever be; a bigger file there is simply replaced.
constexpr std::size_t kPageReadLimit = 4 * 1024 * 1024;

bool FileHolds(const std::wstring& path, std::string_view page) {
    std::string bytes;
    std::string error;
    return ReadWholeFile(path, kPageReadLimit, "", bytes, error) && bytes == page;
}

}  // namespace

std::string_view SkinWorkshopPage(HMODULE module) {
    HRSRC found = FindResourceW(module, kSkinWorkshopResource, RT_RCDATA);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return {};
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found));
}

std::wstring WriteSkinWorkshopPage(const std::wstring& folder, std::string_view page) {
    if (page.empty()) return {};
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    const std::wstring path = folder + L"\\" + kSkinWorkshopFileName;
    // A newer program brings a newer page; an unchanged one is left as it is.
    if (FileHolds(path, page)) return path;
    if (WriteFileAtomically(path, page) != AtomicWrite::Written) return {};
    return path;
}

bool OpenSkinWorkshop(const std::wstring& folder) {
    const std::wstring path = WriteSkinWorkshopPage(folder, SkinWorkshopPage(nullptr));
    if (path.empty()) return false;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;  // what ShellExecute returns on success
}
