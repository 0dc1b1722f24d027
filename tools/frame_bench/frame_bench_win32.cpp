// Times UpdatePetState + DrawScene per frame at two window scales, next to a
// reference scene drawn on the same surface in the same run, so the figures
// compare across machines (and under Wine, whose GDI+ is much slower).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "desk/desk_win32.h"
#include "desk/keyboard_themes.h"
#include "draw/group_opacity_win32.h"
#include "draw/dib_surface_win32.h"
#include "render/coat_themes.h"
#include "render/compose_frame_win32.h"
#include "skins/cat_skin_reader.h"
#include "skins/keyboard_skin.h"
#include "snapshot/snapshot_script.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds at the middle and at the 95th percentile of one timed series.
struct Figures {
    double median = 0;
    double p95 = 0;
};

// Takes the series by value and sorts the copy. The median is the upper middle for an even count,
// so 200 samples give index 100. The p95 index is ceil(n * 0.95) - 1, so 200 samples give 189 and
// 300 give 284, with min keeping it in range. The series must not be empty.
Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    Figures f;
    f.median = ms[ms.size() / 2];
    f.p95 = ms[std::min(
        ms.size() - 1,
        static_cast<std::size_t>(std::ceil(static_cast<double>(ms.size()) * 0.95)) - 1)];
    return f;
}

// Elapsed time on the steady clock, so adjustments to the wall clock do not distort a sample.
double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 40 closed antialiased Bezier blobs over the Stage: every third filled
// with a path gradient, the rest solid, all stroked 1.5 wide.
// A DIB surface with a GDI+ bitmap sharing its memory, as the overlay draws into.
struct FrameTarget {
    DibSurface surface;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> graphics;

    // The bitmap wraps surface.bits with a stride of width * 4 bytes in premultiplied ARGB, so
    // drawing through graphics writes straight into the surface's pixels. The surface must
    // therefore outlive both. If the surface fails, false is returned and neither object is made.
    bool Create(int width, int height) {
        if (!surface.Create(width, height)) return false;
        bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                                   static_cast<BYTE*>(surface.bits));
        graphics = std::make_unique<Gdiplus::Graphics>(bitmap.get());
        return true;
    }
};

// Draws in 360 by 320 logical units scaled to the target, so every scale draws the same picture.
// Each blob is a closed loop of four cubic Bezier segments (13 points, the first repeated last).
// Centres step by 37 and 53 modulo the stage, and the radius runs from 14 to 38 as i % 7 goes from
// 0 to 6.
void DrawReferenceScene(Gdiplus::Graphics& g, int width, int height) {
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    g.ResetTransform();
    g.ScaleTransform(width / 360.0f, height / 320.0f);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    Gdiplus::Pen pen(Gdiplus::Color(255, 40, 40, 48), 1.5f);
    for (int i = 0; i < 40; ++i) {
        const float cx = 40.0f + static_cast<float>((i * 37) % 280);
        const float cy = 40.0f + static_cast<float>((i * 53) % 240);
        const float r = 14.0f + static_cast<float>(i % 7) * 4.0f;
        Gdiplus::GraphicsPath path;
        const Gdiplus::PointF pts[13] = {
            {cx, cy - r}, {cx + r * 0.8f, cy - r}, {cx + r, cy - r * 0.6f},
            {cx + r, cy}, {cx + r, cy + r * 0.7f}, {cx + r * 0.5f, cy + r},
            {cx, cy + r}, {cx - r * 0.6f, cy + r}, {cx - r, cy + r * 0.5f},
            {cx - r, cy}, {cx - r, cy - r * 0.6f}, {cx - r * 0.7f, cy - r},
            {cx, cy - r}};
        path.AddBeziers(pts, 13);
        path.CloseFigure();
        // Every third blob gets a path gradient from a light centre to a single rim colour. The
        // rest are solid, with a red channel of 60 + i * 4 that reaches 216 at i = 39 and so fits
        // a BYTE.
        if (i % 3 == 0) {
            Gdiplus::PathGradientBrush brush(&path);
            brush.SetCenterColor(Gdiplus::Color(255, 250, 240, 220));
            Gdiplus::Color rim(255, 90, 70, 60);
            INT count = 1;
            brush.SetSurroundColors(&rim, &count);
            g.FillPath(&brush, &path);
        } else {
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, static_cast<BYTE>(60 + i * 4), 120, 180));
            g.FillPath(&brush, &path);
        }
        g.DrawPath(&pen, &path);
    }
}

