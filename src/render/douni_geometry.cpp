/*
 * Computes the douni cat's geometry in its own drawing space, from the animated values in
 * PetState. It covers the head frames, ellipses and paw and tail anchors of the seated, contented
 * and carried poses, the opacities that cross-fade those three pose groups, and the keyboard and
 * tablet quads. Each Compute function clamps the pet's values to fixed ranges before scaling them
 * into offsets. All three poses build their heads through MakeHead, so they share one set of skull
 * proportions. The pen pose ties the seated pose to the tablet: DouniPenOnTablet turns the pet's
 * stylus point into a nib on the douni tablet, and the right paw blends toward that nib.
 */
#include "render/douni_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/small_math.h"
#include "pet/pet_reactions.h"
#include "pet/pet_state.h"
#include "render/carried_pose.h"

namespace {

// Seated head and trunk anchors.
constexpr Vec2 kSeatedHead{578.0f, 246.0f};
// Skull half sizes at pose scale 1, before MakeHead applies the skin factors.
constexpr float kHeadHalfWidth = 140.0f;
constexpr float kHeadHalfHeight = 106.0f;
constexpr float kFaceUnits = 3.15f;  // drawing units per unit of the face drawer
constexpr Vec2 kRightShoulder{548.0f, 432.0f};
constexpr Vec2 kLeftShoulder{640.0f, 440.0f};
constexpr float kBounceDrop = 12.0f;
constexpr float kSwayShift = 14.0f;
constexpr float kSwayTilt = 0.04f;
constexpr float kBreathUnits = 4.0f;  // per Stage unit of breath
constexpr float kGazeShiftX = 10.0f;
constexpr float kGazeShiftY = 6.0f;
// headDrop is clamped to ±12 units before it joins the vertical head offset.
constexpr float kHeadDropLimit = 12.0f;
// The head's whole offset from its rest: the drawn head with its ears stays
// inside the ellipse the pointer test strokes.
constexpr float kHeadShiftX = 24.0f;
// The vertical limits are uneven because y grows downward: the head may rise 8 units but sink 10.
constexpr float kHeadRiseLimit = -8.0f;
constexpr float kHeadSinkLimit = 10.0f;
// Per unit of raise, the paw moves 10 units left and 100 up; per unit of press it moves 6 units
// down.
constexpr float kPawRaiseX = -10.0f;
constexpr float kPawRaiseY = -100.0f;
constexpr float kPawPressY = 6.0f;
constexpr Vec2 kPenGrip{30.0f, -46.0f};  // paw centre from the nib
// At the full pen pose the head moves 14 units to the left.
constexpr float kPenHeadShift = -14.0f;
// douniStrikeFlash is divided by this, so 0.07 gives a flash of 0.5, and 0.14 or more gives 1.
constexpr float kFlashSeconds = 0.14f;

// Contented: curled on the spot, chin on the forepaws.
constexpr DouniEllipse kContentBody{{455.0f, 432.0f}, 262.0f, 138.0f};
constexpr Vec2 kContentHead{362.0f, 408.0f};
constexpr float kContentHeadScale = 0.92f;
constexpr float kContentTilt = -0.2f;

// Carried.
constexpr Vec2 kScruff{405.0f, 128.0f};
constexpr Vec2 kCarriedHead{405.0f, 250.0f};
constexpr float kCarriedHeadScale = 1.12f;
constexpr DouniEllipse kCarriedBody{{405.0f, 380.0f}, 250.0f, 165.0f};
// The swing stays small: the pointer's ellipse does not turn with the cat.
constexpr float kSwingPerSway = 0.14f;
// Amplitude in radians of the idle swing; a grab pulse of 1 removes it.
constexpr float kIdleSwing = 0.04f;
constexpr float kSwingLimit = 0.14f;

// Keyboard slab margins beyond the key grid, and the gap between keys.
constexpr float kSlabH0 = 0.27f;
constexpr float kSlabH1 = 0.99f;
constexpr float kSlabL0 = 0.03f;
constexpr float kSlabL1 = 0.97f;
// Each key is inset by these gaps on both of its sides, so neighbouring keys stay apart by twice
// the gap.
constexpr float kKeyGapH = 0.006f;
constexpr float kKeyGapL = 0.02f;
// A press of 1 moves all four corners of the key 6 units down.
constexpr float kKeyTravel = 6.0f;

// Tablet corners: far left, far right, near right, near left.
constexpr DouniQuad kTablet{
    {{150.0f, 424.0f}, {232.0f, 440.0f}, {124.0f, 494.0f}, {40.0f, 478.0f}}};
// The stylus keeps this fraction of margin on each side of the tablet, leaving a usable span of
// 0.72.
constexpr float kTabletInset = 0.14f;

float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}

