/*
 * Converts between the settings window's fixed control table and the Settings fields, without
 * touching any window. PanelControls and FindPanelControl serve the control table with its
 * two-language captions. The entry functions build the combo lists: built-in entries come first
 * and imported skins follow in library order, so a single index space covers both. PanelValuesFor
 * reads Settings into what each control shows, and ApplyPanelChange writes one control's change
 * back and returns follow-up flags for the app to carry out. The check boxes in kCheckFields are
 * read and written through the same member pointer.
 */
#include "ui/settings_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "ui/context_menu.h"

namespace {

using K = PanelControlKind;
using Id = ControlId;

// Each entry gives the kind, the id, a rectangle in 1/96-inch units, the Chinese and English
// captions, and, for the coat, eye and keyboard combos, the list-scroll flag.
constexpr PanelControl kControls[] = {
    {K::GroupBox, Id::None, {14, 10, 512, 232}, {u"外观与方向", u"Appearance & Orientation"}},
    {K::Label, Id::None, {28, 38, 76, 20}, {u"猫咪皮肤", u"Cat Skin"}},
    {K::Combo, Id::CoatCombo, {110, 34, 290, 220}, {}, true},
    {K::Button, Id::Wardrobe, {410, 34, 102, 24}, {u"换装间…", u"Wardrobe..."}},
    {K::Label, Id::None, {28, 70, 76, 20}, {u"瞳色切换", u"Eye Color"}},
    {K::Combo, Id::EyeCombo, {110, 66, 290, 220}, {}, true},
    {K::Button, Id::EditBox, {410, 66, 102, 24}, {u"框选调整", u"Edit Box"}},
    {K::Label, Id::None, {28, 102, 76, 20}, {u"键盘配色", u"Keyboard"}},
    {K::Combo, Id::KeyboardCombo, {110, 98, 290, 220}, {}, true},
    {K::Button, Id::ImportKeyboard, {410, 98, 102, 24}, {u"导入键盘…", u"Import..."}},
    {K::Label, Id::None, {28, 136, 76, 20}, {u"缩放大小", u"Pet Scale"}},
    {K::ScrollBar, Id::ScaleBar, {110, 136, 290, 18}, {}},
    {K::ValueLabel, Id::ScaleValue, {410, 136, 48, 20}, {u"100%", u"100%"}},
    {K::Label, Id::None, {28, 168, 76, 20}, {u"朝向角度", u"Rotation"}},
    {K::ScrollBar, Id::RotationBar, {110, 168, 290, 18}, {}},
    {K::ValueLabel, Id::RotationValue, {408, 168, 42, 20}, {u"0°", u"0°"}},
    {K::Button, Id::ZeroRotation, {458, 164, 54, 24}, {u"归零", u"0°"}},
    {K::CheckBox, Id::Flip, {28, 202, 140, 22}, {u"水平翻转", u"Flip Horizontal"}},
    {K::CheckBox,
     Id::WhiteOutline,
     {180, 202, 180, 22},
     {u"白色贴纸描边", u"White Sticker Outline"}},
    {K::Button, Id::ResetPose, {384, 200, 128, 24}, {u"重置位置与朝向", u"Reset Pose"}},

    {K::GroupBox, Id::None, {14, 252, 512, 148}, {u"互动与特效", u"Interaction & Effects"}},
    {K::CheckBox,
     Id::Anger,
     {28, 278, 236, 22},
     {u"高速打字生气表情", u"Angry Expression on Fast Typing"}},
    {K::CheckBox,
     Id::Petting,
     {276, 278, 236, 22},
     {u"摸猫互动与咕噜特效", u"Petting & Purr Sparkles"}},
    {K::CheckBox, Id::KeyBadges, {28, 306, 236, 22}, {u"显示按键气泡", u"Show Key & Click Badges"}},
    {K::CheckBox, Id::KeyLegends, {276, 306, 236, 22}, {u"显示键盘字符", u"Show Keycap Legends"}},
    {K::CheckBox, Id::Marquee, {28, 334, 236, 22}, {u"键盘跑马灯流光", u"Keyboard RGB Marquee"}},
    {K::CheckBox,
     Id::EasterEggs,
     {276, 334, 236, 22},
     {u"踩键与甩尾彩蛋", u"Hind-Foot & Tail Easter Eggs"}},
    {K::Label, Id::None, {28, 366, 90, 20}, {u"数位板模式", u"Tablet Mode"}},
    {K::Combo, Id::TabletCombo, {124, 362, 388, 120}, {}},

    {K::GroupBox, Id::None, {14, 410, 512, 194}, {u"窗口与系统", u"Window & System"}},
    {K::CheckBox, Id::AlwaysOnTop, {28, 436, 236, 22}, {u"窗口置顶显示", u"Always On Top"}},
    {K::CheckBox,
     Id::AutoHide,
     {276, 436, 236, 22},
     {u"全屏应用时自动隐藏", u"Auto-Hide in Fullscreen"}},
    {K::CheckBox,
     Id::ClickThrough,
     {28, 464, 236, 22},
     {u"完全鼠标穿透 (Alt 临时解锁)", u"Full Click-Through (Hold Alt)"}},
    {K::CheckBox, Id::RunAtStartup, {276, 464, 236, 22}, {u"开机自动启动", u"Launch at Startup"}},
    {K::CheckBox,
     Id::RunAsAdmin,
     {28, 492, 236, 22},
     {u"始终以管理员身份运行", u"Always Run as Administrator"}},
    {K::Button, Id::RestartAsAdmin, {276, 490, 148, 24}, {u"管理员身份重启", u"Restart as Admin"}},
    {K::Label, Id::None, {28, 526, 78, 20}, {u"OBS 直播", u"OBS Capture"}},
    {K::Combo, Id::CaptureCombo, {110, 522, 210, 120}, {}},
    {K::CheckBox,
     Id::HideOnDesktop,
     {332, 524, 180, 22},
     {u"后台捕获（隐藏桌面）", u"Hide on Desktop"}},
    {K::Label, Id::None, {28, 560, 78, 20}, {u"界面语言", u"Language"}},
    {K::Combo, Id::LanguageCombo, {110, 556, 150, 90}, {}},
    {K::Button, Id::SkinsFolder, {290, 556, 106, 24}, {u"皮肤目录", u"Skins Dir"}},
    {K::Button, Id::KeyboardsFolder, {406, 556, 106, 24}, {u"键盘目录", u"Keyboards Dir"}},
};

constexpr PanelCaption kTitle{u"Mewlark 设置", u"Mewlark Settings"};
constexpr PanelCaption kRunningAsAdmin{u"✓ 已管理员运行", u"✓ Running as Admin"};

// Index i here is CoatTheme i, and ChooseCoat uses it to pick kCoatEyeThemes[i]; imported skins
// take the indices from kBuiltinCoatCount on.
constexpr PanelCaption kCoats[kBuiltinCoatCount] = {
    {u"经典小黑猫", u"Classic Black Cat"},
    {u"挖煤暹罗猫", u"Siamese Cat"},
    {u"美短银虎斑", u"Silver Tabby Shorthair"},
    {u"橘白猫", u"Orange & White Cat"},
    {u"呆猫", u"Dazed Cat"},
    {u"狸花猫", u"Tabby Cat"},
};
// Bounds the eye indices that ApplyPanelChange accepts.
constexpr std::int32_t kEyeCount = 7;
constexpr PanelCaption kEyes[kEyeCount] = {
    {u"荧光黄绿", u"Neon Chartreuse"}, {u"暹罗宝石蓝", u"Siamese Ice Blue"},
    {u"琥珀金瞳", u"Warm Amber"},      {u"冰晶浅蓝", u"Ice Cyan"},
    {u"柔和琥珀", u"Soft Amber"},      {u"淡金青绿", u"Golden Hazel"},
    {u"橄榄金", u"Olive Gold"},
};
// Imported keyboard skins take the indices from 3 on in the keyboard combo.
constexpr std::int32_t kBuiltinKeyboardCount = 3;
constexpr PanelCaption kKeyboards[kBuiltinKeyboardCount] = {
    {u"经典奶白暖黄", u"Classic Milk White"},
    {u"暗夜极客黑", u"Midnight Hacker Black"},
    {u"复古奶油灰", u"Retro Cream Gray"},
};
constexpr std::int32_t kTabletModeCount = 3;
constexpr PanelCaption kTabletModes[kTabletModeCount] = {
    {u"自动检测（连接数位板时自动切换）", u"Auto-Detect (Switch When Connected)"},
    {u"始终显示数位板与触控笔", u"Always Show Tablet & Stylus"},
    {u"始终显示鼠标", u"Always Show Mouse"},
};
constexpr std::int32_t kCaptureModeCount = 3;
// The combo index is cast straight to CaptureMode, so entry i stands for the CaptureMode whose
// value is i.
constexpr PanelCaption kCaptureModes[kCaptureModeCount] = {
    {u"关闭（正常悬浮）", u"Off (Normal Overlay)"},
    {u"OBS 透明窗口捕获", u"OBS Transparent Window"},
    {u"OBS 绿幕 (#00FF00)", u"OBS Green Screen"},
};

// The check boxes that mirror one bool field each.
struct CheckField {
    ControlId id;
    // The same member pointer reads the box's state in PanelValuesFor and sets it in ChangeCheck.
    bool Settings::*field;
};
// Easter Eggs and Launch at Startup are left out and handled by hand: the first drives two fields,
// and the second is not a setting.
constexpr CheckField kCheckFields[] = {
    {Id::Flip, &Settings::FlipHorizontal},         {Id::WhiteOutline, &Settings::WhiteOutline},
    {Id::Anger, &Settings::EnableAnger},           {Id::Petting, &Settings::PetInteraction},
    {Id::KeyBadges, &Settings::ShowKeyBadges},     {Id::KeyLegends, &Settings::ShowKeyLegends},
    {Id::Marquee, &Settings::KeyboardMarquee},     {Id::AlwaysOnTop, &Settings::AlwaysOnTop},
    {Id::AutoHide, &Settings::AutoHideFullscreen}, {Id::ClickThrough, &Settings::FullClickThrough},
    {Id::RunAsAdmin, &Settings::RunAsAdmin},       {Id::HideOnDesktop, &Settings::OBSHideDesktop},
};

// What a field check box does besides saving.
struct CheckFollowUp {
    ControlId id;
    // whenOn is added when the box is ticked, whenOff when it is cleared; 0 adds nothing.
    std::uint32_t whenOn;
    std::uint32_t whenOff;
};
// Example: clearing Auto-Hide saves and adds kFollowShowAutoHidden, while ticking it only saves.
// Run as Admin asks for an elevated restart only when ticked, and ApplyPanelChange drops that
// request when the process is already elevated.
constexpr CheckFollowUp kCheckFollowUps[] = {
    {Id::AlwaysOnTop, kFollowPlaceWindow, kFollowPlaceWindow},
    {Id::AutoHide, 0, kFollowShowAutoHidden},
    {Id::ClickThrough, kFollowClickThroughNotice, 0},
    {Id::RunAsAdmin, kFollowRestartElevated, 0},
    {Id::HideOnDesktop, kFollowApplyCaptureMode, kFollowApplyCaptureMode},
};

// Gives one text per caption, in the given order, so a combo index equals the caption's index.
std::vector<std::u16string> Texts(std::span<const PanelCaption> captions, bool english) {
    std::vector<std::u16string> texts;
    texts.reserve(captions.size());
    for (const PanelCaption& c : captions) texts.push_back(PanelText(c, english));
    return texts;
}

template <typename Skin>
std::vector<std::u16string> WithSkins(std::vector<std::u16string> texts,
                                      const SkinLibrary<Skin>& library) {
    // Skin names are UTF-8 and are converted for the list. They follow the built-in entries,
    // matching the indices that WornIndex and SkinAt use.
    for (const Skin& skin : library.skins) texts.push_back(Utf16FromUtf8(skin.name));
    return texts;
}

// The place of the skin with this id after the built-in entries, or the built-in index.
template <typename Skin>
std::int32_t WornIndex(const SkinLibrary<Skin>& library, const std::string& id,
                       std::int32_t builtinCount, std::int32_t builtin) {
    // An empty id skips the search and returns the built-in index. Example: with 6 built-in coats,
    // a CustomSkin equal to skins[2].id gives 8. An id that is no longer in the library also falls
    // back to the built-in index.
    for (std::size_t i = 0; i < library.skins.size() && !id.empty(); ++i) {
        if (library.skins[i].id == id) return builtinCount + static_cast<std::int32_t>(i);
    }
    return builtin;
}

bool InRange(std::int32_t value, std::int32_t count) {
    return value >= 0 && value < count;
}

// A combo index past the built-in entries names a skin of the library, if it still has it.
template <typename Skin>
const Skin* SkinAt(const SkinLibrary<Skin>& library, std::int32_t index, std::int32_t builtins) {
    // Done in 64 bits, so subtracting from a very negative index cannot overflow. Example: index 8
    // with 6 built-ins gives place 2, while index -1, a combo with no selection, gives a negative
    // place and therefore null.
    const std::int64_t place = static_cast<std::int64_t>(index) - builtins;
    if (place < 0 || place >= static_cast<std::int64_t>(library.skins.size())) return nullptr;
    return &library.skins[static_cast<std::size_t>(place)];
}

// Adds kFollowSave to the extra flags and leaves runAtStartup false.
PanelEffect Saved(std::uint32_t more = 0) {
    return PanelEffect{kFollowSave | more, false};
}

PanelEffect ChooseCoat(Settings& s, std::int32_t index, const CatSkinLibrary& cats) {
    constexpr std::uint32_t kAfterCoat = kFollowRepaintDressingRoom | kFollowRefreshPanel;
    // A built-in coat clears the custom id, so WornIndex falls back to CoatTheme. It also resets
    // the eye colour to that coat's entry in kCoatEyeThemes, and the panel refresh then shows the
    // new eye colour.
    if (InRange(index, kBuiltinCoatCount)) {
        s.CustomSkin.clear();
        s.CoatTheme = index;
        s.EyeTheme = kCoatEyeThemes[index];
        return Saved(kAfterCoat);
    }
    // An imported coat keeps CoatTheme and EyeTheme as they were. A stale index returns an empty
    // effect, so nothing is saved.
    const CatSkin* skin = SkinAt(cats, index, kBuiltinCoatCount);
    if (skin == nullptr) return {};
    s.CustomSkin = skin->id;
    return Saved(kAfterCoat);
}

PanelEffect ChooseKeyboard(Settings& s, std::int32_t index, const KeyboardSkinLibrary& boards) {
    // Follows the same scheme as ChooseCoat, but there is no eye colour to reset and no follow-up
    // besides saving.
    if (InRange(index, kBuiltinKeyboardCount)) {
        s.CustomKeyboard.clear();
        s.KeyboardTheme = index;
        return Saved();
    }
    const KeyboardSkin* skin = SkinAt(boards, index, kBuiltinKeyboardCount);
    if (skin == nullptr) return {};
    s.CustomKeyboard = skin->id;
    return Saved();
}

PanelEffect ChangeCheck(Settings& s, const PanelChange& change) {
    // Any nonzero value counts as ticked.
    const bool on = change.value != 0;
    for (const CheckField& c : kCheckFields) {
        if (c.id != change.id) continue;
        s.*c.field = on;
        PanelEffect effect = Saved();
        // Follow-ups are merged with OR, so every matching entry in kCheckFollowUps adds its
        // flags.
        for (const CheckFollowUp& f : kCheckFollowUps) {
            if (f.id == change.id) effect.followUps |= on ? f.whenOn : f.whenOff;
        }
        return effect;
    }
    // An id found in neither table gives an empty effect, so nothing is saved.
    return {};
}

}  // namespace

