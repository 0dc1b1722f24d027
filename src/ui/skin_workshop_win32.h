#pragma once

// The skin workshop page: a guide for skin authors kept inside the program, written to the
// application-data folder and opened in the default browser, so it works offline.

#include <windows.h>

#include <string>
#include <string_view>

inline constexpr wchar_t kSkinWorkshopResource[] = L"SKIN_WORKSHOP";
inline constexpr wchar_t kSkinWorkshopFileName[] = L"skin-workshop.html";

// The page kept in module's resources; empty when the module has none.
std::string_view SkinWorkshopPage(HMODULE module);

// Puts page at folder\skin-workshop.html (creating the folder), written atomically and only
// when the file does not already hold it; the file's path, or empty on failure.
std::wstring WriteSkinWorkshopPage(const std::wstring& folder, std::string_view page);

// Writes the program's own page into folder and opens it with the shell's "open" verb; false
// when either step failed.
bool OpenSkinWorkshop(const std::wstring& folder);
