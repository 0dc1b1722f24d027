/*
 * Turns MenuEntry data into a Win32 pop-up menu and shows it. BuildPopupMenu walks the entries in
 * order, keeping a stack of submenus opened by SubmenuStart and attaching each one to its parent
 * at SubmenuEnd. Each item's command identifier is its index plus one, so ShowContextMenu maps
 * what TrackPopupMenu returns straight back to entries.
 */
#include "ui/context_menu_win32.h"

#include <string>
#include <vector>

namespace {

// A menu shows "&" as the underline of the next letter; "&&" shows one "&".
std::wstring MenuCaption(const std::u16string& caption) {
    // Each char16_t maps to one wchar_t, which is 16 bits on Windows. "Orange & White Cat" becomes
    // "Orange && White Cat", so the ampersand shows instead of marking an accelerator.
    std::wstring text;
    text.reserve(caption.size());
    for (char16_t c : caption) {
        if (c == u'&') text.push_back(L'&');
        text.push_back(static_cast<wchar_t>(c));
    }
    return text;
}

UINT ItemFlags(const MenuEntry& entry) {
    UINT flags = MF_STRING;
    if (entry.greyed) flags |= MF_GRAYED;
    if (entry.checked) flags |= MF_CHECKED;
    return flags;
}

struct OpenSubmenu {
    MenuHandle menu;
    std::wstring caption;
};

}  // namespace

MenuHandle BuildPopupMenu(const std::vector<MenuEntry>& entries) {
    MenuHandle root(CreatePopupMenu());
    if (!root) return root;
    std::vector<OpenSubmenu> open;  // submenus being filled, innermost last
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        HMENU into = open.empty() ? root.Get() : open.back().menu.Get();
        switch (entry.kind) {
            case MenuEntryKind::Item:
                // Index plus one because TrackPopupMenu with TPM_RETURNCMD returns 0 for a
                // dismissal.
                AppendMenuW(into, ItemFlags(entry), static_cast<UINT_PTR>(i + 1),
                            MenuCaption(entry.caption).c_str());
                break;
            case MenuEntryKind::Separator:
                AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
                break;
            case MenuEntryKind::SubmenuStart:
                open.push_back({MenuHandle(CreatePopupMenu()), MenuCaption(entry.caption)});
                // If a submenu cannot be created, the whole build fails and an empty handle is
                // returned.
                if (!open.back().menu) return MenuHandle();
                break;
            case MenuEntryKind::SubmenuEnd: {
                // An unmatched SubmenuEnd is ignored. A SubmenuStart with no end leaves its
                // submenu unattached, so it never shows.
                if (open.empty()) break;
                OpenSubmenu done = std::move(open.back());
                open.pop_back();
                HMENU parent = open.empty() ? root.Get() : open.back().menu.Get();
                // Once appended, the parent owns the submenu and destroys it with itself.
                if (AppendMenuW(parent, MF_POPUP, reinterpret_cast<UINT_PTR>(done.menu.Get()),
                                done.caption.c_str()))
                    done.menu.Release();
                break;
            }
        }
    }
    return root;
}

MenuCommand ShowContextMenu(HWND owner, POINT at, const std::vector<MenuEntry>& entries) {
    const MenuHandle menu = BuildPopupMenu(entries);
    if (!menu) return {};
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu.Get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
    // Lets the owner's message loop run once after the menu closes, so the next menu opens and
    // closes properly.
    PostMessageW(owner, WM_NULL, 0, 0);
    // A returned identifier outside the entries is treated as a dismissal.
    if (chosen == 0 || chosen > entries.size()) return {};
    return entries[chosen - 1].command;
}
