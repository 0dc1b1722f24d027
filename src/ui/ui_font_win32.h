#pragma once

// The font family of the program's own windows (the dressing room, the settings window).

// The first family installed among "Microsoft YaHei UI", "Microsoft YaHei" and "Segoe UI", else
// GDI+'s generic sans-serif family; looked up once per run, after GDI+ has started.
const wchar_t* UiFontFamilyName();
