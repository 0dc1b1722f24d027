/*
 * Holds the limits and messages of each skin kind, and the import decisions that need no file
 * system: whether to write a skin to its content-named target, and where a dropped file goes.
 */
#include "skins/skin_import.h"

#include <array>

#include "skins/cat_skin_reader.h"
#include "skins/keyboard_skin_reader.h"
#include "skins/skin_file.h"

namespace {

constexpr std::array<SkinKindRules, 2> kRules{{
    {kCatSkinFileLimit, "皮肤文件超过 2 MB 上限", "无法创建皮肤文件夹 %APPDATA%\\Mewlark\\skins",
     "无法写入皮肤文件夹 %APPDATA%\\Mewlark\\skins", "保存皮肤失败（磁盘已满或没有权限？）",
     L".mewlark"},
    {kKeyboardSkinFileLimit, "键盘皮肤文件超过 256 KB 上限",
     "无法创建键盘皮肤文件夹 %APPDATA%\\Mewlark\\keyboards",
     "无法写入键盘皮肤文件夹 %APPDATA%\\Mewlark\\keyboards",
     "保存键盘皮肤失败（磁盘已满或没有权限？）", L".mewlkb"},
}};

}  // namespace

const SkinKindRules& RulesFor(SkinKind kind) {
    // Cat maps to the first entry; any other kind maps to the keyboard entry.
    return kRules[kind == SkinKind::Cat ? 0 : 1];
}

StoreDecision DecideStore(const std::string* existing, bool existingReadable,
                          std::string_view incoming) {
    // With no existing target the file is written. An existing one is left alone, and the import
    // succeeds only if it reads back byte for byte equal to the incoming file.
    if (existing == nullptr) return StoreDecision::Write;
    if (!existingReadable) return StoreDecision::Refuse;
    return *existing == incoming ? StoreDecision::AlreadyStored : StoreDecision::Refuse;
}

SkinFileRoute RouteDroppedFile(bool isKeyboardSkinFile, std::string_view lowerExtension) {
    // The keyboard test comes first, so a file it accepts is never routed as a cat skin.
    if (isKeyboardSkinFile) return SkinFileRoute::KeyboardSkin;
    if (lowerExtension == "mewlark") return SkinFileRoute::CatSkin;
    return SkinFileRoute::Ignore;
}

bool IsKeyboardSkinFileWith(std::string_view lowerExtension,
                            const std::function<bool(std::string& bytes)>& readJson) {
    // Extensions arrive lower-cased and without the dot. Only a .json file is read, and only then
    // is its content checked.
    if (lowerExtension == "mewlkb") return true;
    if (lowerExtension != "json") return false;
    std::string bytes;
    return readJson(bytes) && IsKeyboardSkinDocument(bytes);
}
