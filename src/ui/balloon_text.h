#pragma once

#include <cstddef>
#include <string_view>

// Copies as much of text into out as fits with its terminating null (capacity counts the
// null); a cut never splits a surrogate pair. A long text is cut, never refused.
void CopyTruncated(std::wstring_view text, wchar_t* out, std::size_t capacity);