// The pet's frame (a simulation step and ComposeFrame) against the reference scene on the same
// surface, `frames` times; `repeat` runs again every 20 frames to keep the pose going.
struct PetAgainstReference {
    Figures pet;
    Figures reference;
};
// The pet and reference draws share one surface, so each reference draw overwrites the pet's
// frame. The pet timing includes StepSimulation as well as ComposeFrame. The repeat script runs
// untimed before frames 0, 20, 40 and so on, and its parse or run errors are ignored. Callers that
// pass stats divide its counts by frames.
PetAgainstReference TimeAgainstReference(SnapshotSimulation& sim, Gdiplus::Graphics& graphics,
                                         int width, int height,
                                         const std::vector<ScriptStep>& repeat, const CatSkin& skin,
                                         const KeyboardSkin& keyboard, int frames,
                                         CanvasStats* stats) {
    std::string error;
    std::vector<double> pet;
    std::vector<double> reference;
    for (int i = 0; i < frames; ++i) {
        if (i % 20 == 0) RunSnapshotScript(sim, repeat, nullptr, error);
        const Clock::time_point start = Clock::now();
        StepSimulation(sim);
        ComposeFrame(graphics, width, height, false, sim.pet, sim.settings, skin, keyboard, stats);
        pet.push_back(Since(start));
        const Clock::time_point refStart = Clock::now();
        DrawReferenceScene(graphics, width, height);
        reference.push_back(Since(refStart));
    }
    return {Summarise(pet), Summarise(reference)};
}

// The surface size follows the scale from the 360 by 320 stage, so 2.5 gives 900 by 800. A fresh
// classic black simulation types F and J, with the typing refreshed every 20 frames. The last
// figure, pet median over reference median, is the one meant to compare across machines.
void BenchScale(float scale, int frames) {
    Settings settings;
    settings.Scale = scale;
    const int width = static_cast<int>(std::lround(scale * 360.0f));
    const int height = static_cast<int>(std::lround(scale * 320.0f));
    FrameTarget target;
    if (!target.Create(width, height)) {
        std::printf("scale %.1f: no surface\n", scale);
        return;
    }
    Gdiplus::Graphics& graphics = *target.graphics;
    const KeyboardSkin& keyboard = BuiltinKeyboardSkin(0);
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::ClassicBlack);
    SnapshotSimulation sim;
    StartSimulation(sim, settings, skin);
    std::vector<ScriptStep> typing;
    std::string error;
    ParseSnapshotScript("press F; wait 0.05; release F; press J; wait 0.05; release J", typing,
                        error);

    const PetAgainstReference t =
        TimeAgainstReference(sim, graphics, width, height, typing, skin, keyboard, frames, nullptr);
    const Figures& p = t.pet;
    const Figures& r = t.reference;
    std::printf(
        "scale %.1f (%dx%d), %d frames: pet median %.3f ms, p95 %.3f ms; reference median %.3f ms, "
        "p95 %.3f ms; pet/reference %.2f\n",
        scale, width, height, frames, p.median, p.p95, r.median, r.p95, p.median / r.median);
}

// For each coat index from 0 to 5, reports the very first frame apart from the next 60. The later
// counts are gathered over all 60 frames and then divided by kFrames to give a per-frame figure.
void CountPerCoat() {
    Settings settings;
    FrameTarget target;
    if (!target.Create(360, 320)) return;
    Gdiplus::Graphics& graphics = *target.graphics;
    const KeyboardSkin& keyboard = BuiltinKeyboardSkin(0);
    for (int coat = 0; coat < 6; ++coat) {
        const CatSkin& skin = BuiltinCoatSkin(coat);
        SnapshotSimulation sim;
        StartSimulation(sim, settings, skin);
        CanvasStats first;
        StepSimulation(sim);
        ComposeFrame(graphics, 360, 320, false, sim.pet, sim.settings, skin, keyboard, &first);
        CanvasStats later;
        constexpr int kFrames = 60;
        for (int i = 0; i < kFrames; ++i) {
            StepSimulation(sim);
            ComposeFrame(graphics, 360, 320, false, sim.pet, sim.settings, skin, keyboard, &later);
        }
        std::printf(
            "coat %d: first frame %llu GDI+ calls, %llu bitmaps; later frames %.1f GDI+ calls, "
            "%.2f "
            "bitmaps per frame\n",
            coat, static_cast<unsigned long long>(first.gdiplusCalls),
            static_cast<unsigned long long>(first.offscreenBitmaps),
            static_cast<double>(later.gdiplusCalls) / kFrames,
            static_cast<double>(later.offscreenBitmaps) / kFrames);
    }
}

