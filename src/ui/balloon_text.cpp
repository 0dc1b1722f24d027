#include "ui/balloon_text.h"

#include <algorithm>

namespace {

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

void CopyTruncated(std::wstring_view text, wchar_t* out, std::size_t capacity) {
    if (capacity == 0) return;
    std::size_t n = std::min(text.size(), capacity - 1);
    // Half a pair would show as a box; the pair goes whole or not at all.
    if (n < text.size() && n > 0 && IsHighSurrogate(text[n - 1])) --n;
    std::copy_n(text.begin(), n, out);
    out[n] = L'\0';
}
