/*
 * Tests ContextMenuEntries, which turns a ContextMenuState into a flat list of MenuEntry items,
 * with the submenu bracketed by SubmenuStart and SubmenuEnd entries. Helpers reduce that list to
 * the top-level captions, to the entries inside the submenu, or to one entry found by its caption.
 * BaseState fills in the counters and version that the expected captions quote. The tests cover
 * order and wording in English and Chinese, greyed status lines, the command each item carries,
 * items that change with state, the update and elevated-restart items, and the skin submenu's
 * length, order, checks and UTF-8 names.
 */
#include "ui/context_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const std::u16string& text) {
    std::string out;
    // Captions hold emoji and Chinese, so in failure messages every non-ASCII UTF-16 unit shows as
    // '?', and a surrogate pair shows as two.
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The captions of the top level, with the submenu as one line "[caption]".
std::vector<std::u16string> TopLevel(const std::vector<MenuEntry>& entries) {
    std::vector<std::u16string> lines;
    // depth counts open submenus. An end lowers it before the check and a start raises it after
    // the check, so both brackets of a top-level submenu are seen at depth 0. Only the start is
    // emitted: Start, A, End gives just "[caption]", because A is at depth 1.
    int depth = 0;
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntryKind::SubmenuEnd) --depth;
        if (depth == 0 && e.kind != MenuEntryKind::SubmenuEnd) {
            if (e.kind == MenuEntryKind::Separator) {
                lines.push_back(u"-");
            } else if (e.kind == MenuEntryKind::SubmenuStart) {
                lines.push_back(u"[" + e.caption + u"]");
            } else {
                lines.push_back(e.caption);
            }
        }
        if (e.kind == MenuEntryKind::SubmenuStart) ++depth;
    }
    return lines;
}

// The entries between the submenu's start and end.
std::vector<MenuEntry> Submenu(const std::vector<MenuEntry>& entries) {
    std::vector<MenuEntry> inside;
    // The same ordering as in TopLevel: the flag is cleared before the push and set after it, so
    // neither bracket is copied; with no submenu the result is empty.
    bool in = false;
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntryKind::SubmenuEnd) in = false;
        if (in) inside.push_back(e);
        if (e.kind == MenuEntryKind::SubmenuStart) in = true;
    }
    return inside;
}

const MenuEntry* Find(const std::vector<MenuEntry>& entries, const std::u16string& caption) {
    // The pointer goes into entries, so the vector must outlive it; that is why the tests keep the
    // entries in a named local rather than a temporary.
    for (const MenuEntry& e : entries)
        if (e.caption == caption) return &e;
    return nullptr;
}

// These values appear verbatim in expected captions such as "Today 1234  ·  KPM 60  ·  Pets 7" and
// "(v1.4.3)", so changing one means changing those strings.
ContextMenuState BaseState() {
    ContextMenuState s;
    s.rawInputActive = true;
    s.keyPresses = 1234;
    s.keysPerMinute = 60;
    s.pets = 7;
    s.versionText = "1.4.3";
    return s;
}

TEST(ContextMenu, ListsEveryItemInOrderInBothLanguages) {
    ContextMenuState s = BaseState();
    s.english = true;
    const std::vector<std::u16string> english = {
        u"● Hardware Input Active (Raw Input)",
        u"Today 1234  ·  KPM 60  ·  Pets 7",
        u"-",
        u"Hide Pet",
        u"Resize & Direction (Double-Click Cat)",
        u"[Cat Skin 🐱]",
        u"🎨 Skin Workshop (Create Skins)...",
        u"⚙️ Settings...",
        u"-",
        u"Check for Updates (v1.4.3)",
        u"-",
        u"Quit Mewlark",
    };
    // Separators appear as "-" and the submenu as its bracketed caption, so this pins the order of
    // every top-level entry.
    EXPECT_EQ(TopLevel(ContextMenuEntries(s)), english);

    s.english = false;
    const std::vector<std::u16string> chinese = {
        u"● 硬件级全状态监听中 (Raw Input)",
        u"今日击键 1234  ·  KPM 60  ·  摸猫 7 次",
        u"-",
        u"隐藏桌宠",
        u"调整大小与方向 (双击小猫)",
        u"[猫咪皮肤 🐱]",
        u"🎨 皮肤工坊（制作皮肤）…",
        u"⚙️ 设置…",
        u"-",
        u"检查更新 (当前 v1.4.3)",
        u"-",
        u"退出 Mewlark",
    };
    EXPECT_EQ(TopLevel(ContextMenuEntries(s)), chinese);

    // The submenu's separator has an empty caption, which is why it appears as u"" between the six
    // coats and the last two items.
    const std::vector<std::u16string> coatsChinese = {u"经典小黑猫 (原版)",
                                                      u"挖煤暹罗猫",
                                                      u"美短（银虎斑加白）",
                                                      u"橘白猫",
                                                      u"呆猫",
                                                      u"狸花猫",
                                                      u"",  // separator
                                                      u"导入皮肤 / 换装间…",
                                                      u"打开皮肤工坊…"};
    std::vector<std::u16string> seen;
    for (const MenuEntry& e : Submenu(ContextMenuEntries(s))) seen.push_back(e.caption);
    EXPECT_EQ(seen, coatsChinese);
}