std::span<const PanelControl> PanelControls() {
    return kControls;
}

const PanelControl* FindPanelControl(ControlId id) {
    for (const PanelControl& c : kControls) {
        // None is never matched, since every label and group box has it; otherwise the first
        // control with the id is returned.
        if (id != ControlId::None && c.id == id) return &c;
    }
    return nullptr;
}

std::u16string PanelText(const PanelCaption& caption, bool english) {
    return english ? caption.english : caption.chinese;
}

std::u16string PanelWindowTitle(bool english) {
    return PanelText(kTitle, english);
}

std::u16string RestartAsAdminCaption(bool english, bool elevated) {
    if (elevated) return PanelText(kRunningAsAdmin, english);
    // RestartAsAdmin is in kControls, so the lookup finds it.
    return PanelText(FindPanelControl(ControlId::RestartAsAdmin)->caption, english);
}

std::vector<std::u16string> CoatEntries(bool english, const CatSkinLibrary& skins) {
    return WithSkins(Texts(kCoats, english), skins);
}

std::vector<std::u16string> EyeEntries(bool english) {
    return Texts(kEyes, english);
}

std::vector<std::u16string> KeyboardEntries(bool english, const KeyboardSkinLibrary& skins) {
    return WithSkins(Texts(kKeyboards, english), skins);
}

