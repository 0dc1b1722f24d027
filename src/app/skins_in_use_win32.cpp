#include "app/skins_in_use_win32.h"

#include "desk/keyboard_themes.h"
#include "render/coat_themes.h"

const CatSkin& CurrentCatSkin(const PetApp& app) {
    // A worn id whose file has gone falls back to the built-in coat; Settings keep the id.
    return WornCatSkin(app.settings, FindSkin(app.catLibrary, app.settings.CustomSkin));
}

const KeyboardSkin& CurrentKeyboardSkin(const PetApp& app) {
    return WornKeyboardSkin(app.settings,
                            FindSkin(app.keyboardLibrary, app.settings.CustomKeyboard));
}
