// mewlark-snapshot: draws the pet exactly as one overlay frame would (DIB
// section, 32-bit premultiplied, ComposeFrame) and writes it as an ordinary
// RGBA PNG.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "draw/dib_surface_win32.h"
#include "desk/keyboard_themes.h"
#include "render/coat_themes.h"
#include "render/compose_frame_win32.h"
#include "settings/settings.h"
#include "settings/settings_rules.h"
#include "skins/cat_skin_reader.h"
#include "skins/keyboard_skin.h"
#include "draw/png_encoder_win32.h"
#include "skins/keyboard_skin_reader.h"
#include "skins/skin_file.h"
#include "snapshot/snapshot_options.h"
#include "snapshot/snapshot_script.h"

namespace {

// Writes premultiplied pixels as straight-alpha RGBA.
bool SavePng(const std::uint32_t* pixels, int width, int height, const std::wstring& path) {
    Gdiplus::Bitmap out(width, height, PixelFormat32bppARGB);
    if (out.GetLastStatus() != Gdiplus::Ok) return false;
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (out.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    // GDI+ may pad each locked row, so destination rows are addressed through data.Stride while
    // the source is read as tightly packed width-by-height pixels.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(data.Scan0) +
                                                     y * data.Stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            const std::uint32_t a = p >> 24;
            // A fully transparent pixel is written as zero and skips the divide, since
            // un-premultiplying would divide by zero.
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            // Un-premultiplies one channel with rounding and clamps to 255. For example, a = 128
            // and c = 64 gives (16320 + 64) / 128 = 128.
            auto straight = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            row[x] = (a << 24) | (straight((p >> 16) & 0xFF) << 16) |
                     (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
        }
    }
    out.UnlockBits(&data);
    CLSID png{};
    // The pixels are converted before the encoder is looked up, so a missing PNG encoder still
    // fails only after that work is done.
    if (!FindPngEncoder(png)) return false;
    return out.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

bool Shoot(const std::string& file, const SnapshotSimulation& sim, const CatSkin& skin,
           const KeyboardSkin& keyboard, bool green) {
    // The output image is exactly the size of the simulated overlay window.
    const int width = sim.window.right - sim.window.left;
    const int height = sim.window.bottom - sim.window.top;
    DibSurface surface;
    if (!surface.Create(width, height)) return false;
    {
        // The GDI+ bitmap wraps the DIB section's own memory (stride width * 4, premultiplied
        // ARGB), so ComposeFrame draws straight into surface.bits.
        Gdiplus::Bitmap target(width, height, width * 4, PixelFormat32bppPARGB,
                               static_cast<BYTE*>(surface.bits));
        Gdiplus::Graphics graphics(&target);
        const std::int32_t status =
            ComposeFrame(graphics, width, height, green, sim.pet, sim.settings, skin, keyboard);
        // A failed drawing call is only reported; the partly drawn frame is still saved.
        if (status != 0)
            std::fprintf(stderr, "note: a drawing call failed with GDI+ status %d\n", status);
    }
    // The inner scope has already destroyed the Graphics and Bitmap wrappers; GdiFlush then
    // completes any batched GDI work before the bits are read.
    GdiFlush();
    return SavePng(static_cast<const std::uint32_t*>(surface.bits), width, height,
                   std::filesystem::path(file).wstring());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    // Wide arguments are narrowed through std::filesystem::path before parsing.
    for (int i = 1; i < argc; ++i) args.push_back(std::filesystem::path(argv[i]).string());
    SnapshotOptions options;
    std::string error;
    if (!ParseSnapshotArgs(args, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kSnapshotUsage);
        // Exit code 2 marks bad arguments or a bad script; later runtime failures return 1.
        return 2;
    }
    std::vector<ScriptStep> steps;
    if (!ParseSnapshotScript(options.script, steps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    GdiplusSession gdiplus;
    // Declared after gdiplus, so its destructor releases the render caches before the GDI+ session
    // ends. It also runs on the early return just below.
    struct RenderCaches {
        ~RenderCaches() { ReleaseRenderCaches(); }
    } renderCaches;
    if (!gdiplus.Started()) {
        std::fprintf(stderr, "GDI+ did not start\n");
        return 1;
    }

    Settings settings;
    settings.Scale = options.scale;
    settings.RotationDegrees = options.rotation;
    settings.FlipHorizontal = options.flip;
    settings.CoatTheme = options.coat;
    settings.EyeTheme = options.eyes;
    settings.KeyboardTheme = options.keyboard;
    settings.OBSCaptureMode = options.green ? CaptureMode::GreenScreen : CaptureMode::Off;
    settings.editMode = options.edit;
    // Setting texts are applied after the named options, so they run last.
    for (const auto& [name, text] : options.settingTexts)
        ApplySettingText(settings, name, text, error);

    CatSkin imported;
    // The built-in coat is the default. An imported skin replaces it through WornCatSkin, and
    // `imported` must stay alive as long as `skin` points at it.
    const CatSkin* skin = &BuiltinCoatSkin(options.coat);
    if (!options.skinPath.empty()) {
        std::string bytes;
        if (!ReadSkinFileBytes(std::filesystem::path(options.skinPath), kCatSkinFileLimit,
                               "skin file too big", bytes, error) ||
            !ReadCatSkin(bytes, imported, error)) {
            std::fprintf(stderr, "%s: %s\n", options.skinPath.c_str(), error.c_str());
            return 1;
        }
        settings.CustomSkin = imported.id;
        skin = &WornCatSkin(settings, &imported);
    }
    KeyboardSkin importedKeyboard;
    if (!options.keyboardSkinPath.empty()) {
        std::string bytes;
        if (!ReadSkinFileBytes(std::filesystem::path(options.keyboardSkinPath),
                               kKeyboardSkinFileLimit, "keyboard skin file too big", bytes,
                               error) ||
            !ReadKeyboardSkin(bytes, importedKeyboard, error)) {
            std::fprintf(stderr, "%s: %s\n", options.keyboardSkinPath.c_str(), error.c_str());
            return 1;
        }
        settings.CustomKeyboard = importedKeyboard.id;
    }
    // importedKeyboard is passed even when no keyboard file was given; WornKeyboardSkin decides
    // which skin is worn.
    const KeyboardSkin& keyboard = WornKeyboardSkin(settings, &importedKeyboard);

    SnapshotSimulation sim;
    StartSimulation(sim, settings, *skin);
    const bool green = settings.OBSCaptureMode == CaptureMode::GreenScreen;
    auto shoot = [&](const std::string& file, const SnapshotSimulation& s) {
        return Shoot(file, s, *skin, keyboard, green);
    };
    // Every (60 / fps)-th simulated frame becomes frame_00000.png, frame_00001.png, ...
    int frameCount = 0;
    int written = 0;
    bool framesOk = true;
    if (!options.framesDir.empty()) {
        std::error_code ignored;
        // A failure to create the directory is ignored here; it surfaces later as a failed frame
        // write.
        std::filesystem::create_directories(std::filesystem::path(options.framesDir), ignored);
        // Simulated frames run at 60 per second. With fps 24, every = 2, so every second frame is
        // kept. With fps above 60, the quotient is 0 and is raised to 1.
        const int every = std::max(1, 60 / options.fps);
        sim.afterFrame = [&](const SnapshotSimulation& s) {
            // frameCount advances on every frame, but after the first failed write no further
            // frames are written.
            if (frameCount++ % every != 0 || !framesOk) return;
            char name[32];
            std::snprintf(name, sizeof name, "frame_%05d.png", written++);
            framesOk = shoot((std::filesystem::path(options.framesDir) / name).string(), s);
        };
    }
    if (!RunSnapshotScript(sim, steps, shoot, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!framesOk) {
        std::fprintf(stderr, "cannot write the frames into %s\n", options.framesDir.c_str());
        return 1;
    }
    // The final shot shows the simulation's state after the whole script has run.
    if (!options.out.empty() && !shoot(options.out, sim)) {
        std::fprintf(stderr, "cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