std::vector<std::u16string> TabletEntries(bool english) {
    return Texts(kTabletModes, english);
}

std::vector<std::u16string> CaptureEntries(bool english) {
    return Texts(kCaptureModes, english);
}

std::vector<std::u16string> LanguageEntries() {
    // Index 0 is Chinese and 1 is English, matching PanelValues::language and the LanguageCombo
    // case.
    return {u"简体中文", u"English"};
}

std::optional<std::int32_t> ScrollTarget(const ScrollBarRule& rule, ScrollRequest request,
                                         std::int32_t current, std::int32_t thumb) {
    // Computed in 64 bits, so adding a step to current cannot overflow before the clamp. Example
    // with kScaleBarRule: current 246 and PageRight give 256, which is clamped to 250. A Thumb
    // request takes thumb and ignores current.
    std::int64_t target = current;
    switch (request) {
        case ScrollRequest::LineLeft:
            target -= rule.line;
            break;
        case ScrollRequest::LineRight:
            target += rule.line;
            break;
        case ScrollRequest::PageLeft:
            target -= rule.page;
            break;
        case ScrollRequest::PageRight:
            target += rule.page;
            break;
        case ScrollRequest::Thumb:
            target = thumb;
            break;
        case ScrollRequest::Other:
            return std::nullopt;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(target, rule.minimum, rule.maximum));
}

