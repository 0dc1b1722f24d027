/*
 * Runs the Windows skin store against temporary folders. ReadWholeFile and WriteFileAtomically are
 * checked on their own first. Then StoreSkinFile is tested: it reads and validates a file, names
 * the copy after SkinIdOf its bytes and writes it atomically. Last come the folder readers that
 * list stored skins. StoreSkinFile takes a callback that ensures the target folder exists, so a
 * test can make that step fail. Each failure case checks both the returned message and that the
 * store folder is left unchanged.
 */
#include "skins/skin_store_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skins/cat_skin_reader.h"
#include "skins/skin_id.h"
#include "skin_test_util.h"
#include "temp_files_win32.h"

namespace {

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    std::string error;
    // Allows up to 1 << 22 = 4,194,304 bytes; the success flag and error text are ignored.
    ReadWholeFile(path, 1 << 22, "too big", bytes, error);
    return bytes;
}

// Passed as the folder-ensuring callback; it always reports success.
const auto kFolderExists = [] { return true; };

}  // namespace

TEST(ReadWholeFileTest, MessagesOfEachStep) {
    TempFolder folder;
    WriteBytes(folder / L"ten.bin", "0123456789");
    WriteBytes(folder / L"empty.bin", "");
    std::string bytes;
    std::string error;
    // The limit is inclusive: ten bytes read with a limit of 10 but fail with 9, giving the
    // caller's message.
    EXPECT_TRUE(ReadWholeFile(folder / L"ten.bin", 10, "big", bytes, error));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_FALSE(ReadWholeFile(folder / L"ten.bin", 9, "big", bytes, error));
    EXPECT_EQ(error, "big");
    // An empty file reads successfully as no bytes.
    EXPECT_TRUE(ReadWholeFile(folder / L"empty.bin", 9, "big", bytes, error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadWholeFile(folder / L"missing.bin", 9, "big", bytes, error));
    // A missing file gives the fixed open-failure message instead of the caller's size message.
    EXPECT_EQ(error, "无法打开这个文件");
    EXPECT_FALSE(ReadWholeFile(folder.path(), 9, "big", bytes, error));  // a folder
    EXPECT_FALSE(error.empty());
}

TEST(WriteFileAtomicallyTest, ReplacesTargetAndLeavesNoTemporary) {
    TempFolder folder;
    const std::wstring target = folder / L"a.mewlark";
    WriteBytes(target, "old");
    // A temporary left by a crash keeps its bytes: a new name is used instead.
    const std::wstring stale = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-0.tmp";
    WriteBytes(stale, "stale");
    EXPECT_EQ(WriteFileAtomically(target, "new bytes"), AtomicWrite::Written);
    EXPECT_EQ(ReadBytes(target), "new bytes");
    EXPECT_EQ(ReadBytes(stale), "stale");
    // Only the target and the stale file remain, so the new temporary was moved onto the target.
    EXPECT_EQ(folder.Files().size(), 2u);
}

TEST(WriteFileAtomicallyTest, FailuresLeaveTargetAndNoTemporary) {
    TempFolder folder;
    // No folder to create the temporary in.
    EXPECT_EQ(WriteFileAtomically(folder / L"missing\\a.mewlark", "x"), AtomicWrite::CreateFailed);
    // The move cannot replace a folder: the temporary goes, the folder stays.
    const std::wstring blocked = folder / L"b.mewlark";
    CreateDirectoryW(blocked.c_str(), nullptr);
    // The target is a folder, so the final move fails and gives SaveFailed.
    EXPECT_EQ(WriteFileAtomically(blocked, "x"), AtomicWrite::SaveFailed);
    // Only the blocking folder remains; the temporary was removed.
    EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"b.mewlark"});
}

TEST(StoreSkinFileTest, StoresUnderIdOnceAndRefusesADifferentFileWithTheSameName) {
    TempFolder source;
    TempFolder store;
    const std::string bytes = ReadTestFile("minimal.mewlark");
    const std::string id = SkinIdOf(bytes);
    WriteBytes(source / L"My Skin.mewlark", bytes);
    std::string gotId;
    std::string error;
    // Storing the same file twice gives the same id and still leaves one file named after it.
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(StoreSkinFile(SkinKind::Cat, source / L"My Skin.mewlark", store.path(),
                                  kFolderExists, gotId, error))
            << error;
        EXPECT_EQ(gotId, id);
        EXPECT_EQ(store.Files(), std::vector<std::wstring>{WideAscii(id) + L".mewlark"});
    }
    // Different bytes already stored under this id (a hash collision) stay as they are.
    const std::wstring target = store / (WideAscii(id) + L".mewlark");
    const std::string other = ReadTestFile("full.mewlark");
    WriteBytes(target, other);
    // Same id with different stored bytes: the store is refused with kSameIdDifferentMessage, and
    // the stored file keeps its bytes.
    EXPECT_FALSE(StoreSkinFile(SkinKind::Cat, source / L"My Skin.mewlark", store.path(),
                               kFolderExists, gotId, error));
    EXPECT_EQ(error, kSameIdDifferentMessage);
    EXPECT_EQ(ReadBytes(target), other);
    EXPECT_EQ(store.Files().size(), 1u);
}

