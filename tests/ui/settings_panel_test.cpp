/*
 * Tests the settings panel's logic without opening a window. It covers the static control table
 * (identifiers, captions in both languages, layout inside the window and the groups) and the combo
 * entry lists. It also covers scroll-bar stepping and rotation snapping, and PanelValuesFor, which
 * maps Settings, the two skin libraries and two system flags to what the controls show.
 * ApplyPanelChange turns one control change into edits of Settings plus a followUps bit mask that
 * the caller acts on. Several tests feed ApplyPanelChange's result back into PanelValuesFor, so
 * both directions are checked together.
 */
#include "ui/settings_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../settings/settings_printer.h"
#include "ui/context_menu.h"

namespace {

// Makes UTF-16 text printable in failure messages. Each code unit below 0x80 is kept and every
// other unit becomes '?', so u"Aé" gives "A?", and a character outside the BMP gives two '?'.
std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Builds a cat-skin library with one skin per pair, in the given order, setting only id and name.
// The order matters because imported skins follow the built-in coats in library order.
CatSkinLibrary Cats(std::initializer_list<std::pair<const char*, const char*>> skins) {
    CatSkinLibrary library;
    for (const auto& [id, name] : skins) {
        CatSkin skin;
        skin.id = id;
        skin.name = name;
        library.skins.push_back(skin);
    }
    return library;
}

// Keyboard counterpart of Cats: one skin per pair, in order, with only id and name set.
KeyboardSkinLibrary Boards(std::initializer_list<std::pair<const char*, const char*>> skins) {
    KeyboardSkinLibrary library;
    for (const auto& [id, name] : skins) {
        KeyboardSkin skin;
        skin.id = id;
        skin.name = name;
        library.skins.push_back(skin);
    }
    return library;
}

// Three distinct skin ids, so lookups of the worn skin can tell the two cats apart from each other
// and from the keyboard.
constexpr char kCatA[] = "00000000000000aa";
constexpr char kCatB[] = "00000000000000bb";
constexpr char kBoardA[] = "0000000000000c01";

// Strict comparisons on both axes mean rectangles that only share an edge do not overlap: a at x 0
// with width 10 and b at x 10 give 10 < 10, which is false.
bool Overlap(const PanelRect& a, const PanelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The drop-down part of a combo box is its list, not its place on the window.
PanelRect ShownRect(const PanelControl& c) {
    PanelRect r = c.rect;
    // A combo's rect includes its list, so a combo at y 100 whose rect is 200 high is treated as
    // ending at 124. Every other kind is used as it is.
    if (c.kind == PanelControlKind::Combo) r.height = 24;
    return r;
}

// Walks the table once. Each identifier other than None must be unique, and each control must fit
// within kPanelWidth and kPanelHeight. Combos and scroll bars must have no caption in either
// language, and every other control must have both. Afterwards exactly 32 controls must carry
// identifiers.
TEST(SettingsPanelTable, IdsAreUniqueCaptionsExistInBothLanguagesAndControlsFitTheWindow) {
    std::set<ControlId> ids;
    int withId = 0;
    for (const PanelControl& c : PanelControls()) {
        // Labels failures with the narrowed caption and the numeric id. Only the ASCII part of a
        // caption stays readable.
        const std::string where =
            Narrow(PanelText(c.caption, true)) + " #" + std::to_string(static_cast<int>(c.id));
        if (c.id != ControlId::None) {
            // set::insert reports false in .second when the id is already present, which is how a
            // duplicate shows up.
            EXPECT_TRUE(ids.insert(c.id).second) << "twice: " << where;
            ++withId;
        }
        const bool captioned =
            c.kind != PanelControlKind::Combo && c.kind != PanelControlKind::ScrollBar;
        // Captioned and empty must disagree. A combo or scroll bar needs empty text in both
        // languages, and anything else needs non-empty text.
        EXPECT_EQ(std::u16string(c.caption.chinese).empty(), !captioned) << where;
        EXPECT_EQ(std::u16string(c.caption.english).empty(), !captioned) << where;
        EXPECT_GE(c.rect.x, 0) << where;
        EXPECT_LE(c.rect.x + c.rect.width, kPanelWidth) << where;
        // Uses the shown height, so a combo's open list may reach past the bottom of the window.
        EXPECT_LE(c.rect.y + ShownRect(c).height, kPanelHeight) << where;
        // Only group boxes and labels may go without an identifier.
        if (c.id == ControlId::None) {
            EXPECT_TRUE(c.kind == PanelControlKind::GroupBox || c.kind == PanelControlKind::Label)
                << where;
        }
    }
    // Thirty-two unique identifiers, each of 2001..2032 found by the loop below, means the
    // identified controls are exactly that range.
    EXPECT_EQ(withId, 32) << "2001..2032";
    for (int id = 2001; id <= 2032; ++id)
        EXPECT_NE(FindPanelControl(static_cast<ControlId>(id)), nullptr) << id;
    // None is never looked up as a real control.
    EXPECT_EQ(FindPanelControl(ControlId::None), nullptr);
}

// Splits the table into group boxes and everything else, and requires exactly three groups. Each
// other control, with combos shortened by ShownRect, must lie within exactly one group, and no two
// of them may overlap. Group boxes themselves are not compared with each other.
TEST(SettingsPanelTable, NoTwoControlsOverlapAndEachSitsInsideOneGroup) {
    std::vector<PanelRect> groups;
    std::vector<const PanelControl*> inner;
    for (const PanelControl& c : PanelControls()) {
        if (c.kind == PanelControlKind::GroupBox) {
            groups.push_back(c.rect);
        } else {
            inner.push_back(&c);
        }
    }
    // ASSERT stops here, because the containment counts below depend on there being exactly three
    // groups.
    ASSERT_EQ(groups.size(), 3u);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const PanelRect r = ShownRect(*inner[i]);
        int inside = 0;
        for (const PanelRect& g : groups) {
            // Each bool adds 0 or 1. Edges may touch a group's border because the tests use <=. A
            // control inside two overlapping groups counts 2 and fails.
            inside += r.x >= g.x && r.y >= g.y && r.x + r.width <= g.x + g.width &&
                      r.y + r.height <= g.y + g.height;
        }
        EXPECT_EQ(inside, 1) << static_cast<int>(inner[i]->id) << " at " << r.x << "," << r.y;
        // Starting j at i + 1 checks each unordered pair once.
        for (std::size_t j = i + 1; j < inner.size(); ++j) {
            EXPECT_FALSE(Overlap(r, ShownRect(*inner[j])))
                << static_cast<int>(inner[i]->id) << " and " << static_cast<int>(inner[j]->id)
                << " at " << r.x << "," << r.y;
        }
    }
}

// Checks each list's size and first and last entries in one language. Imported skins come after
// the built-ins: two cats make the Chinese coat list 6 + 2 = 8 entries ending in "Mochi", and one
// board makes the English keyboard list 3 + 1 = 4. Imported names appear unchanged in either
// language.
TEST(SettingsPanelTable, CombosHoldTheirEntriesInTheChosenLanguageAndSkinsAfterTheBuiltIns) {
    const CatSkinLibrary cats = Cats({{kCatA, "Fish & Chips"}, {kCatB, "Mochi"}});
    const KeyboardSkinLibrary boards = Boards({{kBoardA, "Neon"}});
    struct Case {
        const char* what;
        std::vector<std::u16string> entries;
        std::size_t count;
        std::u16string first;
        std::u16string last;
    };
    const Case cases[] = {
        {"coats zh", CoatEntries(false, cats), 8, u"经典小黑猫", u"Mochi"},
        {"coats en", CoatEntries(true, {}), 6, u"Classic Black Cat", u"Tabby Cat"},
        {"eyes zh", EyeEntries(false), 7, u"荧光黄绿", u"橄榄金"},
        {"eyes en", EyeEntries(true), 7, u"Neon Chartreuse", u"Olive Gold"},
        {"keyboards en", KeyboardEntries(true, boards), 4, u"Classic Milk White", u"Neon"},
        {"keyboards zh", KeyboardEntries(false, {}), 3, u"经典奶白暖黄", u"复古奶油灰"},
        {"tablet en", TabletEntries(true), 3, u"Auto-Detect (Switch When Connected)",
         u"Always Show Mouse"},
        {"capture zh", CaptureEntries(false), 3, u"关闭（正常悬浮）", u"OBS 绿幕 (#00FF00)"},
        {"language", LanguageEntries(), 2, u"简体中文", u"English"},
    };
    for (const Case& c : cases) {
        // ASSERT keeps front() and back() from running on an empty list.
        ASSERT_EQ(c.entries.size(), c.count) << c.what;
        EXPECT_EQ(c.entries.front(), c.first) << c.what;
        EXPECT_EQ(c.entries.back(), c.last) << c.what;
    }
    // Index 5 is the last built-in coat and index 6 the first imported skin. Its name keeps a
    // single ampersand, unlike in a menu.
    EXPECT_EQ(CoatEntries(false, cats)[5], u"狸花猫");
    EXPECT_EQ(CoatEntries(true, cats)[6], u"Fish & Chips");
    EXPECT_EQ(PanelWindowTitle(false), u"Mewlark 设置");
    EXPECT_EQ(PanelWindowTitle(true), u"Mewlark Settings");
    // The two calls differ in both flags, giving the English caption in one case and the Chinese
    // one in the other.
    EXPECT_EQ(RestartAsAdminCaption(true, true), u"✓ Running as Admin");
    EXPECT_EQ(RestartAsAdminCaption(false, false), u"管理员身份重启");
}

// ScrollTarget gives a bar's new position, or nullopt for requests that move nothing. The cases
// show the steps. The scale bar moves 2 per line, clamped to 250 (249 gives 250), and 10 per page,
// with 45 as its floor (50 - 10 = 40 gives 45). The rotation bar moves 1 per line and 15 per page
// within -180..180 (-170 - 15 = -185 gives -180). A thumb value is clamped the same way (400 gives
// 180).
TEST(SettingsPanelScroll, StepsMoveByTheBarsRuleAndStopAtItsEnds) {
    using R = ScrollRequest;
    struct Case {
        const char* what;
        ScrollBarRule rule;
        R request;
        std::int32_t current;
        std::int32_t thumb;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"scale line right at 249", kScaleBarRule, R::LineRight, 249, 0, 250},
        {"scale line right at 250 stays", kScaleBarRule, R::LineRight, 250, 0, 250},
        {"scale line left", kScaleBarRule, R::LineLeft, 100, 0, 98},
        {"scale page left near the start", kScaleBarRule, R::PageLeft, 50, 0, 45},
        {"scale page right", kScaleBarRule, R::PageRight, 100, 0, 110},
        {"scale thumb below the range", kScaleBarRule, R::Thumb, 100, 10, 45},
        {"rotation line right", kRotationBarRule, R::LineRight, 10, 0, 11},
        {"rotation page left", kRotationBarRule, R::PageLeft, 0, 0, -15},
        {"rotation page left at the end", kRotationBarRule, R::PageLeft, -170, 0, -180},
        {"rotation thumb", kRotationBarRule, R::Thumb, 0, 88, 88},
        {"rotation thumb past the end", kRotationBarRule, R::Thumb, 0, 400, 180},
        {"other requests move nothing", kRotationBarRule, R::Other, 30, 0, std::nullopt},
    };
    // The expected value is an optional, so a value where nullopt is expected, or the reverse,
    // also fails.
    for (const Case& c : cases)
        EXPECT_EQ(ScrollTarget(c.rule, c.request, c.current, c.thumb), c.expected) << c.what;
}

