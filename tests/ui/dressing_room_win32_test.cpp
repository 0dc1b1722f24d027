// The dressing room's painting, checked by its pixels, and its window driven by messages in
// this process with a host that counts what it is asked to do.
#include "ui/dressing_room_win32.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../draw/gdiplus_suite_win32.h"
#include "../skins/temp_files_win32.h"
#include "dressing_room_probe_win32.h"
#include "desk/keyboard_themes.h"
#include "render/coat_themes.h"
#include "render/compose_frame_win32.h"
#include "settings/settings.h"
#include "skins/cat_skin.h"
#include "skins/cat_skin_reader.h"
#include "ui/dressing_room_layout.h"

namespace {

using namespace room_probe;

// A cat skin whose coat is one striking blue, with or without an author.
CatSkin BlueSkin(const std::string& name, const std::string& author) {
    // The JSON is built by concatenation, so names and authors must not contain quotes or
    // backslashes; an empty author leaves the key out entirely.
    std::string text = "{\"formatVersion\":1,\"name\":\"" + name + "\",";
    if (!author.empty()) text += "\"author\":\"" + author + "\",";
    text += R"("palette":{"body":"#1E50FF","legs":"#1E50FF","tail":"#1E50FF"}})";
    CatSkin skin;
    std::string error;
    // This is EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT;
    // if reading fails, a default CatSkin is returned and the test goes on.
    EXPECT_TRUE(ReadCatSkin(text, skin, error)) << error;
    return skin;
}
// The palette's "#1E50FF" with an opaque alpha byte, in the form painted pixels are compared in.
constexpr std::uint32_t kBlueCoat = 0xFF1E50FF;

// The keyboard cache holds GDI+ bitmaps, so it goes before the session does.
class DressingRoomPaintTest : public GdiplusSuite {
protected:
    static void TearDownTestSuite() {
        ReleaseRenderCaches();
        GdiplusSuite::TearDownTestSuite();
    }

    // Renders a DressingRoomView into an offscreen surface at the given scale, built from the
    // fixture's settings, the given skin, the worn keyboard and the status. A render failure
    // records a test failure and returns an empty Painting, which callers stop on with
    // ASSERT_FALSE(pixels.empty()).
    Painting Paint(const CatSkin& skin, std::wstring_view status, ImportStatusKind kind,
                   float scale = 1.0f, const wchar_t* png = nullptr) {
        const DressingRoomView view{settings_, skin, WornKeyboardSkin(settings_, nullptr), status,
                                    kind};
        DibSurface surface;
        EXPECT_TRUE(RenderDressingRoomInto(surface, scale, view));
        if (!surface.Ready()) return {};
        // A PNG is written only when a name is given, for inspecting by eye; it plays no part in
        // the checks.
        if (png != nullptr) SavePng(surface, png);
        return Copy(surface, scale);
    }

