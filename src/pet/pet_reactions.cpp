/*
 * Turns key strikes, mouse buttons and badge spawns into changes of the pet's state: spring
 * targets and velocities, key glows, the look-at point and floating text badges. StrikeKey picks a
 * paw by keyboard half and, when douni typing is on, hands over to DouniStrike, which aims that
 * paw at the point that DouniKeyPoint gives. DouniCellOf maps a key's layout slot to a column and
 * a row, DouniColumnH and DouniRowL turn those into parameters, and DouniKeyboardPoint
 * interpolates between two edges. SpawnBadge steps through slots during a burst and keeps at most
 * kMaxBadges.
 */
#include "pet/pet_reactions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "base/small_math.h"
#include "keys/key_layout.h"
#include "pet/key_halves.h"
#include "pet/random_range.h"
#include "settings/settings.h"

namespace {

// These are horizontal offsets for successive badges in a burst; they alternate sides, so quick
// presses fan out.
constexpr std::array<float, 6> kBadgeSlotOffsets{-10.0f, 14.0f, -22.0f, 26.0f, 2.0f, 36.0f};
// A badge that comes within this many seconds of the last one continues the burst instead of
// restarting at slot 0.
constexpr double kBadgeBurstGap = 0.38;
constexpr std::size_t kMouseButtonCount = 3;

struct MouseBadgeText {
    std::wstring_view english;
    std::wstring_view chinese;
};

// This table is indexed by button number 0 to 2, and PressMouseButton rejects any other number
// before indexing.
constexpr std::array<MouseBadgeText, kMouseButtonCount> kMouseBadgeTexts{{
    {L"LMB", L"\u5DE6\u952E"},
    {L"RMB", L"\u53F3\u952E"},
    {L"MMB", L"\u4E2D\u952E"},
}};

float SpringDirection(bool rightHalf) {
    return rightHalf ? -1.0f : 1.0f;
}

void DouniStrike(PetState& pet, PhysicalKey key, PhysicalKey slot, bool rightHalf, double now,
                 float anger) {
    const Vec2 d = DouniKeyPoint(key);
    // douniStrikeSide is 0 for a right-half strike and 1 for a left-half strike.
    pet.douniStrikeSide = rightHalf ? 0 : 1;
    pet.douniStrikeTimer = 0.28f;
    pet.douniPenPose.target = 0.0f;
    // A pen pose that is still raised is driven down fast, with its velocity capped at -14.
    if (pet.douniPenPose.value > 0.05f) {
        pet.douniPenPose.velocity = std::min(-14.0f, pet.douniPenPose.velocity);
    }
    pet.douniContent.target = 0.0f;
    // Anger scales every impulse below: at an anger level of 1, each one is 1.35 times its base.
    const float a = 1.0f + 0.35f * anger;

    Spring& lift = rightHalf ? pet.douniRightLift : pet.douniLeftLift;
    Spring& otherLift = rightHalf ? pet.douniLeftLift : pet.douniRightLift;
    double& strikeTime = rightHalf ? pet.douniRightStrikeTime : pet.douniLeftStrikeTime;
    const double otherStrikeTime = rightHalf ? pet.douniLeftStrikeTime : pet.douniRightStrikeTime;
    strikeTime = now;
    (rightHalf ? pet.douniRightPawX : pet.douniLeftPawX).target = d.x;
    (rightHalf ? pet.douniRightPawY : pet.douniLeftPawY).target = d.y;
    float kick = -22.0f;
    // A lift value below -0.15 means this paw is already down.
    if (lift.value < -0.15f) {
        // Already pressing: lift a little first so the new strike reads.
        lift.value = 0.5f;
        kick = -15.5f;
    }
    lift.velocity = kick * a;
    lift.target = -1.0f;
    // The other paw is raised only when its own strike is at least 35 ms old, so two strikes that
    // close together both stay pressed.
    if (now - otherStrikeTime >= 0.035) {
        otherLift.target = 1.02f;
        // The velocity becomes at least 17a, or the paw's current velocity plus 6 when that is
        // larger.
        otherLift.velocity = std::max(17.0f * a, otherLift.velocity + 6.0f);
    }
    (rightHalf ? pet.rightPawY : pet.leftPawY).velocity += 220.0f;

    const float dir = SpringDirection(rightHalf);
    pet.douniBounce.velocity += 24.0f * a;
    pet.douniSway.velocity += 10.5f * dir * a;
    pet.douniStrikeFlash = 0.14f;
    pet.douniLastKey = slot;

    pet.bodyStretch.velocity -= 2.2f;
    pet.headDrop.velocity += 44.0f;
    pet.eyeScale.target = 1.24f;
    pet.headRoll.velocity += 2.8f * dir;
    pet.earFlick.velocity += 6.5f * dir;
}

}  // namespace

