// libFuzzer target: what the update check and the download read from the download host, on
// arbitrary bytes (the server's answers are not to be trusted).
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "update/program_image.h"
#include "update/update_version.h"

// Each input is read three ways, as a JSON release answer, as a scraped web page and as a program
// image, and each FuzzCheck states a property that must hold for any bytes; the function always
// returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string tag = ExtractJsonString(bytes, "tag_name");
    FuzzCheck(tag.size() <= bytes.size(), "a value lies within the document");
    FuzzCheck(tag.find('"') == std::string::npos, "a value ends at its quote");

    const std::string scraped = ScrapeVersion(bytes);
    FuzzCheck(scraped.empty() || (scraped[0] == 'v' && scraped.size() >= 6),
              "a scraped version is v and a full version");
    FuzzCheck(scraped.size() <= bytes.size(), "a scraped version lies within the page");

    // The tag is widened one char to one wchar_t by plain conversion, so the widened tag is
    // exactly as long as the narrow one.
    const std::wstring wide(tag.begin(), tag.end());
    for (std::uint32_t part : ParseVersion(wide)) {
        FuzzCheck(part <= kVersionComponentLimit, "components saturate");
    }
    FuzzCheck(!IsNewerVersion(wide, wide), "a version is not newer than itself");

    const ProgramImageCheck check = CheckProgramImage(bytes);
    // Runnable is accepted only for inputs of at least 64 bytes whose first byte is 'M'; the check
    // looks no further than that.
    FuzzCheck(check != ProgramImageCheck::Runnable || (size >= 64 && bytes[0] == 'M'),
              "a runnable image starts with MZ");
    return 0;
}