// Angles within 3 degrees of 0, 90 or -90 snap to them: 88 and 93 give 90, 3 gives 0, while 94 and
// 4 stay. 178 stays as well, so ±180 are not snap targets.
TEST(SettingsPanelScroll, RotationSnapsToTheRightAnglesWithinThreeDegrees) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {88, 90},   {93, 90},   {94, 94},   {-2, 0},    {3, 0},       {4, 4},
        {-87, -90}, {-94, -94}, {178, 178}, {180, 180}, {-180, -180},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SnapRotation(in), out) << in;
    // The text helpers print the integer followed by its unit, and keep the minus sign.
    EXPECT_EQ(ScaleText(249), u"249%");
    EXPECT_EQ(RotationText(-90), u"-90°");
}

// Finds a check box's state by identifier. When the id is missing it returns nullopt, so a
// comparison with true or false fails instead of passing against a default.
std::optional<bool> CheckOf(const PanelValues& v, ControlId id) {
    for (const PanelCheck& c : v.checks)
        if (c.id == id) return c.checked;
    return std::nullopt;
}

// Two settings sets go through PanelValuesFor. The fourth argument shows up as the RunAtStartup
// box. The fifth argument set to true disables restart-as-admin, and set to false enables it.
TEST(SettingsPanelValues, ControlsShowTheSettingsTheLibrariesAndTheSystemState) {
    const CatSkinLibrary cats = Cats({{kCatA, "A"}, {kCatB, "B"}});
    const KeyboardSkinLibrary boards = Boards({{kBoardA, "K"}});
    Settings s;
    s.CoatTheme = 3;
    s.CustomSkin = kCatB;
    s.KeyboardTheme = 2;
    s.EyeTheme = 5;
    s.Scale = 2.4949f;
    s.RotationDegrees = -44.6f;
    s.FootEasterEgg = false;
    s.TailEasterEgg = true;
    s.WhiteOutline = false;
    s.OBSCaptureMode = CaptureMode::GreenScreen;
    s.OBSHideDesktop = true;
    s.TabletMode = 1;
    s.LanguageEnglish = true;
    // The two cats make eight coat entries, and the one board makes four keyboard entries.
    const PanelValues v = PanelValuesFor(s, cats, boards, true, true);
    EXPECT_EQ(v.coat, 7) << "6 + the worn skin's place";
    EXPECT_EQ(v.coats.size(), 8u);
    // CustomKeyboard is left empty, so the built-in KeyboardTheme index is shown.
    EXPECT_EQ(v.keyboard, 2) << "no imported keyboard worn";
    EXPECT_EQ(v.keyboards.size(), 4u);
    EXPECT_EQ(v.keyboards[0], u"Classic Milk White");
    EXPECT_EQ(v.eye, 5);
    // The scale 2.4949 becomes 249.49 percent and shows as 249.
    EXPECT_EQ(v.scalePercent, 249);
    // -44.6 shows as -45, so the angle is rounded to the nearest value rather than cut toward
    // zero, which would give -44.
    EXPECT_EQ(v.rotation, -45);
    EXPECT_EQ(CheckOf(v, ControlId::EasterEggs), true) << "one of the two eggs is enough";
    EXPECT_EQ(CheckOf(v, ControlId::WhiteOutline), false);
    EXPECT_EQ(CheckOf(v, ControlId::AlwaysOnTop), true);
    EXPECT_EQ(CheckOf(v, ControlId::HideOnDesktop), true);
    EXPECT_EQ(CheckOf(v, ControlId::RunAtStartup), true);
    // PanelValues lists 14 check boxes, each with an identifier and a state.
    EXPECT_EQ(v.checks.size(), 14u);
    // Green-screen capture enables the hide-on-desktop box. The second settings set leaves the
    // capture mode at its default, and there the box is disabled.
    EXPECT_TRUE(v.hideOnDesktopEnabled);
    EXPECT_FALSE(v.restartAsAdminEnabled);
    EXPECT_EQ(v.tablet, 1);
    EXPECT_EQ(v.capture, 2);
    EXPECT_EQ(v.language, 1);

    // A worn skin the library no longer has shows the built-in coat; bars clamp to their ranges.
    Settings stale;
    stale.CoatTheme = 4;
    stale.CustomSkin = "ffffffffffffffff";
    stale.CustomKeyboard = kBoardA;
    stale.Scale = 9.0f;
    stale.RotationDegrees = -400.0f;
    stale.FootEasterEgg = false;
    stale.TailEasterEgg = false;
    // The unknown CustomSkin falls back to CoatTheme 4. kBoardA is found at library index 0, which
    // gives keyboard entry 3 + 0 = 3. The scale 9.0, or 900 percent, clamps to 250, and -400
    // degrees clamps to -180.
    const PanelValues w = PanelValuesFor(stale, cats, boards, false, false);
    EXPECT_EQ(w.coat, 4);
    EXPECT_EQ(w.keyboard, 3);
    EXPECT_EQ(w.scalePercent, 250);
    EXPECT_EQ(w.rotation, -180);
    EXPECT_EQ(CheckOf(w, ControlId::EasterEggs), false);
    EXPECT_EQ(CheckOf(w, ControlId::RunAtStartup), false);
    EXPECT_FALSE(w.hideOnDesktopEnabled);
    EXPECT_TRUE(w.restartAsAdminEnabled);
    // LanguageEnglish is left false, so the language index is 0 and the lists are in Chinese.
    EXPECT_EQ(w.language, 0);
    EXPECT_EQ(w.coats[0], u"经典小黑猫");
}