TEST(ContextMenu, StatusLinesAreGreyedAndCommandsCarryTheirAction) {
    ContextMenuState s = BaseState();
    s.english = true;
    const std::vector<MenuEntry> entries = ContextMenuEntries(s);
    struct Row {
        std::u16string caption;
        bool greyed;
        MenuCommand command;
    };
    // Empty braces give the default MenuCommand, which status lines carry. Coat commands add an
    // index, e.g. WearCoat 5 for the last of the six coats.
    const Row rows[] = {
        {u"● Hardware Input Active (Raw Input)", true, {}},
        {u"Today 1234  ·  KPM 60  ·  Pets 7", true, {}},
        {u"Hide Pet", false, {MenuAction::TogglePetShown}},
        {u"Resize & Direction (Double-Click Cat)", false, {MenuAction::ToggleEditMode}},
        {u"🎨 Skin Workshop (Create Skins)...", false, {MenuAction::OpenSkinWorkshop}},
        {u"⚙️ Settings...", false, {MenuAction::OpenSettings}},
        {u"Check for Updates (v1.4.3)", false, {MenuAction::CheckForUpdates}},
        {u"Quit Mewlark", false, {MenuAction::Quit}},
        {u"Classic Black Cat", false, {MenuAction::WearCoat, 0}},
        {u"Tabby Cat", false, {MenuAction::WearCoat, 5}},
        {u"Import Skin / Wardrobe...", false, {MenuAction::OpenDressingRoom}},
        {u"Open Skin Workshop...", false, {MenuAction::OpenSkinWorkshop}},
    };
    for (const Row& row : rows) {
        const MenuEntry* e = Find(entries, row.caption);
        // ASSERT stops the test at the first missing caption, because the next lines would
        // dereference null.
        ASSERT_NE(e, nullptr) << Narrow(row.caption);
        EXPECT_EQ(e->greyed, row.greyed) << Narrow(row.caption);
        EXPECT_EQ(e->command, row.command) << Narrow(row.caption);
    }
}

TEST(ContextMenu, ItemsFollowTheState) {
    ContextMenuState s = BaseState();
    s.english = true;
    s.rawInputActive = false;
    s.petShown = false;
    s.editMode = true;
    const std::vector<MenuEntry> entries = ContextMenuEntries(s);
    // With raw input off, the pet hidden and editing on, the status line, the pet toggle and the
    // edit item all change caption; the edit item is also checked but keeps ToggleEditMode.
    EXPECT_NE(Find(entries, u"⚠ Raw Input Inactive"), nullptr);
    EXPECT_NE(Find(entries, u"Show Pet"), nullptr);
    EXPECT_EQ(Find(entries, u"Hide Pet"), nullptr);
    const MenuEntry* edit = Find(entries, u"✓ Finish Resize & Direction");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->checked);
    EXPECT_EQ(edit->command, MenuCommand{MenuAction::ToggleEditMode});
}

