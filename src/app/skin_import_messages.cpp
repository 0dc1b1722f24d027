/*
 * Picks the texts for a skin kind and builds the success and failure messages the import flows
 * show.
 */
#include "app/skin_import_messages.h"

#include <array>

namespace {

// Entry 0 serves cat skins, entry 1 keyboard skins; each row follows the field order of
// ImportFlowTexts.
constexpr std::array<ImportFlowTexts, 2> kTexts{{
    {L"新皮肤", L"✓ 已换上「", L"Mewlark 换装间", L"没能导入「", L"无法导入这个皮肤",
     L"无法导入这个皮肤"},
    {L"新键盘", L"✓ 已换上键盘皮肤「", L"Mewlark 键盘皮肤", L"没能导入键盘皮肤「",
     L"无法导入这个键盘皮肤", L"Failed to Import Keyboard Skin"},
}};

}  // namespace

const ImportFlowTexts& ImportTextsFor(SkinKind kind) {
    // Any kind other than Cat gets the keyboard texts.
    return kTexts[kind == SkinKind::Cat ? 0 : 1];
}

std::wstring FileNameOfPath(std::wstring_view path) {
    // No separator returns the whole path; a\b/c.json gives c.json, and a trailing separator gives
    // an empty name.
    const std::size_t slash = path.find_last_of(L"\\/");
    return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

std::wstring ImportSuccessText(SkinKind kind, const std::wstring* name, std::wstring_view author) {
    const ImportFlowTexts& texts = ImportTextsFor(kind);
    std::wstring text(texts.successPrefix);
    // A null name uses the kind's fallback name and drops the author; an empty author also adds no
    // author part.
    text += name != nullptr ? std::wstring_view(*name) : texts.fallbackName;
    text += L"」";
    if (name != nullptr && !author.empty()) {
        text += L"（作者：";
        text += author;
        text += L"）";
    }
    return text;
}

std::wstring ImportFailureStatus(SkinKind kind, std::wstring_view fileName,
                                 std::wstring_view error) {
    std::wstring text(ImportTextsFor(kind).failurePrefix);
    text += fileName;
    text += L"」：";
    text += error;
    return text;
}

std::wstring ImportFailureBoxText(std::wstring_view fileName, std::wstring_view error) {
    std::wstring text = L"「";
    text += fileName;
    text += L"」：";
    text += error;
    return text;
}

std::wstring_view ImportFailureBoxTitle(SkinKind kind, bool english) {
    const ImportFlowTexts& texts = ImportTextsFor(kind);
    return english ? texts.boxTitleEnglish : texts.boxTitle;
}