// Every check box mirrors its field both ways: the change sets it, the values show it.
TEST(SettingsPanelEffects, EachCheckBoxSetsItsFieldSavesAndShowsIt) {
    // Each case gives an identifier, the Settings field that box controls, and the follow-up bits
    // it adds to kFollowSave when switched on and when switched off.
    struct Case {
        ControlId id;
        std::function<bool(const Settings&)> field;
        std::uint32_t extraWhenOn;
        std::uint32_t extraWhenOff;
    };
    // Most boxes only ask for a save. AlwaysOnTop and HideOnDesktop add their follow-up both ways,
    // AutoHide adds one only when off, and ClickThrough and RunAsAdmin add one only when on.
    const Case cases[] = {
        {ControlId::Flip, [](const Settings& s) { return s.FlipHorizontal; }, 0, 0},
        {ControlId::WhiteOutline, [](const Settings& s) { return s.WhiteOutline; }, 0, 0},
        {ControlId::Anger, [](const Settings& s) { return s.EnableAnger; }, 0, 0},
        {ControlId::Petting, [](const Settings& s) { return s.PetInteraction; }, 0, 0},
        {ControlId::KeyBadges, [](const Settings& s) { return s.ShowKeyBadges; }, 0, 0},
        {ControlId::KeyLegends, [](const Settings& s) { return s.ShowKeyLegends; }, 0, 0},
        {ControlId::Marquee, [](const Settings& s) { return s.KeyboardMarquee; }, 0, 0},
        {ControlId::EasterEggs,
         [](const Settings& s) { return s.FootEasterEgg && s.TailEasterEgg; }, 0, 0},
        {ControlId::AlwaysOnTop, [](const Settings& s) { return s.AlwaysOnTop; },
         kFollowPlaceWindow, kFollowPlaceWindow},
        {ControlId::AutoHide, [](const Settings& s) { return s.AutoHideFullscreen; }, 0,
         kFollowShowAutoHidden},
        {ControlId::ClickThrough, [](const Settings& s) { return s.FullClickThrough; },
         kFollowClickThroughNotice, 0},
        {ControlId::RunAsAdmin, [](const Settings& s) { return s.RunAsAdmin; },
         kFollowRestartElevated, 0},
        {ControlId::HideOnDesktop, [](const Settings& s) { return s.OBSHideDesktop; },
         kFollowApplyCaptureMode, kFollowApplyCaptureMode},
    };
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            Settings s;
            s.OBSCaptureMode = CaptureMode::TransparentWindow;
            // The two eggs start unequal, so the EasterEggs case shows that switching on sets both
            // and switching off clears both.
            s.FootEasterEgg = !on;
            s.TailEasterEgg = on;  // the easter-egg box sets both, whatever they were
            // Value 1 means checked and 0 unchecked. Both libraries are empty, and the last
            // argument false means the process is not elevated.
            const PanelEffect e = ApplyPanelChange(s, {c.id, on ? 1 : 0}, {}, {}, false);
            EXPECT_EQ(c.field(s), on) << static_cast<int>(c.id) << " " << on;
            if (!on && c.id == ControlId::EasterEggs) {
                EXPECT_FALSE(s.FootEasterEgg || s.TailEasterEgg);
            }
            EXPECT_EQ(e.followUps, kFollowSave | (on ? c.extraWhenOn : c.extraWhenOff))
                << static_cast<int>(c.id) << " " << on;
            // Reading the edited Settings back through PanelValuesFor must show the box in the
            // state that was just applied.
            EXPECT_EQ(CheckOf(PanelValuesFor(s, {}, {}, false, false), c.id), on)
                << static_cast<int>(c.id);
        }
    }
}

