/*
 * Builds and runs a Win32 settings window whose controls come from the PanelControls table, scaled
 * from 1/96-inch units to the screen's DPI and coloured for the light or dark application theme.
 * CreateSettingsWindow fills SettingsWindowState (fonts, brush, colours) before creating the
 * window. The window's WM_NCCREATE stores a pointer to that state in GWLP_USERDATA, and
 * SettingsWindowProc reads it back for every later message. FillSettingsWindow sets the controls
 * with state.busy raised, so OnCommand and OnScroll report nothing; otherwise user changes reach
 * host.changed as PanelChange values. PostSettingsRebuild defers host.rebuild to a posted message,
 * and WM_NCDESTROY empties the state before calling host.closed.
 */
#include "ui/settings_window_win32.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Private message in the WM_APP range; SettingsWindowProc answers it by calling host.rebuild.
constexpr UINT kRebuildMessage = WM_APP + 0x31;
// Child id given to every control whose table id is ControlId::None; TakesThemeColors treats each
// such control as drawn on the background.
constexpr int kStaticId = -1;
// Font size in 1/96-inch units; MakeFont passes it negated, so it is the character height. At 144
// dpi it becomes lround(13 * 1.5) = 20 pixels.
constexpr int kFontUnits = 13;
constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 600;
constexpr wchar_t kFontName[] = L"Segoe UI";
// Registry key whose AppsUseLightTheme value SystemUsesDarkTheme reads.
constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr DWORD kDarkModeAttribute = 20;
constexpr DWORD kDarkModeAttributeBefore20H1 = 19;

using ModuleHandle = UniqueHandle<HMODULE, FreeLibrary>;

// Copies each UTF-16 code unit into a wchar_t; on Windows both are 16-bit, so surrogate pairs pass
// through unchanged.
std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