TEST(ContextMenu, TheUpdateItemShowsWhatIsKnownAboutANewerVersion) {
    struct Case {
        std::u16string tag;
        bool downloading;
        bool english;
        std::u16string caption;
        bool greyed;
        MenuAction action;
    };
    // An empty tag means no newer version is known, so the item checks for updates. A tag offers
    // the download, and while downloading the item is greyed and carries MenuAction::None.
    const Case cases[] = {
        {u"", false, true, u"Check for Updates (v1.4.3)", false, MenuAction::CheckForUpdates},
        {u"", false, false, u"检查更新 (当前 v1.4.3)", false, MenuAction::CheckForUpdates},
        {u"v1.5.0", false, true, u"🆕 Update Available v1.5.0", false, MenuAction::DownloadUpdate},
        {u"v1.5.0", false, false, u"🆕 发现新版本 v1.5.0", false, MenuAction::DownloadUpdate},
        {u"v1.5.0", true, true, u"⏳ Downloading update v1.5.0...", true, MenuAction::None},
        {u"v1.5.0", true, false, u"⏳ 正在下载更新 v1.5.0...", true, MenuAction::None},
    };
    for (const Case& c : cases) {
        ContextMenuState s = BaseState();
        s.english = c.english;
        s.updateVersionTag = c.tag;
        s.updateDownloading = c.downloading;
        const std::vector<MenuEntry> entries = ContextMenuEntries(s);
        const MenuEntry* e = Find(entries, c.caption);
        ASSERT_NE(e, nullptr) << Narrow(c.caption);
        EXPECT_EQ(e->greyed, c.greyed) << Narrow(c.caption);
        EXPECT_EQ(e->command.action, c.action) << Narrow(c.caption);
    }
}

TEST(ContextMenu, TheAdminItemComesForTenMinutesAndNeverWhenElevated) {
    struct Case {
        const char* what;
        bool elevated;
        double seenAt, now;
        bool offered;
    };
    // The item is offered only when not elevated and fewer than 600 s have passed: 699 - 100 = 599
    // offers it, 700 - 100 = 600 does not. A seenAt of 0 gives false even 50 s later, so zero
    // counts as never seen.
    const Case cases[] = {
        {"just seen", false, 100.0, 100.0, true},       {"599 s ago", false, 100.0, 699.0, true},
        {"600 s ago", false, 100.0, 700.0, false},      {"never seen", false, 0.0, 50.0, false},
        {"elevated itself", true, 100.0, 101.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OfferElevatedRestart(c.elevated, c.seenAt, c.now), c.offered) << c.what;
    }

    ContextMenuState s = BaseState();
    s.english = true;
    s.offerElevatedRestart = true;
    const std::vector<std::u16string> lines = TopLevel(ContextMenuEntries(s));
    // The admin item is expected at index 1, right after the input status line, so the list is
    // first checked to be long enough to read it.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], u"⚠ Admin app blocked keys — Restart as Administrator")
        << "between the input status and the counters";
    const std::vector<MenuEntry> entries = ContextMenuEntries(s);
    const MenuEntry* admin = Find(entries, u"⚠ Admin app blocked keys — Restart as Administrator");
    ASSERT_NE(admin, nullptr);
    EXPECT_FALSE(admin->greyed);
    EXPECT_EQ(admin->command, MenuCommand{MenuAction::RestartElevated});
}

// Names and ids of a library with n skins, ids "id0".., names sorted as the library keeps them.
struct Library {
    std::vector<std::string> ids, names;
    explicit Library(int n) {
        for (int i = 0; i < n; ++i) {
            ids.push_back("id" + std::to_string(i));
            char name[16];
            // The zero padding makes text order match index order: i = 7 gives "Skin 0007", which
            // sorts before "Skin 0010", as a sorted library would keep them.
            std::snprintf(name, sizeof name, "Skin %04d", i);
            names.push_back(name);
        }
    }
    std::vector<MenuSkin> Skins() const {
        std::vector<MenuSkin> skins;
        for (std::size_t i = 0; i < ids.size(); ++i) skins.push_back({ids[i], names[i]});
        return skins;
    }
};

std::vector<bool> CoatChecks(const std::vector<MenuEntry>& submenu) {
    std::vector<bool> checks;
    // The first kBuiltinCoatCount submenu entries are the built-in coats, so their checked flags
    // are read in coat order; the submenu must be at least that long.
    for (int i = 0; i < kBuiltinCoatCount; ++i) checks.push_back(submenu[i].checked);
    return checks;
}