// The skin factors are clamped to narrow bands so every skin keeps a similar head. For example,
// headScale 1.1 with cheekFullness 1.0 gives a width factor of 1.08 and a height factor of 1.04.
// faceScale follows only the pose scale, so the face does not stretch with the cheeks.
DouniHead MakeHead(Vec2 centre, float scale, float headScale, float cheekFullness, float earSize) {
    DouniHead h;
    h.centre = centre;
    h.rx = kHeadHalfWidth * scale * Clamp(headScale * cheekFullness, 0.9f, 1.08f);
    h.ry = kHeadHalfHeight * scale * Clamp(headScale, 0.95f, 1.04f);
    h.faceScale = kFaceUnits * scale;
    h.earScale = scale * Clamp(earSize, 0.8f, 1.0f);
    return h;
}

Vec2 Add(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}

}  // namespace

// bodyShiftX is added after the scale and moves only x. For example, (100, 100) with no shift
// lands at (54.5, 67.5).
Vec2 DouniToStage(Vec2 d, float bodyShiftX) {
    return {kDouniOriginX + bodyShiftX + kDouniScale * d.x, kDouniOriginY + kDouniScale * d.y};
}

// carry drives both sides of the cross-fade. The carried ratio caps at 1 once carry reaches 0.22,
// while fade's ratio caps only once Smooth(carry) reaches 0.48. The seated and contented groups
// then split whatever fade leaves, by the content weight.
DouniOpacities DouniGroupOpacities(const PetState& pet) {
    const float carry = Clamp01(pet.held.value);
    const float content = Smooth(Clamp01(pet.douniContent.value));
    const float fade = 1.0f - Smooth(std::min(1.0f, Smooth(carry) / 0.48f));
    DouniOpacities o;
    // seated + content always equals fade.
    o.seated = (1.0f - content) * fade;
    o.content = content * fade;
    o.carried = Smooth(std::min(1.0f, carry / 0.22f));
    return o;
}

DouniSeated ComputeDouniSeated(const PetState& pet, float headScale, float cheekFullness,
                               float earSize) {
    DouniSeated s;
    const float bounce = Clamp(pet.douniBounce.value, -1.2f, 1.2f);
    const float sway = Clamp(pet.douniSway.value, -1.0f, 1.0f);
    s.bodyOffset = {kSwayShift * sway, kBounceDrop * bounce};
    s.bodyTilt = kSwayTilt * sway;
    // Breath swings between ±6.4 units (4 × 1.6). The head and chest take only half of it.
    s.breath = kBreathUnits * static_cast<float>(std::sin(pet.clock * 2.1)) * 1.6f;
    s.pen = Smooth(Clamp01(pet.douniPenPose.value));

    // The gaze term also carries the pen's pull to the left, the clamped headDrop and half of the
    // breath.
    const Vec2 gaze{kGazeShiftX * Clamp(pet.gazeX.value, -1.0f, 1.0f) + kPenHeadShift * s.pen,
                    kGazeShiftY * Clamp(pet.gazeY.value, -1.0f, 1.0f) +
                        Clamp(pet.headDrop.value, -kHeadDropLimit, kHeadDropLimit) +
                        0.5f * s.breath};
    // The sum is clamped as a whole. For example, sway 1 (14) plus gazeX 1 (10) reaches exactly
    // the x limit of 24, and a bounce of 1.2 (14.4) alone already hits the sink limit of 10.
    const Vec2 shift{Clamp(s.bodyOffset.x + gaze.x, -kHeadShiftX, kHeadShiftX),
                     Clamp(s.bodyOffset.y + gaze.y, kHeadRiseLimit, kHeadSinkLimit)};
    s.head = MakeHead(Add(kSeatedHead, shift), 1.0f, headScale, cheekFullness, earSize);
    s.head.tilt = pet.headRoll.value;

    // The chest follows the trunk and half of the breath, but not the gaze, so the shoulders stay
    // put when the cat looks around.
    const Vec2 chest{s.bodyOffset.x, s.bodyOffset.y + 0.5f * s.breath};
    s.rightShoulder = Add(kRightShoulder, chest);
    s.leftShoulder = Add(kLeftShoulder, chest);

    // The signed lift splits into a raise (positive) and a press (negative). On the right side
    // both fade as the pen pose takes over, so no pads or presses show on the pen paw.
    s.rightRaise = Clamp01(pet.douniRightLift.value) * (1.0f - s.pen);
    s.leftRaise = Clamp01(pet.douniLeftLift.value);
    s.rightPress = Clamp01(-pet.douniRightLift.value) * (1.0f - s.pen);
    s.leftPress = Clamp01(-pet.douniLeftLift.value);
    auto paw = [](Vec2 at, float raise, float press) {
        return Vec2{at.x + kPawRaiseX * raise, at.y + kPawRaiseY * raise + kPawPressY * press};
    };
    // The position uses the unfaded right lift; the Lerp below already moves this paw away under
    // the pen pose.
    const Vec2 right = paw({pet.douniRightPawX.value, pet.douniRightPawY.value},
                           Clamp01(pet.douniRightLift.value), s.rightPress);
    s.leftPaw = paw({pet.douniLeftPawX.value, pet.douniLeftPawY.value}, s.leftRaise, s.leftPress);
    // Without a tablet in use the pen point is stale: the cat draws in the middle.
    s.nib = pet.tabletActive ? DouniPenOnTablet(pet.penX.value, pet.penY.value)
                             : DouniTabletPoint(0.5f, 0.5f);
    // At pen 1 the paw sits at the grip offset from the nib, 30 units right and 46 up.
    s.rightPaw = Lerp(right, Add(s.nib, kPenGrip), s.pen);
    s.flash = Clamp01(pet.douniStrikeFlash / kFlashSeconds);
    return s;
}

