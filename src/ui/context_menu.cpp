/*
 * Builds the context menu as plain data from a ContextMenuState snapshot, with no window involved.
 * Each caption is picked from a Chinese/English pair by state.english, and counters and versions
 * are spliced in as decimal or copied text. Each clickable entry carries the MenuCommand the app
 * runs when it is chosen. ContextMenuEntries fixes the order: status lines, pet toggles, the cat
 * skin submenu from AppendSkinMenu, workshop and settings, the update entry, then quit, with
 * separators between the groups.
 */
#include "ui/context_menu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/text.h"

namespace {

// Both fields must be non-null literals; an empty literal, as in the English of kCountersEnd,
// gives an empty caption.
struct Caption {
    const char16_t* chinese;
    const char16_t* english;
};

// Copies the chosen null-terminated literal into an owned string, so callers can concatenate
// captions freely.
std::u16string Pick(const Caption& caption, bool english) {
    return english ? caption.english : caption.chinese;
}

constexpr Caption kRawInputActive{u"● 硬件级全状态监听中 (Raw Input)",
                                  u"● Hardware Input Active (Raw Input)"};
constexpr Caption kRawInputInactive{u"⚠ Raw Input 未启动", u"⚠ Raw Input Inactive"};
constexpr Caption kRestartElevated{u"⚠ 检测到管理员窗口拦截键盘，点此管理员重启",
                                   u"⚠ Admin app blocked keys — Restart as Administrator"};
constexpr Caption kHidePet{u"隐藏桌宠", u"Hide Pet"};
constexpr Caption kShowPet{u"显示桌宠", u"Show Pet"};
constexpr Caption kFinishEditMode{u"✓ 完成调整大小与方向", u"✓ Finish Resize & Direction"};
constexpr Caption kEnterEditMode{u"调整大小与方向 (双击小猫)",
                                 u"Resize & Direction (Double-Click Cat)"};
constexpr Caption kCatSkinMenu{u"猫咪皮肤 🐱", u"Cat Skin 🐱"};
constexpr Caption kSkinWorkshop{u"🎨 皮肤工坊（制作皮肤）…", u"🎨 Skin Workshop (Create Skins)..."};
constexpr Caption kSettings{u"⚙️ 设置…", u"⚙️ Settings..."};
constexpr Caption kQuit{u"退出 Mewlark", u"Quit Mewlark"};
constexpr Caption kDressingRoom{u"导入皮肤 / 换装间…", u"Import Skin / Wardrobe..."};
constexpr Caption kOpenWorkshop{u"打开皮肤工坊…", u"Open Skin Workshop..."};

// Indexed by the coat number that WearCoat commands carry and that coatTheme is compared with;
// adding a built-in coat means adding a caption here too.
constexpr Caption kCoatCaptions[kBuiltinCoatCount] = {
    {u"经典小黑猫 (原版)", u"Classic Black Cat"},
    {u"挖煤暹罗猫", u"Siamese Cat"},
    {u"美短（银虎斑加白）", u"Silver Tabby Shorthair"},
    {u"橘白猫", u"Orange & White Cat"},
    {u"呆猫", u"Dazed Cat"},
    {u"狸花猫", u"Tabby Cat"},
};

// Captions made of a text, a value and a text; the values are filled in between.
constexpr Caption kCountersStart{u"今日击键 ", u"Today "};
constexpr Caption kCountersKpm{u"  ·  KPM ", u"  ·  KPM "};
constexpr Caption kCountersPets{u"  ·  摸猫 ", u"  ·  Pets "};
constexpr Caption kCountersEnd{u" 次", u""};
constexpr Caption kCheckUpdatesStart{u"检查更新 (当前 v", u"Check for Updates (v"};
constexpr Caption kCheckUpdatesEnd{u")", u")"};
constexpr Caption kUpdateAvailable{u"🆕 发现新版本 ", u"🆕 Update Available "};
constexpr Caption kDownloadingStart{u"⏳ 正在下载更新 ", u"⏳ Downloading update "};
constexpr Caption kDownloadingEnd{u"...", u"..."};

// to_string yields only ASCII digits and a possible minus sign, so widening each char to char16_t
// gives the same text in UTF-16, e.g. -12 becomes u"-12".
std::u16string Decimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A clickable entry: the kind stays Item and greyed stays false.
MenuEntry Item(std::u16string caption, MenuCommand command, bool checked = false) {
    MenuEntry entry;
    entry.caption = std::move(caption);
    entry.checked = checked;
    entry.command = command;
    return entry;
}

// An information line: its command stays None, so it carries no action.
MenuEntry Greyed(std::u16string caption) {
    MenuEntry entry;
    entry.caption = std::move(caption);
    entry.greyed = true;
    return entry;
}

// Used for separators and submenu bounds; only SubmenuStart needs a caption.
MenuEntry OfKind(MenuEntryKind kind, std::u16string caption = {}) {
    MenuEntry entry;
    entry.kind = kind;
    entry.caption = std::move(caption);
    return entry;
}

// With english set, keyPresses 1200, keysPerMinute 85 and pets 3 give "Today 1200  ·  KPM 85  ·
// Pets 3"; the Chinese form ends in " 次".
std::u16string CountersCaption(const ContextMenuState& s) {
    const bool en = s.english;
    return Pick(kCountersStart, en) + Decimal(s.keyPresses) + Pick(kCountersKpm, en) +
           Decimal(s.keysPerMinute) + Pick(kCountersPets, en) + Decimal(s.pets) +
           Pick(kCountersEnd, en);
}

// A download in progress wins and is greyed; otherwise a known newer tag offers DownloadUpdate;
// otherwise CheckForUpdates shows the current version.
MenuEntry UpdateEntry(const ContextMenuState& s) {
    const bool en = s.english;
    if (s.updateDownloading)
        return Greyed(Pick(kDownloadingStart, en) + s.updateVersionTag + Pick(kDownloadingEnd, en));
    if (!s.updateVersionTag.empty())
        return Item(Pick(kUpdateAvailable, en) + s.updateVersionTag, {MenuAction::DownloadUpdate});
    // versionText is widened byte by byte, so only ASCII version text shows correctly.
    const std::u16string version(s.versionText.begin(), s.versionText.end());
    return Item(Pick(kCheckUpdatesStart, en) + version + Pick(kCheckUpdatesEnd, en),
                {MenuAction::CheckForUpdates});
}

void AppendSkinMenu(const ContextMenuState& s, std::vector<MenuEntry>& entries) {
    const bool en = s.english;
    // Only the first kMaxMenuSkins skins get items, but the worn check below scans the whole
    // library. A worn skin past that cap therefore unchecks every built-in coat while no listed
    // item is checked.
    const std::size_t listed = std::min(s.catSkins.size(), kMaxMenuSkins);
    // A worn skin is one the library holds; a stale CustomSkin leaves the built-in coat worn.
    bool skinWorn = false;
    // Runs only for a non-empty customSkin, so an empty setting leaves the built-in coat checked.
    for (std::size_t i = 0; i < s.catSkins.size() && !s.customSkin.empty(); ++i)
        skinWorn = skinWorn || s.catSkins[i].id == s.customSkin;

    entries.push_back(OfKind(MenuEntryKind::SubmenuStart, Pick(kCatSkinMenu, en)));
    // At most one coat is checked: the one equal to coatTheme, and only when no library skin is
    // worn.
    for (int coat = 0; coat < kBuiltinCoatCount; ++coat) {
        entries.push_back(Item(Pick(kCoatCaptions[coat], en), {MenuAction::WearCoat, coat},
                               !skinWorn && s.coatTheme == coat));
    }
    // The separator between coats and library skins appears only when the library has skins.
    if (!s.catSkins.empty()) entries.push_back(OfKind(MenuEntryKind::Separator));
    // The WearSkin index is the skin's position in catSkins, so the app must resolve it against
    // the same library order it passed in.
    for (std::size_t i = 0; i < listed; ++i) {
        const MenuSkin& skin = s.catSkins[i];
        entries.push_back(Item(Utf16FromUtf8(skin.name),
                               {MenuAction::WearSkin, static_cast<std::int32_t>(i)},
                               skinWorn && skin.id == s.customSkin));
    }
    entries.push_back(OfKind(MenuEntryKind::Separator));
    entries.push_back(Item(Pick(kDressingRoom, en), {MenuAction::OpenDressingRoom}));
    entries.push_back(Item(Pick(kOpenWorkshop, en), {MenuAction::OpenSkinWorkshop}));
    entries.push_back(OfKind(MenuEntryKind::SubmenuEnd));
}

}  // namespace

