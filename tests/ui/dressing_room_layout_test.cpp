/*
 * Tests the dressing room's layout rules without any window or drawing. The rules covered are the
 * scale taken from a screen's dpi, the client size and button rectangle in pixels at that scale,
 * and the drop zone hit test on a mouse release. The tests also cover the status style for each
 * import result, the settings used to draw the preview, and fitting a one-line text to a width
 * with an ellipsis. Each rule is checked against a table of cases.
 */
#include "ui/dressing_room_layout.h"

#include <gtest/gtest.h>

#include "../settings/settings_printer.h"

namespace {

TEST(DressingRoomLayout, TheClientAreaAndTheButtonScaleWithTheScreen) {
    struct Case {
        int dpi;
        RoomPixelSize client;
        ScreenRect button;
    };
    // Every value is the 96 dpi value times dpi / 96: 444 × 1.25 = 555 and 472 × 1.5 = 708; a dpi
    // of 0 gives scale 1.
    const Case cases[] = {
        {96, {444, 472}, {147, 338, 297, 378}},
        {120, {555, 590}, {184, 423, 371, 473}},  // 147 * 1.25 = 183.75
        {144, {666, 708}, {221, 507, 446, 567}},  // 220.5 rounds away from zero
        {192, {888, 944}, {294, 676, 594, 756}},
        {0, {444, 472}, {147, 338, 297, 378}},  // no answer from the screen: unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const float s = RoomScaleForDpi(c.dpi);
        EXPECT_EQ(RoomClientSize(s), c.client);
        EXPECT_EQ(RoomRectToPixels(kRoomButton, s), c.button);
    }
}

TEST(DressingRoomLayout, OnlyTheDropZoneOpensTheDialogOnARelease) {
    struct Case {
        const char* where;
        int x, y;
        float scale;
        bool hit;
    };
    // At scale 1 the zone covers x from 22 to 421 and y from 172 to 321 inclusive. At 1.5, (600,
    // 400) maps back to (400, 266.7), which is inside, and (300, 200) maps to (200, 133.3), which
    // is above. A scale of 0 never hits.
    const Case cases[] = {
        {"centre", 222, 247, 1.0f, true},
        {"top left corner", 22, 172, 1.0f, true},
        {"last pixel inside", 421, 321, 1.0f, true},
        {"just right of it", 422, 247, 1.0f, false},
        {"just below it", 222, 322, 1.0f, false},
        {"just left of it", 21, 247, 1.0f, false},
        {"the preview card", 90, 90, 1.0f, false},
        {"the button", 222, 358, 1.0f, false},
        {"the status line", 222, 410, 1.0f, false},
        // At 144 dpi the pixels are divided by 1.5 first.
        {"144 dpi: centre", 333, 370, 1.5f, true},
        {"144 dpi: inside only when scaled back", 600, 400, 1.5f, true},
        {"144 dpi: above, though inside unscaled", 300, 200, 1.5f, false},
        {"144 dpi: the button", 333, 537, 1.5f, false},
        {"no scale", 222, 247, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropZoneHitAt(c.x, c.y, c.scale), c.hit) << c.where;
    }
}

TEST(DressingRoomLayout, TheStatusLineTellsTheKindByColourAndWeight) {
    struct Case {
        ImportStatusKind kind;
        Argb colour;
        bool bold;
    };
    // Kinds outside the enum's values, above or below them, get the neutral style.
    const Case cases[] = {
        {ImportStatusKind::Neutral, 0xFF8A7B70, false},
        {ImportStatusKind::Success, 0xFF3E8E5A, true},
        {ImportStatusKind::Failure, 0xFFC2493B, true},
        {static_cast<ImportStatusKind>(7), 0xFF8A7B70, false},  // unknown: as neutral
        {static_cast<ImportStatusKind>(-1), 0xFF8A7B70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const StatusStyle style = StatusStyleOf(c.kind);
        EXPECT_EQ(style.colour, c.colour);
        EXPECT_EQ(style.bold, c.bold);
    }
}

TEST(DressingRoomLayout, ThePreviewDropsLegendsEditingMirroringAndRotationOnly) {
    Settings user;
    user.ShowKeyLegends = true;
    user.editMode = true;
    user.FlipHorizontal = true;
    user.RotationDegrees = -45.5f;
    user.CoatTheme = 3;
    user.EyeTheme = 5;
    user.WhiteOutline = false;
    user.Scale = 1.75f;
    user.CustomSkin = "0123456789abcdef";
    user.CustomKeyboard = "fedcba9876543210";

    // Only these four fields are reset. Coat, eyes, outline, scale and the custom skin and
    // keyboard ids carry over, which the comparison of the whole Settings checks.
    Settings expected = user;
    expected.ShowKeyLegends = false;
    expected.editMode = false;
    expected.FlipHorizontal = false;
    expected.RotationDegrees = 0.0f;
    EXPECT_EQ(PreviewSettingsOf(user), expected);
}

TEST(DressingRoomLayout, AOneLineTextTooWideIsCutWithAnEllipsis) {
    // Every character 10 wide, the ellipsis too.
    const auto measure = [](std::wstring_view text) { return 10.0f * text.size(); };
    struct Case {
        const char* what;
        std::wstring text;
        float width;
        std::wstring expected;
    };
    // At 10 per character, width 49 fits four characters, so three stay and the ellipsis takes the
    // fourth place. size() counts UTF-16 units, so a pair measures 20: "a", the pair and the
    // ellipsis make exactly 40, but "ab" with the pair would need 50, so there the pair is dropped
    // whole.
    const Case cases[] = {
        {"fits", L"经典小黑猫", 50.0f, L"经典小黑猫"},
        {"one too many", L"经典小黑猫", 49.0f, L"经典小\u2026"},
        {"room for the ellipsis only", L"abcdef", 10.0f, L"\u2026"},
        {"not even that", L"abcdef", 3.0f, L"\u2026"},
        {"empty", L"", 0.0f, L""},
        {"a pair at the cut goes whole",
         L"ab\xD83D\xDE3A"
         L"cd",
         40.0f, L"ab\u2026"},
        {"a pair before the cut stays",
         L"a\xD83D\xDE3A"
         L"cd",
         40.0f, L"a\xD83D\xDE3A\u2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOneLine(c.text, c.width, measure), c.expected) << c.what;
    }
}

}  // namespace