// Breath here is the raw sine in -1..1. It swells the body's height by up to 1.5%, lifts the body
// centre up to 2 units, and lifts the head up to 1.5.
DouniContent ComputeDouniContent(const PetState& pet, float headScale, float cheekFullness,
                                 float earSize) {
    DouniContent c;
    const float breath = static_cast<float>(std::sin(pet.clock * 2.1));
    c.body = kContentBody;
    c.body.ry *= 1.0f + 0.015f * breath;
    c.body.centre.y -= 2.0f * breath;
    c.head = MakeHead({kContentHead.x, kContentHead.y - 1.5f * breath}, kContentHeadScale,
                      headScale, cheekFullness, earSize);
    c.head.tilt = kContentTilt;
    // The stronger of purr and contentment sets the purr marks.
    c.purr = Clamp01(std::max(pet.purr, pet.contentment));
    return c;
}

// carry comes from the caller rather than pet.held. The grab pulse damps the idle swing and bob,
// drops the head up to 14 units, and curls the paws up to 40 units upward. A low carry lowers the
// head by up to 8 more.
DouniCarried ComputeDouniCarried(const PetState& pet, float carry, float headScale,
                                 float cheekFullness, float earSize) {
    DouniCarried k;
    const float pulse = GrabPulse(pet);
    const float c = Smooth(Clamp01(carry));
    const float idle = static_cast<float>(std::sin(pet.clock * 4.2)) * kIdleSwing * (1.0f - pulse);
    // For example, dragSwayX 0.5 gives 0.07, plus up to 0.04 of idle swing, within the ±0.14
    // clamp; a sway of 1 alone already reaches the limit.
    k.swing = Clamp(kSwingPerSway * pet.dragSwayX.value + idle, -kSwingLimit, kSwingLimit);
    k.flinch = pulse;
    const float bob = 6.0f * static_cast<float>(std::sin(pet.clock * 3.8)) * (1.0f - pulse);
    k.scruff = {kScruff.x, kScruff.y + 10.0f * Clamp(pet.dragSwayY.value, -0.8f, 0.8f)};
    k.head = MakeHead({kCarriedHead.x, kCarriedHead.y + 14.0f * pulse + 8.0f * (1.0f - c)},
                      kCarriedHeadScale, headScale, cheekFullness, earSize);
    k.body = kCarriedBody;
    k.body.ry += bob;
    k.body.centre.y += 0.5f * bob;
    // The left paw runs 2.1 radians behind the right, so the two dangle out of step.
    const double w = 7.6 * pet.clock;
    const float curl = 40.0f * pulse;
    // Forepaws splayed out from the hunched shoulders and dangling, hind feet apart.
    k.rightPaw = {200.0f + 8.0f * static_cast<float>(std::sin(w)),
                  415.0f - curl + 12.0f * static_cast<float>(std::cos(w))};
    k.leftPaw = {610.0f + 8.0f * static_cast<float>(std::sin(w + 2.1)),
                 415.0f - curl + 12.0f * static_cast<float>(std::cos(w + 2.1))};
    // The hind feet lift by half of the paws' curl and ride the bob with the body.
    k.rightFoot = {322.0f, 538.0f + bob - 0.5f * curl};
    k.leftFoot = {488.0f, 538.0f + bob - 0.5f * curl};
    k.tailRoot = {400.0f, 530.0f + bob};
    k.tailBend = {440.0f, 560.0f + bob};
    // The tail tip swings on its own slower sine and ignores the bob.
    k.tailTip = {548.0f + 10.0f * static_cast<float>(std::sin(pet.clock * 3.0)), 455.0f};
    return k;
}