// CoatCombo indexes 0..5 set CoatTheme to the index, take EyeTheme from the coat's table entry (2
// gives 5, 5 gives 6) and clear CustomSkin. Index 6 + k wears library skin k and keeps coat and
// eyes, so 7 wears kCatB. Index 8, beyond the two skins, and -1 change nothing and ask nothing.
TEST(SettingsPanelEffects, CoatChoicesBringTheirEyesAndAnImportedSkinKeepsThem) {
    const CatSkinLibrary cats = Cats({{kCatA, "A"}, {kCatB, "B"}});
    struct Case {
        const char* what;
        std::int32_t index;
        std::int32_t coat;
        std::int32_t eye;
        std::string skin;
        bool changed;
    };
    const Case cases[] = {
        {"classic black", 0, 0, 0, "", true},
        {"siamese", 1, 1, 1, "", true},
        {"silver tabby", 2, 2, 5, "", true},
        {"orange & white", 3, 3, 2, "", true},
        {"dazed", 4, 4, 4, "", true},
        {"tabby brings olive gold", 5, 5, 6, "", true},
        {"imported skin keeps the eyes", 7, 3, 3, kCatB, true},
        {"past the library", 8, 3, 3, kCatA, false},
        {"no selection", -1, 3, 3, kCatA, false},
    };
    for (const Case& c : cases) {
        Settings s;
        s.CoatTheme = 3;
        s.EyeTheme = 3;
        s.CustomSkin = kCatA;
        const Settings before = s;
        const PanelEffect e = ApplyPanelChange(s, {ControlId::CoatCombo, c.index}, cats, {}, false);
        EXPECT_EQ(s.CoatTheme, c.coat) << c.what;
        EXPECT_EQ(s.EyeTheme, c.eye) << c.what;
        EXPECT_EQ(s.CustomSkin, c.skin) << c.what;
        if (c.changed) {
            EXPECT_EQ(e.followUps, kFollowSave | kFollowRefreshPanel | kFollowRepaintDressingRoom)
                << c.what;
        } else {
            // Compares the whole Settings struct, so an ignored index must leave every field as it
            // was.
            EXPECT_EQ(s, before) << c.what;
            EXPECT_EQ(e.followUps, 0u) << c.what;
        }
    }
    // Ties kCoatEyeThemes to the eye list: the tabby's entry names the same colour that ends the
    // Chinese eye list.
    EXPECT_EQ(EyeEntries(false)[kCoatEyeThemes[5]], u"橄榄金");
}