COLORREF ColorOf(PanelRgb rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

// The screen's pixels per 1/96 inch.
double UnitScale() {
    const WindowDC screen(nullptr);
    // A missing screen DC or a zero DPI leaves the scale at 1.0, so layouts still get their
    // unscaled sizes; 120 dpi gives 1.25.
    const int dpi = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Rounds half away from zero: 13 units at scale 1.5 is 19.5 and becomes 20.
int Scaled(std::int32_t units, double scale) {
    return static_cast<int>(std::lround(units * scale));
}

GdiObject<HFONT> MakeFont(double scale, int weight) {
    return GdiObject<HFONT>(CreateFontW(-Scaled(kFontUnits, scale), 0, 0, 0, weight, FALSE, FALSE,
                                        FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                        DEFAULT_PITCH | FF_SWISS, kFontName));
}

// Asks the window manager for a title bar of the theme; older systems know the attribute as 19.
void SetTitleBarTheme(HWND window, bool dark) {
    // dwmapi is loaded at run time and freed by the handle when the function returns; without the
    // library or its export the title bar keeps its default look.
    const ModuleHandle dwm(LoadLibraryW(L"dwmapi.dll"));
    if (!dwm) return;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    const auto set = reinterpret_cast<SetAttribute>(
        reinterpret_cast<void*>(GetProcAddress(dwm.Get(), "DwmSetWindowAttribute")));
    if (set == nullptr) return;
    const BOOL value = dark ? TRUE : FALSE;
    // If the newer attribute number is refused, the same value is retried with the older one,
    // whose result is ignored.
    if (FAILED(set(window, kDarkModeAttribute, &value, sizeof(value))))
        set(window, kDarkModeAttributeBefore20H1, &value, sizeof(value));
}

// Themed check boxes draw their text in the theme's own colour, which is dark: in the dark theme
// they go unthemed, so the colour messages decide.
void DrawUnthemed(HWND control) {
    // uxtheme is loaded only for this call; without it or its export the check box keeps the
    // system theme.
    const ModuleHandle uxtheme(LoadLibraryW(L"uxtheme.dll"));
    if (!uxtheme) return;
    using SetTheme = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    const auto set = reinterpret_cast<SetTheme>(
        reinterpret_cast<void*>(GetProcAddress(uxtheme.Get(), "SetWindowTheme")));
    if (set != nullptr) set(control, L"", L"");
}

// Group boxes draw their caption in a colour of their own, whatever the colour messages say:
// in the dark theme the window draws them itself. The old procedure sits in GWLP_USERDATA.
void PaintGroupBox(HWND box, const SettingsWindowState& state) {
    PAINTSTRUCT paint{};
    // With no DC nothing is painted and EndPaint is not reached.
    const HDC dc = BeginPaint(box, &paint);
    if (dc == nullptr) return;
    RECT client{};
    GetClientRect(box, &client);
    const HGDIOBJ oldFont = SelectObject(dc, state.boldFont.Get());
    wchar_t caption[128] = {};
    // Captions longer than 127 characters are cut; length is the count copied and is used for both
    // measuring and drawing.
    const int length = GetWindowTextW(box, caption, 128);
    // DrawText shows "&&" as the "&" it stands for, as the group box itself would.
    RECT text{0, 0, client.right, client.bottom};
    // With DT_CALCRECT nothing is drawn; only text's right and bottom are set to the caption's
    // size.
    DrawTextW(dc, caption, length, &text, DT_SINGLELINE | DT_CALCRECT);
    // The frame's top line runs through the middle of the caption. Example: a caption 16 pixels
    // high and 40 wide gives inset 8, gapLeft 10 and gapRight 54, and the text is drawn from x =
    // 12.
    const int inset = (text.bottom - text.top) / 2;
    const int gapLeft = inset + 2;
    const int gapRight = gapLeft + (text.right - text.left) + 4;
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ColorOf(state.colors.frame)));
    const HGDIOBJ oldPen = SelectObject(dc, pen.Get());
    const int top = inset;
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // The outline starts at the gap's left edge and runs left, down, right, up and back left to
    // gapRight, leaving a gap for the caption; with no caption it ends at x = 0 and closes the
    // frame.
    const POINT outline[] = {{gapLeft, top},  {0, top},     {0, bottom},
                             {right, bottom}, {right, top}, {length > 0 ? gapRight : 0, top}};
    Polyline(dc, outline, static_cast<int>(std::size(outline)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(state.colors.text));
    OffsetRect(&text, gapLeft + 2, 0);
    DrawTextW(dc, caption, length, &text, DT_SINGLELINE);
    // Restores the DC's pen and font before EndPaint; the pen object itself is deleted when pen
    // goes out of scope afterwards.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    EndPaint(box, &paint);
}

// Subclass procedure installed by PaintGroupBoxHere: the box's own GWLP_USERDATA holds its
// original procedure, and the parent's holds the window state.
LRESULT CALLBACK DarkGroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(box, GWLP_USERDATA));
    const auto* state = reinterpret_cast<const SettingsWindowState*>(
        GetWindowLongPtrW(GetParent(box), GWLP_USERDATA));
    // Without state, before WM_NCCREATE stored it or after WM_NCDESTROY cleared it, the box paints
    // itself the usual way.
    if (message == WM_PAINT && state != nullptr) {
        PaintGroupBox(box, *state);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;  // the parent's background shows through
    // Puts the original procedure back as the box is destroyed, then still forwards the message to
    // it.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    return original != nullptr ? CallWindowProcW(original, box, message, wParam, lParam)
                               : DefWindowProcW(box, message, wParam, lParam);
}

// The previous procedure returned by the swap is what DarkGroupBoxProc later reads from
// GWLP_USERDATA; a message arriving between the two calls finds null there and goes to
// DefWindowProcW.
void PaintGroupBoxHere(HWND box) {
    const LONG_PTR original =
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DarkGroupBoxProc));
    SetWindowLongPtrW(box, GWLP_USERDATA, original);
}