// One pose held over many frames: a setup script, then a script repeated
// every 20 frames to keep the pose going.
struct PoseBench {
    // name is only printed; setup runs once before timing, and repeat is handed to
    // TimeAgainstReference.
    const char* name;
    BuiltinCoat coat;
    const char* setup;
    const char* repeat;
};

// clang-format off
constexpr PoseBench kPoses[] = {
    {"typing", BuiltinCoat::ClassicBlack, "press F; press J; wait 0.1",
     "release F; press D; wait 0.05; release J; press K; wait 0.05; release D; release K; "
     "press F; press J"},
    {"purring", BuiltinCoat::ClassicBlack,
     "move 160 120; move 205 120; move 160 122; move 205 124; move 160 120",
     "move 205 122; move 160 120"},
    {"carried", BuiltinCoat::ClassicBlack, "grab; drag 10 -3; drag 10 -3; wait 0.4",
     "drag 4 0; wait 0.1; drag -4 0"},
    {"Dazed Cat typing", BuiltinCoat::Dazed, "press F; press J; wait 0.1",
     "release F; press D; wait 0.05; release J; press K; wait 0.05; release D; release K; "
     "press F; press J"},
};
// clang-format on

void BenchPoses(int frames) {
    // Every pose gets its own simulation, but all share one 360 by 320 surface and keyboard skin.
    Settings settings;
    FrameTarget target;
    if (!target.Create(360, 320)) return;
    Gdiplus::Graphics& graphics = *target.graphics;
    const KeyboardSkin& keyboard = BuiltinKeyboardSkin(0);
    for (const PoseBench& pose : kPoses) {
        const CatSkin& skin = BuiltinCoatSkin(pose.coat);
        SnapshotSimulation sim;
        StartSimulation(sim, settings, skin);
        std::vector<ScriptStep> setup;
        std::vector<ScriptStep> repeat;
        std::string error;
        ParseSnapshotScript(pose.setup, setup, error);
        ParseSnapshotScript(pose.repeat, repeat, error);
        // The setup script runs once and untimed, so the measured frames start already in the
        // pose.
        RunSnapshotScript(sim, setup, nullptr, error);
        // Collects counts over all timed frames, which is why the printout divides by frames.
        CanvasStats stats;
        const PetAgainstReference t =
            TimeAgainstReference(sim, graphics, 360, 320, repeat, skin, keyboard, frames, &stats);
        const Figures& p = t.pet;
        const Figures& r = t.reference;
        std::printf(
            "pose %s: %.1f GDI+ calls, %.2f bitmaps per frame; median %.3f ms against reference "
            "%.3f ms; pet/reference %.2f\n",
            pose.name, static_cast<double>(stats.gdiplusCalls) / frames,
            static_cast<double>(stats.offscreenBitmaps) / frames, p.median, r.median,
            p.median / r.median);
    }
}

// One seated frame and the desk alone, timed and counted in the same run: the frame without
// the desk is the frame less the desk, since the desk is drawn first and alone.
void BenchDesk(const char* label, const char* script, bool marquee, int frames) {
    // All cases use the classic black coat and keyboard skin 0 at 360 by 320; only the marquee
    // setting and the script differ.
    Settings settings;
    settings.KeyboardMarquee = marquee;
    FrameTarget target;
    if (!target.Create(360, 320)) return;
    Gdiplus::Graphics& graphics = *target.graphics;
    const KeyboardSkin& keyboard = BuiltinKeyboardSkin(0);
    const CatSkin& skin = BuiltinCoatSkin(BuiltinCoat::ClassicBlack);
    SnapshotSimulation sim;
    StartSimulation(sim, settings, skin);
    std::vector<ScriptStep> steps;
    std::string error;
    ParseSnapshotScript(script, steps, error);
    RunSnapshotScript(sim, steps, nullptr, error);

    std::vector<double> frame;
    std::vector<double> desk;
    CanvasStats frameCalls;
    CanvasStats deskCalls;
    for (int i = 0; i < frames; ++i) {
        // The script is run again whenever sim.pet.badges holds fewer than three entries, outside
        // the timed part.
        if (sim.pet.badges.size() < 3) RunSnapshotScript(sim, steps, nullptr, error);
        Clock::time_point start = Clock::now();
        ComposeFrame(graphics, 360, 320, false, sim.pet, sim.settings, skin, keyboard, &frameCalls);
        frame.push_back(Since(start));
        // The transform is reset and the pet's rendering hints are applied through a canvas with
        // no stats, so this setup is not counted in deskCalls. Only DrawDesk itself is timed and
        // counted.
        graphics.ResetTransform();
        graphics.ScaleTransform(1.0f, 1.0f);
        Canvas setup{&graphics, 0, nullptr};
        ApplyPetRenderingHints(setup);
        Canvas canvas{&graphics, 0, &deskCalls};
        start = Clock::now();
        DrawDesk(canvas, sim.pet, sim.settings, keyboard);
        desk.push_back(Since(start));
    }
    const Figures f = Summarise(frame);
    const Figures d = Summarise(desk);
    // frame / (frame - desk) shows how much the desk slows a frame: a 3 ms frame with a 1 ms desk
    // gives 1.5.
    std::printf(
        "%s: frame median %.3f ms, desk alone %.3f ms, frame/(frame - desk) %.2f; "
        "GDI+ calls per frame %.1f, of them the desk %.1f\n",
        label, f.median, d.median, f.median / (f.median - d.median),
        static_cast<double>(frameCalls.gdiplusCalls) / frames,
        static_cast<double>(deskCalls.gdiplusCalls) / frames);
}