// Indexes of a library reloaded since the combo was filled must not read outside it.
TEST(SettingsPanelEffects, KeyboardChoicesAndIndexesPastTheLibrary) {
    // KeyboardCombo indexes 0..2 set KeyboardTheme and clear CustomKeyboard, and index 3 wears
    // boards[0]. Each of these asks only for a save. Index 4, the largest int32 and -1 leave theme
    // and skin unchanged and ask nothing.
    const KeyboardSkinLibrary boards = Boards({{kBoardA, "K"}});
    struct Case {
        std::int32_t index;
        std::int32_t theme;
        std::string skin;
        std::uint32_t followUps;
    };
    const Case cases[] = {
        {0, 0, "", kFollowSave},
        {2, 2, "", kFollowSave},
        {3, 1, kBoardA, kFollowSave},
        {4, 1, "ffffffffffffffff", 0},
        {2147483647, 1, "ffffffffffffffff", 0},
        {-1, 1, "ffffffffffffffff", 0},
    };
    for (const Case& c : cases) {
        Settings s;
        s.KeyboardTheme = 1;
        s.CustomKeyboard = "ffffffffffffffff";
        const PanelEffect e =
            ApplyPanelChange(s, {ControlId::KeyboardCombo, c.index}, {}, boards, false);
        EXPECT_EQ(s.KeyboardTheme, c.theme) << c.index;
        EXPECT_EQ(s.CustomKeyboard, c.skin) << c.index;
        EXPECT_EQ(e.followUps, c.followUps) << c.index;
    }
}

