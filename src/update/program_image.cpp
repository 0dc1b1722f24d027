/*
 * Checks downloaded bytes as a 64-bit Windows GUI executable by walking its headers in order: DOS
 * header, PE signature, file header, optional header, then every section header. Each step checks
 * bounds with Fits before it reads. The first reason found is returned, so Runnable means every
 * check passed.
 */
#include "update/program_image.h"

#include <cstdint>

namespace {

constexpr size_t kDosHeaderSize = 64;
constexpr size_t kPeOffsetField = 0x3C;
constexpr size_t kFileHeaderSize = 20;
constexpr size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kSubsystemField = 68;  // within the optional header of PE32+
constexpr std::uint16_t kSubsystemWindowsGui = 2;

// Reads up to 4 bytes little-endian from at; callers check the bounds first. For example, the
// bytes 0x64 0x86 read as 0x8664.
std::uint32_t Read(std::string_view bytes, size_t at, size_t size) {
    std::uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool Fits(std::string_view bytes, std::uint64_t at, std::uint64_t size) {
    // The check is written as a subtraction after the at test, so at + size can never overflow.
    return at <= bytes.size() && size <= bytes.size() - at;
}

}  // namespace

ProgramImageCheck CheckProgramImage(std::string_view bytes) {
    if (bytes.size() < kDosHeaderSize || bytes[0] != 'M' || bytes[1] != 'Z') {
        return ProgramImageCheck::NoDosHeader;
    }
    // The offset field at 0x3C lies inside the 64-byte header checked above, so this read stays in
    // bounds.
    const std::uint64_t pe = Read(bytes, kPeOffsetField, 4);
    // The range covers the 4-byte signature plus the 20-byte file header, so the reads up to
    // fileHeader + 18 stay in bounds.
    if (!Fits(bytes, pe, 4 + kFileHeaderSize) ||
        bytes.substr(pe, 4) != std::string_view("PE\0\0", 4)) {
        return ProgramImageCheck::NoPeHeader;
    }
    const size_t fileHeader = pe + 4;
    if (Read(bytes, fileHeader, 2) != kMachineAmd64) return ProgramImageCheck::NotX64;
    const std::uint32_t sectionCount = Read(bytes, fileHeader + 2, 2);
    const std::uint32_t optionalSize = Read(bytes, fileHeader + 16, 2);
    const std::uint32_t characteristics = Read(bytes, fileHeader + 18, 2);
    if ((characteristics & kExecutableImage) == 0 || (characteristics & kDll) != 0) {
        return ProgramImageCheck::NotAProgram;
    }
    const size_t optional = fileHeader + kFileHeaderSize;
    // The optional header must reach the two-byte subsystem field at offset 68, which means at
    // least 70 bytes, and must fit in the file. This also covers the magic read at its start.
    if (optionalSize < kSubsystemField + 2 || !Fits(bytes, optional, optionalSize)) {
        return ProgramImageCheck::NoPeHeader;
    }
    if (Read(bytes, optional, 2) != kPe32PlusMagic) return ProgramImageCheck::NotX64;
    if (Read(bytes, optional + kSubsystemField, 2) != kSubsystemWindowsGui) {
        return ProgramImageCheck::NotGui;
    }
    const std::uint64_t sections = optional + optionalSize;
    // The section table follows the optional header. Its size is computed in 64 bits, so even
    // 65535 sections times 40 bytes cannot wrap.
    if (sectionCount == 0 ||
        !Fits(bytes, sections, std::uint64_t{sectionCount} * kSectionHeaderSize)) {
        return ProgramImageCheck::SectionPastEnd;
    }
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const size_t header = sections + i * kSectionHeaderSize;
        const std::uint32_t rawSize = Read(bytes, header + 16, 4);
        const std::uint32_t rawOffset = Read(bytes, header + 20, 4);
        // A section with no raw data has nothing in the file to check, so its offset is ignored.
        if (rawSize != 0 && !Fits(bytes, rawOffset, rawSize))
            return ProgramImageCheck::SectionPastEnd;
    }
    return ProgramImageCheck::Runnable;
}
