/*
 * Builds a minimal 64-bit GUI PE image in memory and checks that CheckProgramImage reports it as
 * runnable, while each single-field change or truncation gives its own ProgramImageCheck result.
 * The offsets follow the PE layout: a DOS header whose field at 0x3C points to the signature, then
 * the file header, the optional header and the section table. Each table case starts from a fresh
 * image, so only one change is tested at a time.
 */
#include "update/program_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The "PE\0\0" signature sits at 0x80; the 20-byte file header follows it, then a 240-byte PE32+
// optional header, so the section table starts at 0x188.
constexpr size_t kPe = 0x80;
constexpr size_t kFileHeader = kPe + 4;
constexpr size_t kOptional = kFileHeader + 20;
constexpr size_t kOptionalSize = 240;
constexpr size_t kSections = kOptional + kOptionalSize;

// Little-endian: 0x8664 with size 2 writes 0x64, then 0x86.
void Put(std::string& bytes, size_t at, std::uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The headers of a 64-bit GUI program with two sections whose data fill the file to its end.
std::string SmallProgram() {
    std::string bytes(0x600, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put(bytes, 0x3C, kPe, 4);
    bytes.replace(kPe, 4, std::string("PE\0\0", 4));
    Put(bytes, kFileHeader, 0x8664, 2);
    Put(bytes, kFileHeader + 2, 2, 2);
    Put(bytes, kFileHeader + 16, kOptionalSize, 2);
    Put(bytes, kFileHeader + 18, 0x0022, 2);  // executable, large-address aware
    Put(bytes, kOptional, 0x20B, 2);
    Put(bytes, kOptional + 68, 2, 2);  // Windows GUI
    Put(bytes, kSections + 16, 0x200, 4);
    Put(bytes, kSections + 20, 0x200, 4);
    Put(bytes, kSections + 40 + 16, 0x200, 4);
    Put(bytes, kSections + 40 + 20, 0x400, 4);
    return bytes;
}

}  // namespace

TEST(ProgramImageTest, OnlyAWhole64BitGuiProgramRuns) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
        ProgramImageCheck expected;
    };
    // For example, resizing to 0x500 leaves the second section, 0x400 plus 0x200, past the end;
    // 0xFFFFFF00 plus 0x200 wraps in 32 bits; 60 sections need 2400 bytes of table after 0x188 in
    // a 0x600-byte file.
    const Case cases[] = {
        {"the program", [](std::string&) {}, ProgramImageCheck::Runnable},
        {"an HTML page", [](std::string& b) { b = std::string(20000, '<'); },
         ProgramImageCheck::NoDosHeader},
        {"MZ alone", [](std::string& b) { b.resize(2); }, ProgramImageCheck::NoDosHeader},
        {"truncated in the headers", [](std::string& b) { b.resize(kPe + 10); },
         ProgramImageCheck::NoPeHeader},
        {"truncated in the last section", [](std::string& b) { b.resize(0x500); },
         ProgramImageCheck::SectionPastEnd},
        {"PE offset past the end", [](std::string& b) { Put(b, 0x3C, 0xFFFFFFF0u, 4); },
         ProgramImageCheck::NoPeHeader},
        {"32-bit", [](std::string& b) { Put(b, kFileHeader, 0x14C, 2); },
         ProgramImageCheck::NotX64},
        {"PE32 optional header", [](std::string& b) { Put(b, kOptional, 0x10B, 2); },
         ProgramImageCheck::NotX64},
        {"DLL", [](std::string& b) { Put(b, kFileHeader + 18, 0x2022, 2); },
         ProgramImageCheck::NotAProgram},
        {"object file", [](std::string& b) { Put(b, kFileHeader + 18, 0x0020, 2); },
         ProgramImageCheck::NotAProgram},
        {"console", [](std::string& b) { Put(b, kOptional + 68, 3, 2); },
         ProgramImageCheck::NotGui},
        {"section past the end", [](std::string& b) { Put(b, kSections + 40 + 16, 0x400, 4); },
         ProgramImageCheck::SectionPastEnd},
        {"section offset wraps", [](std::string& b) { Put(b, kSections + 20, 0xFFFFFF00u, 4); },
         ProgramImageCheck::SectionPastEnd},
        {"section table past the end", [](std::string& b) { Put(b, kFileHeader + 2, 60, 2); },
         ProgramImageCheck::SectionPastEnd},
        {"no sections", [](std::string& b) { Put(b, kFileHeader + 2, 0, 2); },
         ProgramImageCheck::SectionPastEnd},
        {"optional header too short", [](std::string& b) { Put(b, kFileHeader + 16, 16, 2); },
         ProgramImageCheck::NoPeHeader},
    };
    // Each case changes a fresh copy, so the changes never add up.
    for (const Case& c : cases) {
        std::string bytes = SmallProgram();
        c.change(bytes);
        EXPECT_EQ(CheckProgramImage(bytes), c.expected) << c.what;
    }
}
