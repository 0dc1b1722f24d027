// The import flows run in this process with the dressing room open, so every outcome goes to
// the import status (no balloon, no message box) and can be read back.
#include "app/skin_import_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/skins_in_use_win32.h"
#include "skins/skin_folders_win32.h"
#include "skins/skin_id.h"
#include "../skins/temp_files_win32.h"

namespace {

constexpr wchar_t kKeyPath[] = L"Software\\Mewlark";

class SkinImportFlowTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        sources_ = std::wstring(temp) + L"mewlark_flow_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(sources_.c_str(), nullptr);
    }
    void TearDown() override {
        for (const std::wstring& path : written_) DeleteFileW(path.c_str());
        RemoveDirectoryW(sources_.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);  // the flows saved the settings
    }

    std::wstring Source(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = sources_ + L"\\" + name;
        WriteBytes(path, bytes);
        written_.push_back(path);
        return path;
    }
    // The stored copy goes when the test ends.
    void Stored(const std::wstring& path) { written_.push_back(path); }

    std::wstring sources_;
    std::vector<std::wstring> written_;
};

}  // namespace

TEST_F(SkinImportFlowTest, OutcomesGoToTheStatusAndASuccessIsWorn) {
    PetApp app;
    ImportCatSkinFile(app, sources_ + L"\\gone.mewlark", true);
    EXPECT_EQ(app.importStatus.text, L"没能导入「gone.mewlark」：无法打开这个文件");
    EXPECT_EQ(app.importStatus.kind, ImportStatusKind::Failure);

    const std::string cat =
        R"({"formatVersion":1,"name":"流程","author":"me","palette":{"body":"#123456"}})";
    const std::string id = SkinIdOf(cat);
    Stored(CatSkinFolder() + L"\\" + WideAscii(id) + L".mewlark");
    ImportCatSkinFile(app, Source(L"flow.mewlark", cat), true);
    EXPECT_EQ(app.importStatus.text, L"✓ 已换上「流程」（作者：me）");
    EXPECT_EQ(app.importStatus.kind, ImportStatusKind::Success);
    EXPECT_EQ(app.settings.CustomSkin, id);
    EXPECT_EQ(CurrentCatSkin(app).id, id);

    // The worn file removed by hand: after a reload the built-in coat, the setting kept.
    DeleteFileW((CatSkinFolder() + L"\\" + WideAscii(id) + L".mewlark").c_str());
    LoadCatLibrary(app);
    EXPECT_TRUE(CurrentCatSkin(app).isBuiltin);
    EXPECT_EQ(app.settings.CustomSkin, id);
}

TEST_F(SkinImportFlowTest, ADropRoutesEachFileAndTheStatusShowsTheLast) {
    PetApp app;
    const std::string keys = R"({"name":"Drop Keys","colors":{"key":"#A0B0C0"}})";
    const std::string cat = R"({"formatVersion":1,"name":"Drop Cat","palette":{"body":"#654321"}})";
    Stored(KeyboardSkinFolder() + L"\\" + WideAscii(SkinIdOf(keys)) + L".mewlkb");
    Stored(CatSkinFolder() + L"\\" + WideAscii(SkinIdOf(cat)) + L".mewlark");
    // A ".json" that is not a keyboard skin, in the dressing room's dialog, would be read as a
    // cat skin; dropped, it is ignored like the text file.
    const HDROP drop =
        MakeDrop({Source(L"a.txt", "text"), Source(L"Keys.JSON", keys),
                  Source(L"plain.json", R"({"name":"x"})"), Source(L"cat.MEWLARK", cat)});
    DropFiles(app, drop, true);
    EXPECT_EQ(GlobalFlags(drop), static_cast<UINT>(GMEM_INVALID_HANDLE)) << "drop not released";
    EXPECT_EQ(app.settings.CustomKeyboard, SkinIdOf(keys));
    EXPECT_EQ(CurrentKeyboardSkin(app).name, "Drop Keys");
    EXPECT_EQ(app.settings.CustomSkin, SkinIdOf(cat));
    EXPECT_EQ(app.importStatus.text, L"✓ 已换上「Drop Cat」");
}