// Each case prepares Settings, derives the expected state by applying expectedChange to a copy,
// and then compares whole structs. Any field changed beyond the expected ones therefore fails. Eye
// index 7 is past the seven entries, so nothing changes.
TEST(SettingsPanelEffects, CombosButtonsAndBarsChangeTheirFieldsAndAskForTheirFollowUps) {
    struct Case {
        const char* what;
        PanelChange change;
        std::function<void(Settings&)> prepare;
        std::function<void(Settings&)> expectedChange;
        std::uint32_t followUps;
    };
    const auto none = [](Settings&) {};
    const Case cases[] = {
        {"eye colour",
         {ControlId::EyeCombo, 6},
         none,
         [](Settings& s) { s.EyeTheme = 6; },
         kFollowSave},
        {"eye colour out of range", {ControlId::EyeCombo, 7}, none, none, 0},
        {"tablet mode",
         {ControlId::TabletCombo, 2},
         none,
         [](Settings& s) { s.TabletMode = 2; },
         kFollowSave},
        {"capture off clears hiding",
         {ControlId::CaptureCombo, 0},
         [](Settings& s) {
             s.OBSCaptureMode = CaptureMode::GreenScreen;
             s.OBSHideDesktop = true;
         },
         [](Settings& s) {
             // Turning capture off also clears OBSHideDesktop, while a capture mode that is on
             // leaves it as it was.
             s.OBSCaptureMode = CaptureMode::Off;
             s.OBSHideDesktop = false;
         },
         kFollowSave | kFollowApplyCaptureMode | kFollowRefreshPanel},
        {"capture on keeps hiding",
         {ControlId::CaptureCombo, 1},
         [](Settings& s) { s.OBSHideDesktop = true; },
         [](Settings& s) { s.OBSCaptureMode = CaptureMode::TransparentWindow; },
         kFollowSave | kFollowApplyCaptureMode | kFollowRefreshPanel},
        {"language to english",
         {ControlId::LanguageCombo, 1},
         none,
         [](Settings& s) { s.LanguageEnglish = true; },
         kFollowSave | kFollowRebuildPanel},
        {"same language again", {ControlId::LanguageCombo, 0}, none, none, 0},
        {"edit box toggles, unsaved",
         {ControlId::EditBox, 0},
         none,
         [](Settings& s) { s.editMode = true; },
         0},
        {"zero rotation",
         {ControlId::ZeroRotation, 0},
         [](Settings& s) { s.RotationDegrees = 33.0f; },
         [](Settings& s) { s.RotationDegrees = 0.0f; },
         kFollowSave | kFollowRefreshPanel},
        {"reset pose",
         {ControlId::ResetPose, 0},
         [](Settings& s) {
             s.Scale = 2.3f;
             s.RotationDegrees = 12.0f;
             s.FlipHorizontal = true;
             s.PosX = 5;
             s.PosY = 6;
         },
         [](Settings& s) {
             s.Scale = 1.0f;
             s.RotationDegrees = 0.0f;
             s.FlipHorizontal = false;
             // Reset pose also forgets the window position by storing kUnsetPosition, and asks for
             // the window to be placed again.
             s.PosX = kUnsetPosition;
             s.PosY = kUnsetPosition;
         },
         kFollowSave | kFollowPlaceWindow | kFollowRefreshPanel},
        {"scale bar",
         {ControlId::ScaleBar, 250},
         none,
         [](Settings& s) { s.Scale = 2.5f; },
         kFollowSave | kFollowResizeAboutBottom},
        {"rotation bar snaps",
         {ControlId::RotationBar, 88},
         none,
         [](Settings& s) { s.RotationDegrees = 90.0f; },
         kFollowSave},
        {"rotation bar",
         {ControlId::RotationBar, 178},
         none,
         [](Settings& s) { s.RotationDegrees = 178.0f; },
         kFollowSave},
        {"wardrobe", {ControlId::Wardrobe, 0}, none, none, kFollowOpenDressingRoom},
        {"import keyboard", {ControlId::ImportKeyboard, 0}, none, none, kFollowChooseKeyboardSkin},
        {"skins folder", {ControlId::SkinsFolder, 0}, none, none, kFollowOpenCatSkinFolder},
        {"keyboards folder",
         {ControlId::KeyboardsFolder, 0},
         none,
         none,
         kFollowOpenKeyboardSkinFolder},
        {"restart as admin", {ControlId::RestartAsAdmin, 0}, none, none, kFollowRestartElevated},
        {"value labels do nothing", {ControlId::ScaleValue, 1}, none, none, 0},
    };
    for (const Case& c : cases) {
        Settings s;
        c.prepare(s);
        // The expectation starts from the prepared state, so prepare's own edits are not counted
        // as changes.
        Settings expected = s;
        c.expectedChange(expected);
        const PanelEffect e = ApplyPanelChange(s, c.change, {}, {}, false);
        EXPECT_EQ(s, expected) << c.what;
        EXPECT_EQ(e.followUps, c.followUps) << c.what;
    }
}