std::int32_t SnapRotation(std::int32_t degrees) {
    constexpr std::int32_t kSnapDistance = 3;
    // The marks are tried in order and the first one within 3 wins; the 64-bit difference cannot
    // overflow. Examples: 88 becomes 90, -87 becomes -90, and 4 stays 4.
    for (const std::int32_t mark : {0, 90, -90}) {
        if (std::abs(static_cast<std::int64_t>(degrees) - mark) <= kSnapDistance) return mark;
    }
    return degrees;
}

std::u16string ScaleText(std::int32_t percent) {
    // to_string produces only ASCII digits and a minus sign, so widening each char to char16_t is
    // exact. Example: 125 gives 125%.
    const std::string digits = std::to_string(percent);
    return std::u16string(digits.begin(), digits.end()) + u"%";
}

std::u16string RotationText(std::int32_t degrees) {
    const std::string digits = std::to_string(degrees);
    return std::u16string(digits.begin(), digits.end()) + u"°";
}

PanelValues PanelValuesFor(const Settings& s, const CatSkinLibrary& cats,
                           const KeyboardSkinLibrary& keyboards, bool runAtStartup, bool elevated) {
    const bool english = s.LanguageEnglish;
    PanelValues v;
    v.coats = CoatEntries(english, cats);
    // The coat combo's index is the worn imported skin's place after the built-ins, or else
    // CoatTheme.
    v.coat = WornIndex(cats, s.CustomSkin, kBuiltinCoatCount, s.CoatTheme);
    v.keyboards = KeyboardEntries(english, keyboards);
    v.keyboard = WornIndex(keyboards, s.CustomKeyboard, kBuiltinKeyboardCount, s.KeyboardTheme);
    v.eye = s.EyeTheme;
    // A NaN would make the conversion undefined; it shows as the default.
    const float scale = std::isfinite(s.Scale) ? s.Scale : 1.0f;
    const float rotation = std::isfinite(s.RotationDegrees) ? s.RotationDegrees : 0.0f;
    const auto lowest = [](const ScrollBarRule& r) { return static_cast<double>(r.minimum); };
    const auto highest = [](const ScrollBarRule& r) { return static_cast<double>(r.maximum); };
    // Scale is a factor but the bar works in percent, so the value is multiplied by 100, clamped
    // to the bar's 45..250 and rounded. Example: 1.237 gives 123.7, shown as 124, and 3.0 gives
    // 300, shown as 250. isfinite also turns an infinity into the default.
    v.scalePercent = static_cast<std::int32_t>(
        std::lround(std::clamp(scale * 100.0, lowest(kScaleBarRule), highest(kScaleBarRule))));
    // The rotation is clamped to -180..180 and rounded to whole degrees.
    v.rotation = static_cast<std::int32_t>(std::lround(std::clamp(
        static_cast<double>(rotation), lowest(kRotationBarRule), highest(kRotationBarRule))));
    // The check states come in kCheckFields order, then Easter Eggs, which is ticked when either
    // egg is on, then Launch at Startup as passed in by the caller.
    for (const CheckField& c : kCheckFields) v.checks.push_back({c.id, s.*c.field});
    v.checks.push_back({ControlId::EasterEggs, s.FootEasterEgg || s.TailEasterEgg});
    v.checks.push_back({ControlId::RunAtStartup, runAtStartup});
    // Hide on Desktop is usable only with a capture mode other than Off; ApplyPanelChange clears
    // it when the mode goes back to Off.
    v.hideOnDesktopEnabled = s.OBSCaptureMode != CaptureMode::Off;
    v.restartAsAdminEnabled = !elevated;
    v.tablet = s.TabletMode;
    // The capture index is the enum's value, the reverse of the cast in ApplyPanelChange.
    v.capture = static_cast<std::int32_t>(s.OBSCaptureMode);
    v.language = english ? 1 : 0;
    return v;
}