    // Shared by every Paint call, so each test draws with default Settings unless it changes them.
    Settings settings_;
};

TEST_F(DressingRoomPaintTest, ThePreviewShowsTheWornCoatInsideTheCardOnly) {
    const CatSkin blue = BlueSkin("Blue", "");
    const Painting builtin = Paint(WornCatSkin(settings_, nullptr), kRoomGreeting,
                                   ImportStatusKind::Neutral, 1.0f, L"dressing_room_builtin.png");
    const Painting worn =
        Paint(blue, kRoomGreeting, ImportStatusKind::Neutral, 1.0f, L"dressing_room_blue.png");
    ASSERT_FALSE(worn.pixels.empty());
    // With the default tolerance of 24 per channel, the built-in coat must put almost no blue in
    // the card, while the blue skin must fill more than 500 of its pixels.
    EXPECT_LT(builtin.CountNear(kPreviewCard, kBlueCoat), 20);
    EXPECT_GT(worn.CountNear(kPreviewCard, kBlueCoat), 500) << "the blue coat is not previewed";
    // Clipped to the card: nothing of the pet outside it, left, right or below.
    const RoomRect outside[] = {{0, 0, 21, 170}, {172, 22, 16, 134}, {0, 156, 190, 14}};
    for (const RoomRect& r : outside) {
        EXPECT_EQ(worn.CountInk(r), 0) << r.x << "," << r.y;
    }
    // The card's fill shows around the pet.
    EXPECT_GT(worn.CountNear(kPreviewCard, kPreviewCardFill, 3), 2000);
    // The header names the coat: the name band has ink.
    EXPECT_GT(worn.CountInk(kCoatNameText.box), 30);
}

TEST_F(DressingRoomPaintTest, TheStatusLineIsColouredByItsKind) {
    const CatSkin blue = BlueSkin("Blue", "");
    struct Case {
        const wchar_t* png;
        const wchar_t* text;
        ImportStatusKind kind;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {L"dressing_room_status_neutral.png", kRoomGreeting, ImportStatusKind::Neutral, 0xFF8A7B70},
        {L"dressing_room_status_success.png", L"✓ 已换上「Blue」", ImportStatusKind::Success,
         0xFF3E8E5A},
        {L"dressing_room_status_failure.png",
         L"没能导入「broken.mewlark」：JSON 格式错误：第 1 行第 2 列附近，缺少字符串",
         ImportStatusKind::Failure, 0xFFC2493B},
    };
    // Each case must show its own colour on more than 40 status pixels and each other colour on
    // fewer than 5, at a tolerance of 12, so two kinds cannot pass by sharing one colour.
    const std::uint32_t all[] = {0xFF8A7B70, 0xFF3E8E5A, 0xFFC2493B};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Painting p = Paint(blue, c.text, c.kind, 1.0f, c.png);
        ASSERT_FALSE(p.pixels.empty());
        for (std::uint32_t colour : all) {
            const int n = p.CountNear(kStatusText.box, colour, 12);
            if (colour == c.colour) {
                EXPECT_GT(n, 40) << std::hex << colour;
            } else {
                EXPECT_LT(n, 5) << std::hex << colour;
            }
        }
        // The text stays in its band: nothing between it and the button or the footer.
        EXPECT_EQ(p.CountInk({22, 380, 400, 10}), 0);
    }
}

TEST_F(DressingRoomPaintTest, TheAuthorLineShowsOnlyForASkinWithAnAuthor) {
    struct Case {
        const char* author;
        bool line;
    };
    const Case cases[] = {
        {"", false}, {"Mira", true}, {"一位很长很长很长很长很长很长很长的作者", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.author);
        const Painting p = Paint(BlueSkin("Blue", c.author), L"", ImportStatusKind::Neutral);
        ASSERT_FALSE(p.pixels.empty());
        if (c.line) {
            EXPECT_GT(p.CountInk(kAuthorText.box), 20);
        } else {
            EXPECT_EQ(p.CountInk(kAuthorText.box), 0);
        }
        // A long one is cut short of the window's edge.
        EXPECT_EQ(p.CountInk({kAuthorText.box.x + kAuthorText.box.w, kAuthorText.box.y,
                              kRoomWidth - kAuthorText.box.x - kAuthorText.box.w - 1.0f,
                              kAuthorText.box.h}),
                  0);
    }
}

TEST_F(DressingRoomPaintTest, ALongCoatNameIsCutWithinItsBox) {
    const std::string name = "一只名字非常非常非常非常长的小猫咪穿着一件特别的外套真的很长";
    const Painting p = Paint(BlueSkin(name, ""), L"", ImportStatusKind::Neutral, 1.0f,
                             L"dressing_room_long_name.png");
    ASSERT_FALSE(p.pixels.empty());
    const RoomRect& box = kCoatNameText.box;
    EXPECT_GT(p.CountInk(box), 100);
    EXPECT_EQ(p.CountInk({box.x + box.w, box.y, kRoomWidth - box.x - box.w - 1.0f, box.h}), 0);
    // Cut to one line that runs up to the box's end: nothing wraps into the author band.
    EXPECT_GT(p.CountInk({box.x + box.w - 30.0f, box.y, 30.0f, box.h}), 0);
    // The skin has no author, so ink in the author band could only come from the name wrapping
    // onto a second line.
    EXPECT_EQ(p.CountInk(kAuthorText.box), 0);
}

