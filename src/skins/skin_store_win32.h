#pragma once

// The file system side of skin folders: reading whole files, listing a folder's skins and
// storing an imported file under its id.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "skins/cat_skin.h"
#include "skins/keyboard_skin.h"
#include "skins/skin_import.h"

// Opens with read sharing, refuses files above limit with tooBigMessage; other failures give
// "无法打开这个文件" or "无法读取这个文件".
bool ReadWholeFile(const std::wstring& path, std::size_t limit, std::string_view tooBigMessage,
                   std::string& bytes, std::string& error);

enum class AtomicWrite { Written, CreateFailed, SaveFailed };

// Puts bytes at target so that the target is either untouched or complete: a temporary file
// created new beside it, written, flushed and closed, then moved over the target with
// write-through. On failure the temporary file is deleted.
AtomicWrite WriteFileAtomically(const std::wstring& target, std::string_view bytes);

// The skins of a folder that read without error, sorted by name; a missing folder gives none.
std::vector<CatSkin> ReadCatSkinFolder(const std::wstring& folder);
// ".mewlkb" files, then ".json" ones; a skin whose id is listed already is left out.
std::vector<KeyboardSkin> ReadKeyboardSkinFolder(const std::wstring& folder);

// Reads and checks one skin file and stores it in folder as id + the kind's extension.
// ensureFolder creates the folder. Identical bytes already stored count as success.
bool StoreSkinFile(SkinKind kind, const std::wstring& source, const std::wstring& folder,
                   const std::function<bool()>& ensureFolder, std::string& id, std::string& error);

// StoreSkinFile into CatSkinFolder() / KeyboardSkinFolder().
bool ImportCatSkin(const std::wstring& path, std::string& id, std::string& error);
bool ImportKeyboardSkin(const std::wstring& path, std::string& id, std::string& error);

// How a dropped or chosen file is routed: ".mewlkb", or ".json" with a "colors" object.
bool IsKeyboardSkinFile(const std::wstring& path);
