/*
 * Checks the texts shown after a skin import: the file name taken from a path, the success line
 * with an optional author and a fallback name, and the failure status, box text and box title for
 * cat and keyboard skins.
 */
#include "app/skin_import_messages.h"

#include <gtest/gtest.h>

TEST(SkinImportMessagesTest, FileNameAfterEitherSeparator) {
    EXPECT_EQ(FileNameOfPath(L"C:\\a\\b/c.mewlark"), L"c.mewlark");
    EXPECT_EQ(FileNameOfPath(L"C:/x/y\\Keys.json"), L"Keys.json");
    EXPECT_EQ(FileNameOfPath(L"plain.mewlark"), L"plain.mewlark");
    // A path ending in a separator has an empty file name.
    EXPECT_EQ(FileNameOfPath(L"C:\\dir\\"), L"");
}

TEST(SkinImportMessagesTest, SuccessNamesTheSkinAndItsAuthor) {
    const std::wstring name = L"橘猫";
    struct Case {
        SkinKind kind;
        // Null stands for a skin not found in the library, which gives the fallback name and drops
        // the author.
        const std::wstring* name;
        std::wstring_view author;
        std::wstring expected;
    } cases[] = {
        {SkinKind::Cat, &name, L"小明", L"✓ 已换上「橘猫」（作者：小明）"},
        {SkinKind::Cat, &name, L"", L"✓ 已换上「橘猫」"},
        // Not found in the library: the fallback name and no author.
        {SkinKind::Cat, nullptr, L"小明", L"✓ 已换上「新皮肤」"},
        {SkinKind::Keyboard, &name, L"kb", L"✓ 已换上键盘皮肤「橘猫」（作者：kb）"},
        {SkinKind::Keyboard, nullptr, L"", L"✓ 已换上键盘皮肤「新键盘」"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImportSuccessText(c.kind, c.name, c.author), c.expected);
    }
}

TEST(SkinImportMessagesTest, FailureTexts) {
    EXPECT_EQ(ImportFailureStatus(SkinKind::Cat, L"a.mewlark", L"无法打开这个文件"),
              L"没能导入「a.mewlark」：无法打开这个文件");
    EXPECT_EQ(ImportFailureStatus(SkinKind::Keyboard, L"k.json", L"x"),
              L"没能导入键盘皮肤「k.json」：x");
    EXPECT_EQ(ImportFailureBoxText(L"a.mewlark", L"x"), L"「a.mewlark」：x");
    EXPECT_EQ(ImportFailureBoxTitle(SkinKind::Cat, true), L"无法导入这个皮肤");
    // With true the keyboard title comes out in English, while the cat title stays Chinese.
    EXPECT_EQ(ImportFailureBoxTitle(SkinKind::Keyboard, true), L"Failed to Import Keyboard Skin");
    EXPECT_EQ(ImportFailureBoxTitle(SkinKind::Keyboard, false), L"无法导入这个键盘皮肤");
}
