/*
 * Finds GDI+'s PNG encoder by scanning the list of installed image encoders for the image/png MIME
 * type.
 */
#include "draw/png_encoder_win32.h"

#include <string_view>
#include <vector>

bool FindPngEncoder(CLSID& clsid) {
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<unsigned char> buffer(size);
    // The buffer is size bytes, not count entries, because it holds the ImageCodecInfo array
    // followed by the strings its entries point into.
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring_view(codecs[i].MimeType) == L"image/png") {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}