TEST_F(DressingRoomPaintTest, EveryElementScalesWithTheScreen) {
    const CatSkin blue = BlueSkin("Blue", "");
    // Points in room units, away from edges, each inside one flat fill.
    struct Probe {
        const char* where;
        float x, y;
        std::uint32_t colour;
    };
    const Probe probes[] = {
        {"background, top left", 8, 8, kRoomBackground},
        {"background, right of the card", 180, 150, kRoomBackground},
        {"background where the button goes", 160, 360, kRoomBackground},
        {"drop zone, inside its left end", 40, 260, kDropZoneFill},
        {"drop zone, inside its right end", 400, 200, kDropZoneFill},
        {"paw pad", kDropZoneCentre.x, kDropZoneCentre.y + kPawPad.y + kPawPad.h / 2.0f,
         0xFFEAA05F},
        {"outer toe", kDropZoneCentre.x + kToeCentres[0].x, kDropZoneCentre.y + kToeCentres[0].y,
         0xFFEAA05F},
        {"card corner inside the radius", 30, 30, kPreviewCardFill},
        {"card corner outside the radius", 23, 23, kRoomBackground},
    };
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        const Painting p =
            Paint(blue, kRoomGreeting, ImportStatusKind::Neutral, scale,
                  scale == 1.0f ? L"dressing_room_96dpi.png" : L"dressing_room_144dpi.png");
        // 666 × 708 is 444 × 472 times 1.5, the size RoomClientSize gives at that scale.
        ASSERT_EQ(p.width, scale == 1.0f ? 444 : 666);
        ASSERT_EQ(p.height, scale == 1.0f ? 472 : 708);
        for (const Probe& probe : probes) {
            // AtRoom multiplies room units by the scale, so each probe lands on the same spot of
            // the layout at both sizes.
            const std::uint32_t got = p.AtRoom(probe.x, probe.y);
            // Colours are matched within 10 per channel rather than exactly, which leaves room for
            // anti-aliasing and blending.
            const bool matches = std::abs(int(RedOf(got)) - int(RedOf(probe.colour))) < 10 &&
                                 std::abs(int(GreenOf(got)) - int(GreenOf(probe.colour))) < 10 &&
                                 std::abs(int(BlueOf(got)) - int(BlueOf(probe.colour))) < 10;
            EXPECT_TRUE(matches) << probe.where << std::hex << ": 0x" << got << " not 0x"
                                 << probe.colour;
        }
    }
}

TEST_F(DressingRoomPaintTest, TheButtonIsAPillDarkerWhilePressedAndRingedWithTheFocus) {
    struct Case {
        RoomButtonLook look;
        std::uint32_t fill;
        bool ring;
    };
    const Case cases[] = {
        {{false, false}, kButtonFill, false},
        {{true, false}, kButtonPressedFill, false},
        {{false, true}, kButtonFill, true},
        {{true, true}, kButtonPressedFill, true},
    };
    // The size of kRoomButton at scale 1: 297 - 147 = 150 wide and 378 - 338 = 40 high.
    constexpr int w = 150;
    constexpr int h = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.look.pressed << c.look.focused);
        DibSurface surface;
        ASSERT_TRUE(surface.Create(w, h));
        {
            Gdiplus::Bitmap bitmap(w, h, w * 4, PixelFormat32bppPARGB,
                                   static_cast<BYTE*>(surface.bits));
            Gdiplus::Graphics graphics(&bitmap);
            PaintRoomButton(graphics, 1.0f, w, h, c.look);
        }
        GdiFlush();
        const Painting p = Copy(surface, 1.0f);
        // (0, 0) lies outside the pill's rounded end, so it must be exactly the background.
        EXPECT_EQ(p.At(0, 0), kRoomBackground) << "corner outside the pill";
        EXPECT_EQ(p.At(12, h / 2), c.fill) << std::hex << p.At(12, h / 2);
        // White caption in the middle.
        EXPECT_GT(p.CountNear({40, 8, 70, 24}, 0xFFFFFFFF), 20);
        // The ring blends the orange half into the background at the pill's top edge.
        const std::uint32_t edge = p.At(w / 2, 0);
        EXPECT_EQ(edge != kRoomBackground, c.ring) << std::hex << edge;
    }
}

