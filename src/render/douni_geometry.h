#pragma once

// The numbers of the "douni" close-up cat: its drawing space, the anchors of
// head, shoulders, paws and tail in each pose, the keyboard and tablet it
// sits at, and the opacities of its three groups. docs/douni-style.md
// describes the design.

#include <array>

#include "draw/draw_geometry.h"
#include "render/body_geometry.h"

struct PetState;

// The drawing space: x right, y down, about 889 x 790 units; a point (x, y)
// lies on the Stage at (14 + bodyShiftX + 0.405 x, 27 + 0.405 y).
inline constexpr float kDouniScale = 0.405f;
inline constexpr float kDouniOriginX = 14.0f;
inline constexpr float kDouniOriginY = 27.0f;
Vec2 DouniToStage(Vec2 d, float bodyShiftX);

struct DouniEllipse {
    Vec2 centre;
    float rx = 0.0f;
    float ry = 0.0f;
};

// Four corners in drawing order.
using DouniQuad = std::array<Vec2, 4>;

// Opacities of the three full-Stage groups.
struct DouniOpacities {
    float seated = 1.0f;
    float content = 0.0f;
    float carried = 0.0f;
};
DouniOpacities DouniGroupOpacities(const PetState& pet);

// The head's own frame: centre, half-width and half-height of the skull, and
// the tilt in radians; the face drawer's units are scaled by faceScale.
struct DouniHead {
    Vec2 centre;
    float rx = 0.0f;
    float ry = 0.0f;
    float tilt = 0.0f;
    float faceScale = 1.0f;
    float earScale = 1.0f;
};

// The seated close-up at its keyboard.
struct DouniSeated {
    DouniHead head;
    Vec2 bodyOffset;        // bounce and sway of the trunk
    float bodyTilt = 0.0f;  // radians, about kDouniSeatPivot
    float breath = 0.0f;    // units of chest swell
    Vec2 rightShoulder;     // screen-left arm
    Vec2 leftShoulder;
    Vec2 rightPaw;  // drawn paw centres
    Vec2 leftPaw;
    float rightRaise = 0.0f;  // 0..1 lifted off the keys (pads show)
    float leftRaise = 0.0f;
    float rightPress = 0.0f;  // 0..1 pressing a key down
    float leftPress = 0.0f;
    float pen = 0.0f;    // 0..1 the pen pose
    Vec2 nib;            // stylus tip on the tablet
    float flash = 0.0f;  // 0..1 strike flash
};
DouniSeated ComputeDouniSeated(const PetState& pet, float headScale, float cheekFullness,
                               float earSize);

// The curled, contented cat.
struct DouniContent {
    DouniHead head;
    DouniEllipse body;
    float purr = 0.0f;  // 0..1 strength of the purr marks
};
DouniContent ComputeDouniContent(const PetState& pet, float headScale, float cheekFullness,
                                 float earSize);

// The cat hanging from the scruff while the window is dragged; every point
// turns by `swing` about the scruff.
struct DouniCarried {
    Vec2 scruff;
    float swing = 0.0f;  // radians
    DouniHead head;
    DouniEllipse body;
    Vec2 rightPaw;  // dangling front paws
    Vec2 leftPaw;
    Vec2 rightFoot;  // hind feet
    Vec2 leftFoot;
    Vec2 tailRoot;
    Vec2 tailBend;
    Vec2 tailTip;
    float flinch = 0.0f;  // 0..1, the grab's squeeze of the eyes
};
DouniCarried ComputeDouniCarried(const PetState& pet, float carry, float headScale,
                                 float cheekFullness, float earSize);
// The hanging trunk in fractions of the carried body's half sizes: from the
// top (hidden behind the head) over the hunched shoulder and the flank down
// to the seat on the screen-right side; the other side mirrors it.
inline constexpr Vec2 kDouniHangingTop{0.0f, -1.0f};
inline constexpr std::array<Cubic, 3> kDouniHangingSide{{
    {{0.48f, -1.09f}, {0.92f, -1.0f}, {0.98f, -0.36f}},  // shoulder
    {{1.03f, 0.15f}, {0.82f, 0.61f}, {0.56f, 0.82f}},    // flank
    {{0.38f, 0.97f}, {0.16f, 1.0f}, {0.0f, 1.0f}},       // seat
}};

// Fixed outlines of the seated pose (before the body offset).
inline constexpr Vec2 kDouniSeatPivot{430.0f, 600.0f};
inline constexpr Vec2 kDouniBodyStart{470.0f, 300.0f};
inline constexpr std::array<Cubic, 5> kDouniBody{{
    {{360.0f, 236.0f}, {190.0f, 236.0f}, {112.0f, 318.0f}},  // back
    {{46.0f, 386.0f}, {40.0f, 520.0f}, {108.0f, 580.0f}},    // haunch
    {{250.0f, 602.0f}, {560.0f, 602.0f}, {724.0f, 582.0f}},  // seat
    {{800.0f, 530.0f}, {796.0f, 380.0f}, {704.0f, 322.0f}},  // chest side
    {{640.0f, 290.0f}, {540.0f, 290.0f}, {470.0f, 300.0f}},  // nape
}};
// The pale chest under the chin.
inline constexpr DouniEllipse kDouniChest{{592.0f, 440.0f}, 132.0f, 98.0f};
// The haunch fold of the hind leg.
inline constexpr DouniEllipse kDouniHaunch{{210.0f, 470.0f}, 120.0f, 96.0f};
// The seated tail: root at the haunch, along the front of the desk.
inline constexpr Vec2 kDouniTailRoot{96.0f, 540.0f};
inline constexpr Vec2 kDouniTailC1{40.0f, 596.0f};
inline constexpr Vec2 kDouniTailC2{150.0f, 618.0f};
inline constexpr Vec2 kDouniTailTip{300.0f, 584.0f};
inline constexpr float kDouniTailWidth = 46.0f;
// The desk mat under keyboard and tablet.
inline constexpr float kDouniMatLeft = 30.0f;
inline constexpr float kDouniMatTop = 468.0f;
inline constexpr float kDouniMatRight = 800.0f;
inline constexpr float kDouniMatBottom = 616.0f;
inline constexpr float kDouniMatRadius = 40.0f;

// The keyboard slab and its keys, through the paws' keyboard map.
DouniQuad DouniKeyboardSlab();
// Key (column 0..7, row 0..3) or, with spaceBar, the space bar; `press` 0..1
// moves it down.
DouniQuad DouniKeyQuad(int column, int row, bool spaceBar, float press);

// The tablet left of the keyboard and a point on it (u, v in 0..1).
DouniQuad DouniTabletQuad();
Vec2 DouniTabletPoint(float u, float v);
// The stylus position of the pet (Stage units of the desk's tablet) on
// the douni tablet.
Vec2 DouniPenOnTablet(float penX, float penY);

// True when the point lies inside the quad (convex, either winding).
bool InDouniQuad(const DouniQuad& quad, Vec2 p);