// RunAtStartup leaves Settings untouched and reports the requested state in runAtStartup. When the
// last argument is true, RestartAsAdmin asks for nothing, and RunAsAdmin on asks only for a save,
// without the kFollowRestartElevated that a non-elevated process gets.
TEST(SettingsPanelEffects, StartWithWindowsAndElevationDependOnTheSystemNotOnSettings) {
    Settings s;
    const Settings before = s;
    const PanelEffect on = ApplyPanelChange(s, {ControlId::RunAtStartup, 1}, {}, {}, false);
    EXPECT_EQ(on.followUps, kFollowSetRunAtStartup | kFollowRefreshPanel);
    EXPECT_TRUE(on.runAtStartup);
    // Value 0 reports false for runAtStartup.
    EXPECT_FALSE(ApplyPanelChange(s, {ControlId::RunAtStartup, 0}, {}, {}, false).runAtStartup);
    EXPECT_EQ(s, before) << "the Run key is no setting";

    // An elevated process never restarts itself, but the setting is still kept.
    EXPECT_EQ(ApplyPanelChange(s, {ControlId::RestartAsAdmin, 0}, {}, {}, true).followUps, 0u);
    EXPECT_EQ(ApplyPanelChange(s, {ControlId::RunAsAdmin, 1}, {}, {}, true).followUps, kFollowSave);
    EXPECT_TRUE(s.RunAsAdmin);
}

}  // namespace
