/*
 * Picks the font family for the program's own windows and caches it. The first installed candidate
 * name wins. Failing that, GDI+'s generic sans-serif family is used. If even that cannot be named,
 * the first candidate is returned anyway. The function-local static holds the string for the rest
 * of the run, so the returned pointer stays valid.
 */
#include "ui/ui_font_win32.h"

#include <string>

#include "base/gdiplus_include_win32.h"

namespace {

constexpr const wchar_t* kUiFontCandidates[] = {L"Microsoft YaHei UI", L"Microsoft YaHei",
                                                L"Segoe UI"};

std::wstring FindUiFontFamily() {
    for (const wchar_t* name : kUiFontCandidates) {
        const Gdiplus::FontFamily family(name);
        if (family.IsAvailable() != FALSE) return name;
    }
    wchar_t generic[LF_FACESIZE] = {};
    if (const Gdiplus::FontFamily* family = Gdiplus::FontFamily::GenericSansSerif();
        family != nullptr && family->GetFamilyName(generic) == Gdiplus::Ok) {
        return generic;
    }
    return kUiFontCandidates[0];
}

}  // namespace

const wchar_t* UiFontFamilyName() {
    // The static is initialized on the first call only, so GDI+ must already be running at that
    // point; every later call returns the same pointer.
    static const std::wstring name = FindUiFontFamily();
    return name.c_str();
}
