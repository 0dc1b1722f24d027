#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "skins/cat_skin.h"
#include "skins/keyboard_skin.h"

// The skins of one folder that read without error, in ascending byte order of their UTF-8
// names. Rebuilt from the folder, never edited in place.
template <typename Skin>
struct SkinLibrary {
    std::vector<Skin> skins;
};

using CatSkinLibrary = SkinLibrary<CatSkin>;
using KeyboardSkinLibrary = SkinLibrary<KeyboardSkin>;

// The skin with this id, or null.
template <typename Skin>
const Skin* FindSkin(const SkinLibrary<Skin>& library, std::string_view id) {
    if (id.empty()) return nullptr;
    for (const Skin& skin : library.skins) {
        if (skin.id == id) return &skin;
    }
    return nullptr;
}

template <typename Skin>
void SortSkinsByName(std::vector<Skin>& skins) {
    std::stable_sort(skins.begin(), skins.end(),
                     [](const Skin& a, const Skin& b) { return a.name < b.name; });
}

// How the last import went, for the dressing room's status line.
enum class ImportStatusKind : std::int32_t { Neutral = 0, Success = 1, Failure = 2 };

struct ImportStatus {
    std::wstring text;
    ImportStatusKind kind = ImportStatusKind::Neutral;
};