// An imported skin text with the given layers over one palette.
std::string LayeredSkinText(int regions, int marks, int stickers) {
    // A solid 16 x 16 PNG.
    const char* png =
        "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/"
        "9hAAAAGUlEQVR4nGP4z8DwnxLMMGrAqAGjBgwXAwAwxP4QHCfkAA"
        "AAAABJRU5ErkJggg==";
    // Regions and marks cycle through these six space names, and stickers cycle through the four
    // anchors.
    const char* spaces[] = {"head", "skull", "body", "tail", "leftEar", "rightEar"};
    const char* anchors[] = {"headTop", "face", "neck", "tailTip"};
    std::string text =
        R"({"formatVersion":1,"name":"Bench","palette":{"body":"#E8A25C","tail":"#E8A25C"},)";
    text += R"("regions":[)";
    for (int i = 0; i < regions; ++i) {
        // Offsets stay within -20 to 19, so every layer sits near its space's origin. The fill's
        // red byte, 40 + i * 4, reaches 196 at i = 39 and prints as two hex digits.
        const int x = (i * 7) % 40 - 20;
        const int y = (i * 11) % 40 - 20;
        char region[320];
        std::snprintf(region, sizeof region,
                      R"(%s{"space":"%s","fill":"#%02X6040","alpha":0.8,"anchors":[)"
                      R"({"x":%d,"y":%d,"outX":%d,"outY":%d},{"x":%d,"y":%d},{"x":%d,"y":%d}]})",
                      i == 0 ? "" : ",", spaces[i % 6], 40 + i * 4, x, y, x + 8, y - 6, x + 16,
                      y + 4, x + 4, y + 14);
        text += region;
    }
    text += R"(],"marks":[)";
    for (int i = 0; i < marks; ++i) {
        // Marks alternate between stroke and polygon, with spaces offset by three from the regions
        // so both kinds land on each space.
        const int x = (i * 13) % 40 - 20;
        const int y = (i * 5) % 40 - 20;
        char mark[256];
        std::snprintf(mark, sizeof mark,
                      R"(%s{"space":"%s","kind":"%s","color":"#30%02X80","width":2,)"
                      R"("points":[[%d,%d],[%d,%d],[%d,%d]]})",
                      i == 0 ? "" : ",", spaces[(i + 3) % 6], i % 2 == 0 ? "stroke" : "polygon",
                      40 + i * 4, x, y, x + 10, y + 3, x + 4, y + 10);
        text += mark;
    }
    text += R"(],"decorations":[)";
    // Every sticker embeds the same PNG as a data URI at scale 0.6, with a comma before all but
    // the first.
    for (int i = 0; i < stickers; ++i) {
        text += std::string(i == 0 ? "" : ",") + R"({"anchor":")" + anchors[i % 4] +
                R"(","scale":0.6,"png":"data:image/png;base64,)" + png + "\"}";
    }
    // With all counts zero, the three arrays stay empty and only the palette remains, which is the
    // plain skin.
    return text + "]}";
}