// Buttons and labels take "&" for a mnemonic; the captions mean the character.
std::wstring WithoutMnemonics(const std::u16string& caption) {
    std::wstring text;
    // Doubles every ampersand: "Save & quit" becomes "Save && quit", which the control shows as
    // one "&" with no underlined key.
    for (const char16_t c : caption) {
        if (c == u'&') text += L'&';
        text += static_cast<wchar_t>(c);
    }
    return text;
}

struct ControlClass {
    const wchar_t* className;
    DWORD style;
};

// Maps a table entry to its window class and style; the return after the switch covers a kind
// outside the enumeration. Combos get a vertical scroll bar only when listScroll is set.
ControlClass ClassOf(const PanelControl& c) {
    switch (c.kind) {
        case PanelControlKind::GroupBox:
            return {L"BUTTON", BS_GROUPBOX};
        case PanelControlKind::Label:
            return {L"STATIC", SS_LEFT};
        case PanelControlKind::ValueLabel:
            return {L"STATIC", SS_RIGHT};
        case PanelControlKind::Combo:
            return {L"COMBOBOX",
                    CBS_DROPDOWNLIST | WS_TABSTOP | (c.listScroll ? DWORD{WS_VSCROLL} : 0)};
        case PanelControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
        case PanelControlKind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
        case PanelControlKind::ScrollBar:
            return {L"SCROLLBAR", SBS_HORZ | WS_TABSTOP};
    }
    return {L"STATIC", SS_LEFT};
}

// Child lookup by id; null when no control has that id.
HWND Control(HWND window, ControlId id) {
    return GetDlgItem(window, static_cast<int>(id));
}

