#pragma once

// What the import flows tell the user, composed apart from Windows so the texts can be checked.

#include <string>
#include <string_view>

#include "skins/skin_import.h"

struct ImportFlowTexts {
    std::wstring_view fallbackName;   // when the stored skin is not in the library
    std::wstring_view successPrefix;  // "✓ 已换上「"
    std::wstring_view balloonTitle;
    std::wstring_view failurePrefix;  // of the dressing room's status
    std::wstring_view boxTitle;
    std::wstring_view boxTitleEnglish;
};

const ImportFlowTexts& ImportTextsFor(SkinKind kind);

// The part of path after its last "\" or "/".
std::wstring FileNameOfPath(std::wstring_view path);

// name is null when the imported skin was not found in the library.
std::wstring ImportSuccessText(SkinKind kind, const std::wstring* name, std::wstring_view author);
std::wstring ImportFailureStatus(SkinKind kind, std::wstring_view fileName,
                                 std::wstring_view error);
std::wstring ImportFailureBoxText(std::wstring_view fileName, std::wstring_view error);
std::wstring_view ImportFailureBoxTitle(SkinKind kind, bool english);