class DressingRoomWindowTest : public DressingRoomPaintTest {
protected:
    // Destroys a window that a failed test left open; tests that destroy their window themselves
    // reset window_ to nullptr.
    void TearDown() override {
        if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    }

    // Wires a host whose callbacks all report into the fixture. view always shows status_ as a
    // success, chooseFile and closed count their calls, and filesDropped keeps the first dropped
    // name and frees the drop with DragFinish. The lambdas capture this, so the window must be
    // gone before the fixture is, which TearDown ensures.
    HWND Create(float scale) {
        DressingRoomHost host;
        host.view = [this] {
            return DressingRoomView{settings_, WornCatSkin(settings_, nullptr),
                                    WornKeyboardSkin(settings_, nullptr), status_,
                                    ImportStatusKind::Success};
        };
        host.chooseFile = [this] { ++chosen_; };
        host.filesDropped = [this](HDROP drop) {
            wchar_t name[MAX_PATH] = {};
            // Only the first file, index 0, is read, into a MAX_PATH buffer.
            DragQueryFileW(drop, 0, name, MAX_PATH);
            dropped_.push_back(name);
            DragFinish(drop);
        };
        host.closed = [this] { ++closed_; };
        window_ = CreateDressingRoom(GetModuleHandleW(nullptr), scale, std::move(host));
        return window_;
    }

    HWND window_ = nullptr;
    std::wstring status_ = L"✓ 已换上「Blue」";
    int chosen_ = 0;
    int closed_ = 0;
    std::vector<std::wstring> dropped_;
};

TEST_F(DressingRoomWindowTest, TheWindowAndItsButtonAreSizedByTheScale) {
    struct Case {
        float scale;
        SIZE client;
        RECT button;
    };
    const Case cases[] = {
        {1.0f, {444, 472}, {147, 338, 297, 378}},
        {1.5f, {666, 708}, {221, 507, 446, 567}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Each case makes a new window and destroys it at the end of the loop, so two cases report
        // closing twice.
        const HWND window = Create(c.scale);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(IsWindowVisible(window)) << "shown before the caller is ready";
        wchar_t text[64] = {};
        GetClassNameW(window, text, 64);
        EXPECT_STREQ(text, L"MewlarkDressingRoomClass");
        GetWindowTextW(window, text, 64);
        EXPECT_STREQ(text, L"换装间");
        const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
        EXPECT_NE(ex & WS_EX_TOPMOST, 0);
        EXPECT_NE(ex & WS_EX_ACCEPTFILES, 0);
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        EXPECT_NE(style & WS_SYSMENU, 0);
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, c.client.cx);
        EXPECT_EQ(client.bottom, c.client.cy);
        // Centred in the work area.
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RECT frame{};
        GetWindowRect(window, &frame);
        // Left and right margins, and top and bottom margins, may differ by one pixel, which
        // allows for halving an odd difference.
        EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
        EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);

        // GetDlgItem looks the button up among the window's children by its control id, 11.
        const HWND button = GetDlgItem(window, 11);
        ASSERT_NE(button, nullptr);
        GetClassNameW(button, text, 64);
        EXPECT_STREQ(text, L"Button");
        EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
        RECT placed{};
        GetWindowRect(button, &placed);
        // Converts the button's screen rectangle to the window's client coordinates, treating the
        // RECT as two POINTs.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, c.button.left);
        EXPECT_EQ(placed.top, c.button.top);
        EXPECT_EQ(placed.right, c.button.right);
        EXPECT_EQ(placed.bottom, c.button.bottom);

        // What it paints is the room at its scale.
        DibSurface surface;
        ASSERT_TRUE(RenderDressingRoom(window, surface));
        EXPECT_EQ(surface.width, c.client.cx);
        EXPECT_EQ(surface.height, c.client.cy);
        // The host's view reports a success, so the status band must carry the success colour,
        // which shows the window paints through host.view.
        EXPECT_GT(Copy(surface, c.scale).CountNear(kStatusText.box, 0xFF3E8E5A, 12), 40);

        DestroyWindow(window);
        window_ = nullptr;
    }
    // Both windows were closed by DestroyWindow, not WM_CLOSE, and both still reached host.closed.
    EXPECT_EQ(closed_, 2);
}