// Corners run (H0,L0), (H1,L0), (H1,L1), (H0,L1), the same order DouniKeyQuad uses.
DouniQuad DouniKeyboardSlab() {
    return {DouniKeyboardPoint(kSlabH0, kSlabL0), DouniKeyboardPoint(kSlabH1, kSlabL0),
            DouniKeyboardPoint(kSlabH1, kSlabL1), DouniKeyboardPoint(kSlabH0, kSlabL1)};
}

// The space bar ignores column and row: it spans columns 2 to 6 on the last row. Columns and rows
// pass to the map as floats, so c1 = column + 1 gives the key's far edge.
DouniQuad DouniKeyQuad(int column, int row, bool spaceBar, float press) {
    const int c0 = spaceBar ? 2 : column;
    const int c1 = spaceBar ? 6 : column + 1;
    const int r = spaceBar ? kDouniRows - 1 : row;
    const float h0 = DouniColumnH(static_cast<float>(c0)) + kKeyGapH;
    const float h1 = DouniColumnH(static_cast<float>(c1)) - kKeyGapH;
    const float l0 = DouniRowL(static_cast<float>(r)) + kKeyGapL;
    const float l1 = DouniRowL(static_cast<float>(r + 1)) - kKeyGapL;
    DouniQuad q{DouniKeyboardPoint(h0, l0), DouniKeyboardPoint(h1, l0), DouniKeyboardPoint(h1, l1),
                DouniKeyboardPoint(h0, l1)};
    for (Vec2& p : q) p.y += kKeyTravel * Clamp01(press);
    return q;
}

DouniQuad DouniTabletQuad() {
    return kTablet;
}

// Bilinear in the tablet corners: u runs along the far and near edges, then v blends from far to
// near. For example, (0.5, 0.5) gives far (191, 432) and near (82, 486), so the point is (136.5,
// 459).
Vec2 DouniTabletPoint(float u, float v) {
    const Vec2 far = Lerp(kTablet[0], kTablet[1], u);
    const Vec2 near = Lerp(kTablet[3], kTablet[2], u);
    return Lerp(far, near, v);
}

// The map couples u and v, so each solves from its own equation with the other's last value. Three
// passes from the middle of the cursor range stand in for an exact solution. The result is
// rescaled from the cursor ranges to 0..1, clamped, then inset. For example, u 0.57 and v 0.5 both
// become 0.5, the tablet's centre.
Vec2 DouniPenOnTablet(float penX, float penY) {
    // Undo the desk tablet's map (x = (76u + 18) + (2u - 5) v, y = 5u + 235 + 49v
    // for the cursor fractions u in 0.25..0.89, v in 0.16..0.84).
    float u = 0.57f;
    float v = 0.5f;
    for (int i = 0; i < 3; ++i) {
        v = (penY - 235.0f - 5.0f * u) / 49.0f;
        // From x = 76u + 18 + 2uv − 5v it follows that u(76 + 2v) = x − 18 + 5v.
        u = (penX - 18.0f + 5.0f * v) / (76.0f + 2.0f * v);
    }
    const float su = Clamp01((u - 0.25f) / 0.64f);
    const float sv = Clamp01((v - 0.16f) / 0.68f);
    const float span = 1.0f - 2.0f * kTabletInset;
    return DouniTabletPoint(kTabletInset + span * su, kTabletInset + span * sv);
}

// For each edge, the sign of the cross product tells which side p lies on, and the point is inside
// only if every nonzero sign agrees. Zero crosses are skipped, so a point on an edge's line counts
// as inside, and a quad whose crosses are all zero returns true.
bool InDouniQuad(const DouniQuad& q, Vec2 p) {
    int sign = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const Vec2 a = q[i];
        const Vec2 b = q[(i + 1) % q.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}