// Clears the list first, so repeated calls replace rather than append; ClassOf never sets
// CBS_SORT, so index i matches entries[i].
void FillCombo(HWND window, ControlId id, const std::vector<std::u16string>& entries) {
    HWND combo = Control(window, id);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& entry : entries) {
        const std::wstring text = Wide(entry);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void Select(HWND window, ControlId id, std::int32_t index) {
    SendMessageW(Control(window, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Only the two bars have rules; every other id gives null, which OnScroll uses to ignore scroll
// messages from elsewhere.
const ScrollBarRule* RuleOf(ControlId id) {
    if (id == ControlId::ScaleBar) return &kScaleBarRule;
    if (id == ControlId::RotationBar) return &kRotationBarRule;
    return nullptr;
}

// Moves the thumb and writes the matching text into the value label beside it; any bar other than
// ScaleBar is treated as the rotation bar.
void ShowBarValue(HWND window, ControlId bar, std::int32_t position) {
    SetScrollPos(Control(window, bar), SB_CTL, position, TRUE);
    const bool scale = bar == ControlId::ScaleBar;
    const std::wstring text = Wide(scale ? ScaleText(position) : RotationText(position));
    SetWindowTextW(Control(window, scale ? ControlId::ScaleValue : ControlId::RotationValue),
                   text.c_str());
}

// Track and end-of-drag both count as Thumb; codes such as SB_ENDSCROLL fall to Other.
ScrollRequest RequestOf(WORD code) {
    switch (code) {
        case SB_LINELEFT:
            return ScrollRequest::LineLeft;
        case SB_LINERIGHT:
            return ScrollRequest::LineRight;
        case SB_PAGELEFT:
            return ScrollRequest::PageLeft;
        case SB_PAGERIGHT:
            return ScrollRequest::PageRight;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return ScrollRequest::Thumb;
        default:
            return ScrollRequest::Other;
    }
}

// ScrollTarget turns the request, current position and thumb into a new position or none; rotation
// is then snapped, shown and reported.
void OnScroll(HWND window, SettingsWindowState& state, HWND bar, WPARAM wParam) {
    const auto id = static_cast<ControlId>(GetDlgCtrlID(bar));
    const ScrollBarRule* rule = RuleOf(id);
    if (rule == nullptr || state.busy) return;
    // The thumb position comes as 16 bits; the rotation bar's negative half needs the sign.
    const std::int32_t thumb = static_cast<std::int16_t>(HIWORD(wParam));
    const std::optional<std::int32_t> target =
        ScrollTarget(*rule, RequestOf(LOWORD(wParam)), GetScrollPos(bar, SB_CTL), thumb);
    if (!target) return;
    // The snapped value is both shown and reported, so the host sees what the bar shows.
    const std::int32_t position = id == ControlId::RotationBar ? SnapRotation(*target) : *target;
    ShowBarValue(window, id, position);
    // A copy: what the host does may close this window and clear the state.
    const std::function<void(const PanelChange&)> changed = state.host.changed;
    if (changed) changed(PanelChange{id, position});
}

void OnCommand(HWND window, SettingsWindowState& state, WPARAM wParam) {
    if (state.busy) return;
    // LOWORD is the control id and HIWORD the notification code; commands whose id is not in the
    // panel table find no control and are dropped.
    const auto id = static_cast<ControlId>(LOWORD(wParam));
    const PanelControl* control = FindPanelControl(id);
    if (control == nullptr) return;
    const WORD code = HIWORD(wParam);
    PanelChange change{id, 0};
    switch (control->kind) {
        case PanelControlKind::Combo:
            if (code != CBN_SELCHANGE) return;
            // CB_ERR (-1) is passed on unchanged when nothing is selected.
            change.value =
                static_cast<std::int32_t>(SendMessageW(Control(window, id), CB_GETCURSEL, 0, 0));
            break;
        case PanelControlKind::CheckBox:
            if (code != BN_CLICKED) return;
            // The box's state after the click: 1 when checked, otherwise 0.
            change.value = IsDlgButtonChecked(window, static_cast<int>(id)) == BST_CHECKED;
            break;
        case PanelControlKind::Button:
            if (code != BN_CLICKED) return;
            // A push button reports only its id, with value 0.
            break;
        default:
            return;
    }
    const std::function<void(const PanelChange&)> changed = state.host.changed;
    if (changed) changed(change);
}

// Labels, check boxes and group boxes are drawn on the window's background.
bool TakesThemeColors(HWND control) {
    // Combo boxes, push buttons, scroll bars and ids missing from the table give false and keep
    // the system's colours.
    const int id = GetDlgCtrlID(control);
    if (id == kStaticId) return true;
    const PanelControl* c = FindPanelControl(static_cast<ControlId>(id));
    return c != nullptr &&
           (c->kind == PanelControlKind::Label || c->kind == PanelControlKind::ValueLabel ||
            c->kind == PanelControlKind::CheckBox || c->kind == PanelControlKind::GroupBox);
}

// Null before WM_NCCREATE and after WM_NCDESTROY.
SettingsWindowState* StateOf(HWND window) {
    return reinterpret_cast<SettingsWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK SettingsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries CreateWindowExW's last argument, the SettingsWindowState; storing it
    // here lets the messages that follow during creation already reach the state.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    SettingsWindowState* state = StateOf(window);
    // Messages before WM_NCCREATE and after WM_NCDESTROY get default handling.
    if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            // Paints the whole client area with the theme brush instead of the class's
            // COLOR_WINDOW brush; returning 1 says the background is done.
            FillRect(reinterpret_cast<HDC>(wParam), &client, state->background.Get());
            return 1;
        }
        case WM_CTLCOLORSTATIC:
            // A combo box may ask too; its field keeps the system's colours.
            if (!TakesThemeColors(reinterpret_cast<HWND>(lParam)))
                return DefWindowProcW(window, message, wParam, lParam);
            [[fallthrough]];
        // The brush returned is owned by state and lives until WM_NCDESTROY; TRANSPARENT keeps the
        // text from drawing its own background cell.
        case WM_CTLCOLORBTN: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            const bool enabled = IsWindowEnabled(reinterpret_cast<HWND>(lParam)) != FALSE;
            SetTextColor(dc, ColorOf(enabled ? state->colors.text : state->colors.disabledText));
            SetBkColor(dc, ColorOf(state->colors.background));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(state->background.Get());
        }
        case WM_COMMAND:
            OnCommand(window, *state, wParam);
            return 0;
        case WM_HSCROLL:
            // A WM_HSCROLL with null lParam comes from a window scroll bar, not a control, and is
            // ignored.
            if (lParam != 0) OnScroll(window, *state, reinterpret_cast<HWND>(lParam), wParam);
            return 0;
        case kRebuildMessage: {
            // Copied before the call, as in OnScroll, so the host may destroy the window and clear
            // the state while rebuild runs.
            const std::function<void()> rebuild = state->host.rebuild;
            if (rebuild) rebuild();
            return 0;
        }
        case WM_NCDESTROY: {
            // Cleared first, so any message the window still gets goes to DefWindowProcW.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            // Moved out before the reset would destroy it, and called last, so the host sees a
            // window whose state is already empty.
            const std::function<void()> closed = std::move(state->host.closed);
            // The controls are gone by now, so nothing uses the fonts or the brush any more.
            *state = SettingsWindowState{};
            if (closed) closed();
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A second window finds the class already registered and reuses it instead of failing on duplicate
// registration.
bool RegisterSettingsClass(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, kSettingsWindowClassName, &existing)) return true;
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = SettingsWindowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    cls.lpszClassName = kSettingsWindowClassName;
    return RegisterClassExW(&cls) != 0;
}

// Creates one child per table entry in table order, which is also tab order; entries that fail to
// create are skipped. The fixed combos are filled here, while the coat and keyboard lists are left
// to FillSettingsWindow.
void CreateControls(HWND window, const SettingsWindowState& state, double scale, bool elevated) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const PanelControl& c : PanelControls()) {
        const ControlClass cls = ClassOf(c);
        const std::wstring caption = WithoutMnemonics(
            c.id == ControlId::RestartAsAdmin ? RestartAsAdminCaption(state.english, elevated)
                                              : PanelText(c.caption, state.english));
        // Controls without a table id all share kStaticId, so GetDlgItem cannot single them out;
        // they are only drawn.
        const int id = c.id == ControlId::None ? kStaticId : static_cast<int>(c.id);
        HWND control =
            CreateWindowExW(0, cls.className, caption.c_str(), WS_CHILD | WS_VISIBLE | cls.style,
                            Scaled(c.rect.x, scale), Scaled(c.rect.y, scale),
                            Scaled(c.rect.width, scale), Scaled(c.rect.height, scale), window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (control == nullptr) continue;
        // The group box subclass reads state through the parent window, so it needs no data of its
        // own.
        if (state.dark && c.kind == PanelControlKind::CheckBox) DrawUnthemed(control);
        if (state.dark && c.kind == PanelControlKind::GroupBox) PaintGroupBoxHere(control);
        const HFONT font =
            c.kind == PanelControlKind::GroupBox ? state.boldFont.Get() : state.font.Get();
        // FALSE skips an immediate redraw, since the window is not yet shown; the fonts stay owned
        // by state.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    const bool english = state.english;
    FillCombo(window, ControlId::EyeCombo, EyeEntries(english));
    FillCombo(window, ControlId::TabletCombo, TabletEntries(english));
    FillCombo(window, ControlId::CaptureCombo, CaptureEntries(english));
    FillCombo(window, ControlId::LanguageCombo, LanguageEntries());
    for (const ControlId bar : {ControlId::ScaleBar, ControlId::RotationBar}) {
        const ScrollBarRule* rule = RuleOf(bar);
        // rule is not null here because RuleOf knows both ids.
        SetScrollRange(Control(window, bar), SB_CTL, rule->minimum, rule->maximum, FALSE);
    }
}

}  // namespace

// Any failure to read the value, including a missing key, leaves light at 1 and so reports the
// light theme.
bool SystemUsesDarkTheme() {
    DWORD light = 1;
    DWORD size = sizeof(light);
    return RegGetValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                        nullptr, &light, &size) == ERROR_SUCCESS &&
           light == 0;
}

