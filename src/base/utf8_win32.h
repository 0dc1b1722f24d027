#pragma once

#include <string>
#include <string_view>

// UTF-8 text as UTF-16 (MultiByteToWideChar, code page UTF-8); empty when it cannot be converted.
std::wstring WideFromUtf8(std::string_view text);
