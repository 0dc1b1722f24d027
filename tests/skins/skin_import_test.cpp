/*
 * Tests the pure decision functions behind skin import, with no files or registry involved. They
 * cover choosing the base folder from the shell path, the APPDATA value and a start folder;
 * deciding whether to write, skip or refuse a store; routing dropped files; and recognising
 * keyboard skins by extension and, for JSON, by content read through a callback.
 */
#include "skins/skin_import.h"

#include <gtest/gtest.h>

#include <string>

#include "skins/skin_folders.h"

TEST(SkinFoldersTest, BaseFolderFallbacks) {
    // A variable of exactly kAppDataVariableLimit characters is rejected, while one a character
    // shorter is accepted.
    const std::wstring longValue(kAppDataVariableLimit, L'x');
    const std::wstring almostLong(kAppDataVariableLimit - 1, L'x');
    struct Case {
        std::wstring shell;
        std::wstring variable;
        std::wstring expected;
    } cases[] = {
        {L"C:\\Users\\a\\AppData\\Roaming", L"D:\\Other",
         L"C:\\Users\\a\\AppData\\Roaming\\Mewlark"},
        {L"", L"D:\\Other", L"D:\\Other\\Mewlark"},
        {L"", almostLong, almostLong + L"\\Mewlark"},
        // An empty or overlong variable falls back to the absolute folder read at start-up.
        {L"", L"", L"C:\\Start\\Mewlark"},
        {L"", longValue, L"C:\\Start\\Mewlark"},
    };
    // A non-empty shell path wins over the variable.
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSkinBaseFolder(c.shell, c.variable, L"C:\\Start"), c.expected);
    }
    EXPECT_EQ(CatSkinFolderIn(L"C:\\B\\Mewlark"), L"C:\\B\\Mewlark\\skins");
    EXPECT_EQ(KeyboardSkinFolderIn(L"C:\\B\\Mewlark"), L"C:\\B\\Mewlark\\keyboards");
}

TEST(SkinImportTest, StoreDecisionComparesBytesOnCollision) {
    const std::string same = "{\"name\":\"a\"}";
    const std::string other = "{\"name\":\"b\"}";
    // The arguments are the stored bytes if any, whether they could be read, and the new bytes. No
    // stored file means Write, equal bytes mean AlreadyStored, and different bytes mean Refuse.
    EXPECT_EQ(DecideStore(nullptr, false, same), StoreDecision::Write);
    EXPECT_EQ(DecideStore(&same, true, same), StoreDecision::AlreadyStored);
    EXPECT_EQ(DecideStore(&other, true, same), StoreDecision::Refuse);
    // A stored copy that cannot be read is never overwritten blindly.
    EXPECT_EQ(DecideStore(&same, false, same), StoreDecision::Refuse);
}

TEST(SkinImportTest, DroppedFilesRouting) {
    // With the first argument true, .json and .mewlkb files route as keyboard skins; with it
    // false, only .mewlark is taken and JSON is ignored.
    EXPECT_EQ(RouteDroppedFile(true, "json"), SkinFileRoute::KeyboardSkin);
    EXPECT_EQ(RouteDroppedFile(true, "mewlkb"), SkinFileRoute::KeyboardSkin);
    EXPECT_EQ(RouteDroppedFile(false, "mewlark"), SkinFileRoute::CatSkin);
    EXPECT_EQ(RouteDroppedFile(false, "json"), SkinFileRoute::Ignore);
    EXPECT_EQ(RouteDroppedFile(false, "txt"), SkinFileRoute::Ignore);
    EXPECT_EQ(RouteDroppedFile(false, ""), SkinFileRoute::Ignore);
}

TEST(SkinImportTest, KeyboardSkinFileByExtensionAndContent) {
    struct Case {
        const char* extension;
        bool readable;
        const char* content;
        bool expected;
        bool reads;
    } cases[] = {
        {"mewlkb", false, "", true, false},  // never read: the extension decides
        {"json", true, R"({"colors":{"key":"#FFFFFF"}})", true, true},
        {"json", true, R"({"colors":{},"colors":5})", false, true},  // the last member counts
        {"json", true, R"({"palette":{}})", false, true},
        {"json", true, "not json", false, true},
        {"json", false, "", false, true},
        {"mewlark", true, R"({"colors":{}})", false, false},
        {"", true, R"({"colors":{}})", false, false},
    };
    for (const Case& c : cases) {
        bool read = false;
        // The callback records whether the bytes were read. Only the json extension triggers a
        // read, and the file counts only when the top-level colors member, taking the last
        // duplicate, is an object.
        const bool result = IsKeyboardSkinFileWith(c.extension, [&](std::string& bytes) {
            read = true;
            bytes = c.content;
            return c.readable;
        });
        EXPECT_EQ(result, c.expected) << c.extension << " " << c.content;
        EXPECT_EQ(read, c.reads) << c.extension;
    }
}