void StrikeKey(PetState& pet, PhysicalKey key, const Settings& settings, bool douniTyping,
               double now) {
    // The glow and last-key fields are keyed by the alias, so keys that share an alias share one
    // entry.
    const PhysicalKey slot = KeyAlias(key);
    pet.keyGlow[static_cast<std::int32_t>(slot)] = 1.0f;
    const Vec2 center = KeyCenter(key);
    const Vec2 p{center.x, center.y};
    pet.lookAtKey = true;
    pet.lookAtX = p.x;
    pet.lookAtY = p.y;

    const bool rightHalf = IsRightHalfKey(key);
    // Each half's paw records its last key and time, and the striking paw gets a -180 impulse on
    // its Y spring.
    if (rightHalf) {
        pet.rightPawLastKey = slot;
        pet.rightPawLastKeyTime = now;
        pet.rightPawY.velocity -= 180.0f;
    } else {
        pet.leftPawLastKey = slot;
        pet.leftPawLastKeyTime = now;
        pet.leftPawY.velocity -= 180.0f;
    }

    if (douniTyping) {
        DouniStrike(pet, key, slot, rightHalf, now, SpringLevel(pet.anger));
    } else {
        const float dir = SpringDirection(rightHalf);
        pet.bodyStretch.velocity -= 1.3f;
        pet.eyeScale.target = 1.16f;
        pet.headRoll.velocity += 1.4f * dir;
        pet.earFlick.velocity += 3.8f * dir;
    }
    pet.drowsiness = 0.0f;
    if (settings.ShowKeyBadges) SpawnBadge(pet, KeyBadgeLabel(key), p, now);
}

void PressMouseButton(PetState& pet, int button, bool down, const Settings& settings,
                      bool douniRender, double now) {
    // Buttons outside 0 to 2 are ignored entirely; drowsiness is not even reset.
    if (button < 0 || button >= static_cast<int>(kMouseButtonCount)) return;
    pet.drowsiness = 0.0f;
    // On release, button 0 relaxes leftButtonPress, while buttons 1 and 2 share otherButtonPress.
    if (!down) {
        (button == 0 ? pet.leftButtonPress : pet.otherButtonPress).target = 0.0f;
        return;
    }
    // In douni rendering a press cancels any running strike, lowers both lifts and raises the pen
    // pose.
    if (douniRender) {
        pet.douniStrikeTimer = 0.0f;
        pet.douniRightLift.target = pet.douniLeftLift.target = 0.0f;
        pet.douniContent.target = 0.0f;
        pet.douniPenPose.target = 1.0f;
    }
    if (button == 0) {
        pet.leftButtonPress.target = 1.0f;
        // Every button press kicks the right paw's Y spring, with button 0 harder (130 against
        // 110).
        pet.rightPawY.velocity += 130.0f;
    } else {
        pet.otherButtonPress.target = 1.0f;
        pet.rightPawY.velocity += 110.0f;
    }
    pet.eyeScale.target = 1.12f;
    pet.earFlick.velocity -= 2.2f;
    if (settings.ShowKeyBadges) {
        const MouseBadgeText& text = kMouseBadgeTexts[static_cast<std::size_t>(button)];
        SpawnBadge(pet, settings.LanguageEnglish ? text.english : text.chinese,
                   {pet.mouseShiftX.value + 78.0f, pet.mouseShiftY.value + 252.0f}, now);
    }
}

