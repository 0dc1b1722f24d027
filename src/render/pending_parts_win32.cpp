#include "render/pending_parts_win32.h"

// Empty until their drawers exist; see the header.

void DrawDouniScenePending(Canvas&, const PetState&, const CatSkin&, const KeyboardSkin&,
                           std::int32_t, bool, bool) {}