TEST_F(DressingRoomWindowTest, ClicksInTheDropZoneOrOnTheButtonAskForAFile) {
    const HWND window = Create(1.5f);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    struct Case {
        const char* where;
        // Client pixels are divided by 1.5 to get room units. (333, 370) becomes (222, 246.7),
        // inside the zone; (20, 370) becomes x 13.3, left of the zone's edge at 22.
        int x, y;  // client pixels at 1.5
        int chosen;
    };
    const Case cases[] = {
        {"drop zone centre", 333, 370, 1},
        {"drop zone, near its corner", 40, 262, 1},
        {"preview card", 100, 100, 0},
        {"status line", 333, 610, 0},
        {"left of the zone at its height", 20, 370, 0},
    };
    for (const Case& c : cases) {
        chosen_ = 0;
        // SendMessageW runs the window procedure before returning, so chosen_ can be read right
        // after.
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(chosen_, c.chosen) << c.where;
    }
    chosen_ = 0;
    // BM_CLICK makes the button send its click to the parent, the same path a real press takes.
    SendMessageW(GetDlgItem(window, 11), BM_CLICK, 0, 0);
    EXPECT_EQ(chosen_, 1) << "button";
}

TEST_F(DressingRoomWindowTest, TheHandShowsOverTheDropZoneOnly) {
    const HWND window = Create(1.0f);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    struct Case {
        const char* where;
        int x, y;
        bool hand;
    };
    const Case cases[] = {
        {"drop zone", 222, 250, true},
        {"preview card", 90, 90, false},
        {"footer", 222, 450, false},
    };
    for (const Case& c : cases) {
        POINT at{c.x, c.y};
        ClientToScreen(window, &at);
        // The arrow is set first, so a hand afterwards can only come from the window's
        // WM_SETCURSOR handling; SetCursorPos also places the real pointer over the point.
        SetCursorPos(at.x, at.y);
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        // The low word carries the hit-test code HTCLIENT and the high word the mouse message that
        // caused the query.
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor() == hand, c.hand) << c.where;
    }
}

TEST_F(DressingRoomWindowTest, DropsGoToTheHostAndClosingTellsIt) {
    const HWND window = Create(1.0f);
    ASSERT_NE(window, nullptr);
    // The block MakeDrop allocates is freed by the host's DragFinish during the send below.
    const HDROP drop = MakeDrop({L"C:\\skins\\blue.mewlark"});
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    ASSERT_EQ(dropped_.size(), 1u);
    EXPECT_EQ(dropped_[0], L"C:\\skins\\blue.mewlark");
    EXPECT_EQ(closed_, 0);
    SendMessageW(window, WM_CLOSE, 0, 0);
    // WM_CLOSE destroys the window and calls host.closed exactly once.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(closed_, 1);
    window_ = nullptr;
    // A gone window paints nothing.
    DibSurface surface;
    // The handle no longer names a window, so RenderDressingRoom must return false.
    EXPECT_FALSE(RenderDressingRoom(window, surface));
}

}  // namespace