TEST(ContextMenu, TheSkinSubmenuListsAtMostNineHundredSkinsInLibraryOrder) {
    const Library library(1000);
    ContextMenuState s = BaseState();
    s.catSkins = library.Skins();
    const std::vector<MenuEntry> submenu = Submenu(ContextMenuEntries(s));
    // Six coats, a separator, 900 skins, a separator and the two last items.
    ASSERT_EQ(submenu.size(), 6u + 1u + 900u + 1u + 2u);
    // Coats take indices 0 to 5, the separator 6, and skins start at 7. Skin 899 therefore sits at
    // 7 + 899 = 906 and the closing separator at 907; skins 900 to 999 are left out.
    EXPECT_EQ(submenu[6].kind, MenuEntryKind::Separator);
    EXPECT_EQ(submenu[7].caption, u"Skin 0000");
    EXPECT_EQ(submenu[7].command, (MenuCommand{MenuAction::WearSkin, 0}));
    EXPECT_EQ(submenu[906].caption, u"Skin 0899");
    EXPECT_EQ(submenu[906].command, (MenuCommand{MenuAction::WearSkin, 899}));
    EXPECT_EQ(submenu[907].kind, MenuEntryKind::Separator);
}

TEST(ContextMenu, AnEmptyLibraryGivesOneSeparatorBeforeTheLastTwoItems) {
    const std::vector<MenuEntry> submenu = Submenu(ContextMenuEntries(BaseState()));
    // Six coats, one separator and the last two items make 9, so no second separator is added for
    // an empty skin list.
    ASSERT_EQ(submenu.size(), 9u);
    int separators = 0;
    for (const MenuEntry& e : submenu) separators += e.kind == MenuEntryKind::Separator;
    EXPECT_EQ(separators, 1);
    EXPECT_EQ(submenu[6].kind, MenuEntryKind::Separator);
}

TEST(ContextMenu, TheWornCoatOrSkinIsChecked) {
    const Library library(3);
    struct Case {
        const char* what;
        std::int32_t coat;
        std::string customSkin;
        std::vector<bool> coats;
        int checkedSkin;  // -1: none
    };
    // A worn skin that exists checks only its own row and no coat, even with coatTheme 2; an id
    // missing from the library falls back to checking coat 3. Skin rows start at submenu index 7.
    const Case cases[] = {
        {"built-in coat 0", 0, "", {true, false, false, false, false, false}, -1},
        {"built-in coat 4", 4, "", {false, false, false, false, true, false}, -1},
        {"imported skin worn", 2, "id1", {false, false, false, false, false, false}, 1},
        {"worn skin deleted", 3, "gone", {false, false, false, true, false, false}, -1},
    };
    for (const Case& c : cases) {
        ContextMenuState s = BaseState();
        s.catSkins = library.Skins();
        s.coatTheme = c.coat;
        s.customSkin = c.customSkin;
        const std::vector<MenuEntry> submenu = Submenu(ContextMenuEntries(s));
        EXPECT_EQ(CoatChecks(submenu), c.coats) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(submenu[7 + i].checked, i == c.checkedSkin) << c.what << " skin " << i;
    }
}

TEST(ContextMenu, SkinNamesAreShownFromUtf8) {
    ContextMenuState s = BaseState();
    const std::string name = "小橘 🍊";
    s.catSkins = {{"abc", name}};
    const std::vector<MenuEntry> submenu = Submenu(ContextMenuEntries(s));
    // The name's UTF-8 bytes come out as UTF-16, with the emoji as a surrogate pair.
    EXPECT_EQ(submenu[7].caption, u"小橘 🍊");
}

TEST(ContextMenu, EachCoatBringsItsEyeColour) {
    // Pins kCoatEyeThemes, the eye theme paired with each built-in coat index, for all six coats.
    const std::int32_t eyes[kBuiltinCoatCount] = {0, 1, 5, 2, 4, 6};
    for (int coat = 0; coat < kBuiltinCoatCount; ++coat)
        EXPECT_EQ(kCoatEyeThemes[coat], eyes[coat]) << coat;
}

}  // namespace
