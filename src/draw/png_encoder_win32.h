#pragma once

// The class id of GDI+'s PNG encoder, for saving bitmaps as PNG files.

#include "base/gdiplus_include_win32.h"

// False when GDI+ lists no PNG encoder (or cannot list them).
bool FindPngEncoder(CLSID& clsid);