// Seen at 100.0 and now 650.0: 550 < 600, so the item is offered; at now 700.0 it is not. A time
// of 0 or less means none has been seen.
bool OfferElevatedRestart(bool elevated, double foregroundElevatedAt, double now) {
    return !elevated && foregroundElevatedAt > 0.0 &&
           now - foregroundElevatedAt < kAdminItemSeconds;
}

// The order here is the order on screen, and BuildPopupMenu derives each item's identifier from
// its position.
std::vector<MenuEntry> ContextMenuEntries(const ContextMenuState& s) {
    const bool en = s.english;
    std::vector<MenuEntry> entries;
    entries.push_back(Greyed(Pick(s.rawInputActive ? kRawInputActive : kRawInputInactive, en)));
    if (s.offerElevatedRestart)
        entries.push_back(Item(Pick(kRestartElevated, en), {MenuAction::RestartElevated}));
    entries.push_back(Greyed(CountersCaption(s)));
    entries.push_back(OfKind(MenuEntryKind::Separator));
    entries.push_back(
        Item(Pick(s.petShown ? kHidePet : kShowPet, en), {MenuAction::TogglePetShown}));
    entries.push_back(Item(Pick(s.editMode ? kFinishEditMode : kEnterEditMode, en),
                           {MenuAction::ToggleEditMode}, s.editMode));
    // The workshop command appears both at the end of the skin submenu and here at the top level.
    AppendSkinMenu(s, entries);
    entries.push_back(Item(Pick(kSkinWorkshop, en), {MenuAction::OpenSkinWorkshop}));
    entries.push_back(Item(Pick(kSettings, en), {MenuAction::OpenSettings}));
    entries.push_back(OfKind(MenuEntryKind::Separator));
    entries.push_back(UpdateEntry(s));
    entries.push_back(OfKind(MenuEntryKind::Separator));
    entries.push_back(Item(Pick(kQuit, en), {MenuAction::Quit}));
    return entries;
}