PanelEffect ApplyPanelChange(Settings& s, const PanelChange& change, const CatSkinLibrary& cats,
                             const KeyboardSkinLibrary& keyboards, bool elevated) {
    // The combos, buttons and scroll bars are handled in this switch; every other id goes on to
    // the check-box tables.
    const std::int32_t value = change.value;
    switch (change.id) {
        case ControlId::CoatCombo:
            return ChooseCoat(s, value, cats);
        case ControlId::EyeCombo:
            // An index outside the list, such as -1 for no selection, changes nothing and saves
            // nothing.
            if (!InRange(value, kEyeCount)) return {};
            s.EyeTheme = value;
            return Saved();
        case ControlId::KeyboardCombo:
            return ChooseKeyboard(s, value, keyboards);
        case ControlId::TabletCombo:
            if (!InRange(value, kTabletModeCount)) return {};
            s.TabletMode = value;
            return Saved();
        case ControlId::CaptureCombo:
            if (!InRange(value, kCaptureModeCount)) return {};
            s.OBSCaptureMode = static_cast<CaptureMode>(value);
            // Going back to Off also clears Hide on Desktop, and the panel refresh then reads that
            // box's enabled state again.
            if (s.OBSCaptureMode == CaptureMode::Off) s.OBSHideDesktop = false;
            return Saved(kFollowApplyCaptureMode | kFollowRefreshPanel);
        case ControlId::LanguageCombo:
            // Picking the current language changes nothing. A new language rebuilds the panel, so
            // every caption is read again in that language.
            if (!InRange(value, 2) || (value == 1) == s.LanguageEnglish) return {};
            s.LanguageEnglish = value == 1;
            return Saved(kFollowRebuildPanel);
        // These buttons change no setting, so they ask only for their action and not for a save.
        case ControlId::Wardrobe:
            return PanelEffect{kFollowOpenDressingRoom, false};
        case ControlId::ImportKeyboard:
            return PanelEffect{kFollowChooseKeyboardSkin, false};
        case ControlId::EditBox:
            s.editMode = !s.editMode;  // a mode of this run, never stored
            return {};
        case ControlId::ZeroRotation:
            // The refresh moves the rotation bar and its value label back to 0.
            s.RotationDegrees = 0.0f;
            return Saved(kFollowRefreshPanel);
        case ControlId::ResetPose:
            s.Scale = 1.0f;
            s.RotationDegrees = 0.0f;
            s.FlipHorizontal = false;
            // Both coordinates become kUnsetPosition and the window is placed again; the refresh
            // shows scale 100% and rotation 0.
            s.PosX = kUnsetPosition;
            s.PosY = kUnsetPosition;
            return Saved(kFollowPlaceWindow | kFollowRefreshPanel);
        case ControlId::EasterEggs:
            // One box drives both egg fields, and PanelValuesFor shows it ticked when either field
            // is on.
            s.FootEasterEgg = value != 0;
            s.TailEasterEgg = value != 0;
            return Saved();
        case ControlId::RunAtStartup:
            // Starting with the system is not a Settings field, so nothing is saved; the wanted
            // state travels in runAtStartup for kFollowSetRunAtStartup.
            return PanelEffect{kFollowSetRunAtStartup | kFollowRefreshPanel, value != 0};
        case ControlId::RestartAsAdmin:
            // When the process is already elevated, the button asks for nothing.
            return PanelEffect{elevated ? 0u : std::uint32_t{kFollowRestartElevated}, false};
        case ControlId::SkinsFolder:
            return PanelEffect{kFollowOpenCatSkinFolder, false};
        case ControlId::KeyboardsFolder:
            return PanelEffect{kFollowOpenKeyboardSkinFolder, false};
        case ControlId::ScaleBar:
            // The bar's position is a percentage: it is clamped to 45..250 and divided by 100, so
            // 130 gives a Scale of 1.3. The window is then resized around the centre of its bottom
            // edge.
            s.Scale = static_cast<float>(
                          std::clamp(value, kScaleBarRule.minimum, kScaleBarRule.maximum)) /
                      100.0f;
            return Saved(kFollowResizeAboutBottom);
        case ControlId::RotationBar:
            // The value is clamped to -180..180 and then snapped, so dragging to 92 stores 90.
            s.RotationDegrees = static_cast<float>(SnapRotation(
                std::clamp(value, kRotationBarRule.minimum, kRotationBarRule.maximum)));
            return Saved();
        default:
            break;
    }
    PanelEffect effect = ChangeCheck(s, change);
    // Ticking Run as Admin while the process is already elevated still saves the setting but drops
    // the restart.
    if (effect.Has(kFollowRestartElevated) && elevated) effect.followUps &= ~kFollowRestartElevated;
    return effect;
}