// state is filled before CreateWindowExW because the window procedure reads the brush and colours
// from the first messages on. The window lacks WS_VISIBLE, so the caller shows it.
HWND CreateSettingsWindow(SettingsWindowState& state, bool english, bool elevated) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterSettingsClass(instance)) return nullptr;
    const double scale = UnitScale();
    state.english = english;
    state.dark = SystemUsesDarkTheme();
    state.colors = state.dark ? kDarkPanelColors : kLightPanelColors;
    state.background = GdiObject<HBRUSH>(CreateSolidBrush(ColorOf(state.colors.background)));
    state.font = MakeFont(scale, kRegularWeight);
    state.boldFont = MakeFont(scale, kBoldWeight);
    state.busy = false;

    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    // The panel size is the client area; AdjustWindowRectEx grows it by the caption and borders of
    // kStyle.
    RECT frame{0, 0, Scaled(kPanelWidth, scale), Scaled(kPanelHeight, scale)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area: a 1920-by-1040 area and a 600-by-400 window give x = 660 and y =
    // 320.
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;
    const std::wstring title = Wide(PanelWindowTitle(english));
    HWND window = CreateWindowExW(0, kSettingsWindowClassName, title.c_str(), kStyle, x, y, width,
                                  height, nullptr, nullptr, instance, &state);
    // Resetting releases the fonts and brush made above and also clears host, so a failed call
    // leaves state empty.
    if (window == nullptr) {
        state = SettingsWindowState{};
        return nullptr;
    }
    // CreateControls comes after the window exists and reads state.dark and both fonts.
    SetTitleBarTheme(window, state.dark);
    CreateControls(window, state, scale, elevated);
    return window;
}