// A frame of a skin with 40 regions, 40 marks and 4 stickers against the same palette without
// layers, typing, in the same run: time ratio, GDI+ calls and bitmaps made per frame.
void BenchSkinLayers(int frames) {
    // Both skins are read from generated text; if either read fails, its error is printed and
    // nothing is measured.
    std::string error;
    CatSkin layered;
    CatSkin plain;
    if (!ReadCatSkin(LayeredSkinText(40, 40, 4), layered, error) ||
        !ReadCatSkin(LayeredSkinText(0, 0, 0), plain, error)) {
        std::printf("skin layers: %s\n", error.c_str());
        return;
    }
    Settings settings;
    FrameTarget target;
    if (!target.Create(360, 320)) return;
    Gdiplus::Graphics& graphics = *target.graphics;
    const KeyboardSkin& keyboard = BuiltinKeyboardSkin(0);
    SnapshotSimulation sim;
    StartSimulation(sim, settings, plain);
    std::vector<ScriptStep> typing;
    ParseSnapshotScript("press F; wait 0.05; release F; press J; wait 0.05; release J", typing,
                        error);
    CanvasStats firstLayered;
    // One untimed layered frame runs first, with its counts kept apart, so the per-frame averages
    // below leave out whatever the first use of the skin costs.
    ComposeFrame(graphics, 360, 320, false, sim.pet, sim.settings, layered, keyboard,
                 &firstLayered);
    CanvasStats layeredStats;
    CanvasStats plainStats;
    std::vector<double> layeredMs;
    std::vector<double> plainMs;
    for (int i = 0; i < frames; ++i) {
        // The simulation was started with the plain skin and steps once per frame. Both skins then
        // draw that same state, layered first and plain right after, so the ratio isolates the
        // cost of the layers.
        if (i % 20 == 0) RunSnapshotScript(sim, typing, nullptr, error);
        StepSimulation(sim);
        Clock::time_point start = Clock::now();
        ComposeFrame(graphics, 360, 320, false, sim.pet, sim.settings, layered, keyboard,
                     &layeredStats);
        layeredMs.push_back(Since(start));
        start = Clock::now();
        ComposeFrame(graphics, 360, 320, false, sim.pet, sim.settings, plain, keyboard,
                     &plainStats);
        plainMs.push_back(Since(start));
    }
    const Figures l = Summarise(layeredMs);
    const Figures p = Summarise(plainMs);
    // Bitmaps made per frame add offscreen and decoded bitmaps; the decoded share is printed
    // separately.
    const double n = frames;
    std::printf(
        "skin with 40 regions, 40 marks, 4 stickers: first frame %llu GDI+ calls, %llu stickers "
        "decoded; later frames %.1f GDI+ calls (plain coat %.1f), %.2f bitmaps made per frame "
        "(%.2f decoded); median %.3f ms against plain coat %.3f ms; layered/plain %.2f\n",
        static_cast<unsigned long long>(firstLayered.gdiplusCalls),
        static_cast<unsigned long long>(firstLayered.decodedBitmaps),
        static_cast<double>(layeredStats.gdiplusCalls) / n,
        static_cast<double>(plainStats.gdiplusCalls) / n,
        static_cast<double>(layeredStats.offscreenBitmaps + layeredStats.decodedBitmaps) / n,
        static_cast<double>(layeredStats.decodedBitmaps) / n, l.median, p.median,
        l.median / p.median);
}

}  // namespace

// With "--skin-layers" only the imported skin's layers are measured.
int main(int argc, char** argv) {
    // Every Bitmap and Graphics made by the benches needs GDI+ running, so the session spans all
    // of them. ReleaseRenderCaches runs before each return, while the session is still alive.
    GdiplusSession gdiplus;
    if (!gdiplus.Started()) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    // Only the first argument is checked, and any other argument runs the full set.
    if (argc > 1 && std::string(argv[1]) == "--skin-layers") {
        BenchSkinLayers(200);
        ReleaseRenderCaches();
        return 0;
    }
    // The three desk cases differ in held keys and marquee; each re-runs its script whenever fewer
    // than three badges are shown.
    BenchDesk("idle, marquee off", "wait 1", false, 200);
    BenchDesk("busy, marquee off", "press A; press S; press J; press K; wait 0.2", false, 200);
    BenchDesk("busy: four keys held, marquee on, badges",
              "press A; press S; press J; press K; wait 0.2", true, 200);
    // The two scales get different frame counts, 300 and 200, so their p95 comes from different
    // sample sizes.
    BenchScale(1.0f, 300);
    BenchScale(2.5f, 200);
    CountPerCoat();
    BenchPoses(200);
    BenchSkinLayers(200);
    ReleaseRenderCaches();
    return 0;
}