TEST(StoreSkinFileTest, FailuresChangeNothingAndGiveTheStepsMessage) {
    TempFolder source;
    TempFolder store;
    WriteBytes(source / L"bad.mewlark", ReadTestFile("bad_palette.mewlark"));
    WriteBytes(source / L"ok.mewlark", ReadTestFile("minimal.mewlark"));
    std::string id;
    std::string error;
    std::string readerError;
    CatSkin unused;
    // The reader's own message for the bad palette is what StoreSkinFile must pass back.
    ReadCatSkin(ReadTestFile("bad_palette.mewlark"), unused, readerError);
    EXPECT_FALSE(StoreSkinFile(SkinKind::Cat, source / L"bad.mewlark", store.path(), kFolderExists,
                               id, error));
    EXPECT_EQ(error, readerError);
    // The ensure callback reporting failure gives the folder-creation message.
    EXPECT_FALSE(StoreSkinFile(
        SkinKind::Cat, source / L"ok.mewlark", store.path(), [] { return false; }, id, error));
    EXPECT_EQ(error, "无法创建皮肤文件夹 %APPDATA%\\Mewlark\\skins");
    // A store folder that does not exist gives the write message.
    EXPECT_FALSE(StoreSkinFile(SkinKind::Cat, source / L"ok.mewlark", store / L"gone",
                               kFolderExists, id, error));
    EXPECT_EQ(error, "无法写入皮肤文件夹 %APPDATA%\\Mewlark\\skins");
    // None of the three failures left anything in the store.
    EXPECT_TRUE(store.Files().empty());
}

TEST(StoreSkinFileTest, KeyboardJsonStoredAsMewlkb) {
    TempFolder source;
    TempFolder store;
    const std::string bytes = ReadTestFile("keyboard_skin.json");
    // The upper-case .JSON extension is still recognised, and the copy is stored with the .mewlkb
    // extension.
    WriteBytes(source / L"Keys.JSON", bytes);
    EXPECT_TRUE(IsKeyboardSkinFile(source / L"Keys.JSON"));
    std::string id;
    std::string error;
    ASSERT_TRUE(StoreSkinFile(SkinKind::Keyboard, source / L"Keys.JSON", store.path(),
                              kFolderExists, id, error))
        << error;
    EXPECT_EQ(store.Files(), std::vector<std::wstring>{WideAscii(SkinIdOf(bytes)) + L".mewlkb"});
}

TEST(SkinFolderReadTest, ListsValidFilesOfAnyBaseNameSortedOnceEach) {
    TempFolder cats;
    WriteBytes(cats / L"renamed by hand.mewlark", ReadTestFile("minimal.mewlark"));
    WriteBytes(cats / L"b.mewlark", ReadTestFile("full.mewlark"));
    WriteBytes(cats / L"broken.mewlark", ReadTestFile("bad_json.mewlark"));
    WriteBytes(cats / L"other.json", ReadTestFile("cat_skin.json"));
    CreateDirectoryW((cats / L"folder.mewlark").c_str(), nullptr);
    // The broken file, the .json file and the folder named like a skin are all skipped, whatever
    // their base names.
    const std::vector<CatSkin> catSkins = ReadCatSkinFolder(cats.path());
    ASSERT_EQ(catSkins.size(), 2u);
    // Results are sorted by skin name, not by file name.
    EXPECT_EQ(catSkins[0].name, "Minimal");
    EXPECT_EQ(catSkins[1].name, "Tabby Full");
    EXPECT_EQ(catSkins[0].id, SkinIdOf(ReadTestFile("minimal.mewlark")));

    TempFolder keys;
    const std::string mint = ReadTestFile("keyboard.mewlkb");
    WriteBytes(keys / L"mint.mewlkb", mint);
    // The same bytes under two names appear only once.
    WriteBytes(keys / L"mint copy.json", mint);
    WriteBytes(keys / L"dark.json", ReadTestFile("keyboard_skin.json"));
    const std::vector<KeyboardSkin> keySkins = ReadKeyboardSkinFolder(keys.path());
    ASSERT_EQ(keySkins.size(), 2u);
    EXPECT_EQ(keySkins[0].name, "Json Keys");
    EXPECT_EQ(keySkins[1].name, "Mint Keys");

    // A missing folder gives an empty list rather than a failure.
    EXPECT_TRUE(ReadCatSkinFolder(cats / L"missing").empty());
}