void SpawnBadge(PetState& pet, std::wstring_view text, Vec2 point, double now) {
    if (text.empty()) return;
    // For example, badges at 0.0 s, 0.2 s and 0.5 s take slots 0, 1 and 2; a gap of 0.38 s or more
    // resets to slot 0, and slot 5 wraps back to 0.
    const std::int32_t slot =
        now - pet.lastBadgeTime < kBadgeBurstGap ? (pet.badgeSlot + 1) % 6 : 0;
    pet.badgeSlot = slot;
    pet.lastBadgeTime = now;
    const float jitter = RandomRange(-3.0f, 3.0f);
    const float o = jitter + kBadgeSlotOffsets[static_cast<std::size_t>(slot)];
    KeyBadge badge;
    badge.text = std::wstring(text);
    badge.x = std::clamp(point.x + 0.45f * o, 55.0f, 315.0f);
    // Odd slots start 8 units higher, which staggers neighbouring badges.
    badge.y = point.y - 26.0f - 8.0f * static_cast<float>(slot % 2);
    badge.vx = 0.65f * o;
    badge.vy = -36.0f - RandomRange(0.0f, 14.0f);
    badge.life = 1.25f;
    badge.rotation = RandomRange(-0.07f, 0.07f);
    pet.badges.push_back(std::move(badge));
    // The oldest badges are removed from the front, so at most kMaxBadges remain.
    if (pet.badges.size() > kMaxBadges) {
        pet.badges.erase(
            pet.badges.begin(),
            pet.badges.begin() + static_cast<std::ptrdiff_t>(pet.badges.size() - kMaxBadges));
    }
}

// h moves along two edges, from (242,336) to (782,446) and from (28,440) to (584,586), and l
// interpolates between them. For h = 0.5 and l = 0.5, the edge points are (512,391) and (306,513),
// giving (409,452).
Vec2 DouniKeyboardPoint(float h, float l) {
    const float x0 = 540.0f * h + 242.0f;
    const float x1 = 556.0f * h + 28.0f;
    const float y0 = 110.0f * h + 336.0f;
    const float y1 = 146.0f * h + 440.0f;
    return {x0 + (x1 - x0) * l, y0 + (y1 - y0) * l};
}

float DouniColumnH(float column) {
    // Column positions from 0 to kDouniColumns map linearly to h between 0.31 and 0.95.
    return 0.31f + 0.64f * column / static_cast<float>(kDouniColumns);
}

float DouniRowL(float row) {
    // Row positions from 0 to kDouniRows map linearly to l between 0.11 and 0.87.
    return 0.11f + 0.76f * row / static_cast<float>(kDouniRows);
}

DouniKeyCell DouniCellOf(PhysicalKey key) {
    const PhysicalKey alias = KeyAlias(key);
    if (alias == PhysicalKey::Space) return {DouniCellKind::Space, 0, 0};
    const KeySlot* slot = FindKeySlot(alias);
    if (slot == nullptr) return {DouniCellKind::None, 0, 0};
    // Columns run right to left: c is 1 minus the key's horizontal centre. For example, a centre
    // of 0.1 gives c = 0.9 and column 7 (7.99 × 0.9 = 7.19) before clamping.
    const float c = Clamp01(1.0f - (slot->x + slot->width / 2.0f));
    const int column = std::clamp(static_cast<int>(7.99f * c), 0, kDouniColumns - 1);
    int row = std::clamp(slot->row, 0, kDouniRows - 1);
    // Keys in layout rows 3 and 4 whose column falls between 2 and 5 are moved up into row 2.
    if ((slot->row == 3 || slot->row == 4) && column >= 2 && column <= 5) row = 2;
    return {DouniCellKind::Key, column, row};
}

Vec2 DouniKeyPoint(PhysicalKey key) {
    const DouniKeyCell cell = DouniCellOf(key);
    switch (cell.kind) {
        case DouniCellKind::Space:
            // Space and keys without a layout slot aim at fixed points instead of a grid cell.
            return {424.162f, 503.477f};
        case DouniCellKind::None:
            return {479.799f, 450.370f};
        case DouniCellKind::Key:
            break;
    }
    // Adding 0.5 aims at the centre of the cell rather than its corner.
    return DouniKeyboardPoint(DouniColumnH(static_cast<float>(cell.column) + 0.5f),
                              DouniRowL(static_cast<float>(cell.row) + 0.5f));
}
