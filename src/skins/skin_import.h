#pragma once

// The decisions of importing skin files, apart from the file system: the limits and messages
// of each kind, what to do when the content-named target already exists, and how dropped or
// chosen files are routed.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

enum class SkinKind { Cat, Keyboard };

struct SkinKindRules {
    std::size_t limit;                  // bytes a file may have
    std::string_view tooBigMessage;     // a file above the limit
    std::string_view folderMessage;     // the folder could not be created
    std::string_view createMessage;     // the temporary file could not be created
    std::string_view saveMessage;       // writing, flushing, closing or moving failed
    std::wstring_view storedExtension;  // of the stored copy, whatever the source's
};

const SkinKindRules& RulesFor(SkinKind kind);

// Two different files whose bytes give the same id: the stored one is kept.
inline constexpr std::string_view kSameIdDifferentMessage =
    "文件夹里已有一个编号相同但内容不同的皮肤，没有替换它";

enum class StoreDecision {
    Write,          // no stored copy yet
    AlreadyStored,  // the same bytes are stored: nothing to do
    Refuse,         // different bytes under the same name: change nothing
};

// existing is null when the target does not exist; an unreadable target is passed as
// unreadable and refused, since it cannot be shown to hold the same bytes.
StoreDecision DecideStore(const std::string* existing, bool existingReadable,
                          std::string_view incoming);

// Files taken from one drop; the rest are ignored.
inline constexpr std::size_t kMaxDroppedFiles = 16;

enum class SkinFileRoute { Ignore, CatSkin, KeyboardSkin };

// A dropped file: a keyboard skin, else a ".mewlark" file (any case), else nothing.
SkinFileRoute RouteDroppedFile(bool isKeyboardSkinFile, std::string_view lowerExtension);

// Whether a file is a keyboard skin: ".mewlkb" always; ".json" when readJson reads it
// (256 KB limit) and its outermost object has a "colors" object.
bool IsKeyboardSkinFileWith(std::string_view lowerExtension,
                            const std::function<bool(std::string& bytes)>& readJson);
