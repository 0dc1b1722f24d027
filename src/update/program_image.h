#pragma once

// Whether downloaded bytes are a whole 64-bit Windows program, checked before anything runs them.

#include <string_view>

enum class ProgramImageCheck {
    Runnable,
    NoDosHeader,     // too short for the "MZ" header, or no "MZ"
    NoPeHeader,      // the offset it names holds no "PE\0\0" header within the file
    NotX64,          // another machine
    NotAProgram,     // a DLL, or no executable image
    NotGui,          // a console or other subsystem
    SectionPastEnd,  // a section's raw data lies outside the file
};

ProgramImageCheck CheckProgramImage(std::string_view bytes);