void FillSettingsWindow(HWND window, SettingsWindowState& state, const PanelValues& v) {
    if (window == nullptr) return;
    // Raised across all updates so any notification they cause is dropped by OnCommand and
    // OnScroll instead of being reported as a user change.
    state.busy = true;
    // Each list is filled before its selection is set, since filling resets the selection.
    FillCombo(window, ControlId::CoatCombo, v.coats);
    Select(window, ControlId::CoatCombo, v.coat);
    Select(window, ControlId::EyeCombo, v.eye);
    FillCombo(window, ControlId::KeyboardCombo, v.keyboards);
    Select(window, ControlId::KeyboardCombo, v.keyboard);
    ShowBarValue(window, ControlId::ScaleBar, v.scalePercent);
    ShowBarValue(window, ControlId::RotationBar, v.rotation);
    for (const PanelCheck& check : v.checks) {
        CheckDlgButton(window, static_cast<int>(check.id),
                       check.checked ? BST_CHECKED : BST_UNCHECKED);
    }
    // Only these two controls are enabled or disabled here; disabled labels and check boxes draw
    // in colors.disabledText.
    EnableWindow(Control(window, ControlId::HideOnDesktop), v.hideOnDesktopEnabled);
    EnableWindow(Control(window, ControlId::RestartAsAdmin), v.restartAsAdminEnabled);
    Select(window, ControlId::TabletCombo, v.tablet);
    Select(window, ControlId::CaptureCombo, v.capture);
    Select(window, ControlId::LanguageCombo, v.language);
    state.busy = false;
}

void PostSettingsRebuild(HWND window) {
    // Posting rather than calling means rebuild runs from the message loop after the current
    // notification has returned.
    PostMessageW(window, kRebuildMessage, 0, 0);
}
