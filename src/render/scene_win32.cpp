/*
 * Draws one frame of the stage with GDI+: rendering hints first, then, inside a saved state,
 * rotation about the stage centre with a shrink and an optional horizontal flip. A SceneFrame is
 * computed once and picks one of three branches: the douni style, the carried cat over a fading
 * desk, or the seated cat at its desk with stars, badges and particles. The edit-mode overlay is
 * drawn after that state is restored, so it is neither rotated nor flipped.
 */
#include "render/scene_win32.h"

#include <cmath>

#include "base/small_math.h"
#include "desk/badges_win32.h"
#include "desk/desk_win32.h"
#include "desk/tablet_win32.h"
#include "draw/group_opacity_win32.h"
#include "pet/pet_state.h"
#include "render/body_win32.h"
#include "render/carried_cat_win32.h"
#include "render/ears_win32.h"
#include "render/coat_themes.h"
#include "render/dazed_coat_win32.h"
#include "render/effects_win32.h"
#include "render/face_win32.h"
#include "render/limbs_win32.h"
#include "render/pending_parts_win32.h"
#include "render/skin_layers_win32.h"
#include "render/scene_frame.h"
#include "render/tail_win32.h"
#include "settings/settings.h"
#include "skins/cat_skin.h"
#include "skins/keyboard_skin.h"

namespace {

// Widths of the raised hind leg at the hip and at the foot.
constexpr float kHindLegHipWidth = 15.0f;
constexpr float kHindLegFootWidth = 12.0f;

// The stylus counts as held only while the right paw is on the mouse and carry, dizziness and
// sleep are all low. One result goes to both DrawDesk and DrawSeatedCat so the two agree.
bool StylusInPaw(const PetState& pet, const SceneFrame& f) {
    return pet.rightPawOnMouse && f.carry <= 0.25f && f.dizzy <= 0.35f && f.sleepRaw <= 0.45f;
}

// Layering, back to front: the Dazed knife prop, the white-rim pass, the tail when behind, ears,
// body, hind leg, face, decorations, front paws, stylus, and the tail when in front.
void DrawSeatedCat(Canvas& canvas, const PetState& pet, const Settings& settings,
                   const CatSkin& skin, const SceneFrame& f, bool stylusHeld) {
    const SavedState catSave(canvas);
    if (SwayApplies(f)) {
        // Translate, rotate, translate back: the sway turns the cat about its body point and adds
        // swayShift.
        Translate(canvas, f.bodyX + f.swayShift.x, f.bodyY + f.swayShift.y);
        Rotate(canvas, f.swayAngle * kDegreesPerRadian);
        Translate(canvas, -f.bodyX, -f.bodyY);
    }
    if (IsBuiltinCoat(skin, BuiltinCoat::Dazed)) DrawKnifeProp(canvas, f.bodyX, f.bodyY, pet);
    // The tail moves in front once it rests on a key (0.5 or more) or droops to 0.45.
    const bool tailFront = pet.tailOnKey.value >= 0.5f || f.droop >= 0.45f;
    const bool outline = settings.WhiteOutline;
    // Outline versions of tail, ears and body go under the regular pass, so only their rim shows
    // around it.
    if (outline) {
        DrawTail(canvas, f.bodyX, f.bodyY, pet, skin, true);
        DrawEars(canvas, f.head, pet, skin, true);
        DrawBody(canvas, f.bodyX, f.bodyY, f.head, f.breath, pet, skin, true);
    }
    if (!tailFront) DrawTail(canvas, f.bodyX, f.bodyY, pet, skin, false);
    DrawEars(canvas, f.head, pet, skin, false);
    DrawBody(canvas, f.bodyX, f.bodyY, f.head, f.breath, pet, skin, false);
    if (pet.footOut.value > 0.03f) {
        const Vec2 foot{pet.footX.value, pet.footY.value};
        // The knee control point is the hip-to-foot midpoint moved 10 right and 8 up; opacity
        // follows how far the foot is out, capped at 0.85.
        const Vec2 control{(foot.x + f.hip.x) / 2.0f + 10.0f, (foot.y + f.hip.y) / 2.0f - 8.0f};
        LimbSpec leg;
        leg.shoulder = f.hip;
        leg.control = control;
        leg.paw = foot;
        leg.shoulderWidth = kHindLegHipWidth;
        leg.pawWidth = kHindLegFootWidth;
        leg.opacity = 0.85f * pet.footOut.value;
        leg.frontLimb = false;
        DrawLimb(canvas, leg, skin, outline);
    }
    DrawFace(canvas, f.head, pet, settings.EyeTheme, skin, 0.0f, 0.0f);
    if (!skin.decorations.empty()) DrawDecorations(canvas, f.bodyX, f.bodyY, f.head, pet, skin);
    DrawFrontPaws(canvas, f.bodyX, f.bodyY, f.breath, pet, skin, outline);
    if (pet.tabletActive && stylusHeld) {
        const SavedState stylusSave(canvas);
        const float lift = Clamp01(pet.penDown.value);
        // The stylus hangs from the right paw and drops 1.4 as the pen goes down; its angle is the
        // pen tilt less 2.18 radians.
        Translate(canvas, pet.rightPawX.value - 5.5f, pet.rightPawY.value + 7.0f + 1.4f * lift);
        Rotate(canvas, (pet.penTilt.value - 2.18f) * kDegreesPerRadian);
        DrawStylus(canvas, 35.0f, settings.KeyboardTheme, settings.EyeTheme, lift);
    }
    if (tailFront) DrawTail(canvas, f.bodyX, f.bodyY, pet, skin, false);
}

void DrawSeatedBranch(Canvas& canvas, const PetState& pet, const Settings& settings,
                      const CatSkin& skin, const KeyboardSkin& keyboardSkin, const SceneFrame& f) {
    const bool stylusHeld = StylusInPaw(pet, f);
    DrawDesk(canvas, pet, settings, keyboardSkin, stylusHeld);
    DrawSeatedCat(canvas, pet, settings, skin, f, stylusHeld);
    if (f.dizzy > 0.1f) {
        const Vec2 head = DrawnHeadCentre(f);
        // Stars circle 42 above the drawn head, plus 10 per unit of fall.
        DrawDizzyStars(canvas, {head.x, head.y - (10.0f * f.fall + 42.0f)}, f.dizzy, pet.dizzySpin);
    }
    if (!pet.badges.empty()) DrawBadges(canvas, pet);
    DrawParticles(canvas, pet, settings.EyeTheme);
}

}  // namespace

void DrawScene(Canvas& canvas, const PetState& pet, const Settings& settings,
               const CatSkin& catSkin, const KeyboardSkin& keyboardSkin) {
    ApplyPetRenderingHints(canvas);
    {
        const SavedState outer(canvas);
        const float rotation = settings.RotationDegrees;
        if (RotationApplies(rotation)) {
            // Rotation spins about the stage centre and RotationShrink scales the result.
            const float s = RotationShrink(rotation);
            Translate(canvas, kStageCentreX, kStageCentreY);
            Rotate(canvas, rotation);
            Scale(canvas, s, s);
            Translate(canvas, -kStageCentreX, -kStageCentreY);
        }
        // Translating by the stage width and scaling x by -1 mirrors the stage within its width.
        if (settings.FlipHorizontal) {
            Translate(canvas, kStageWidth, 0.0f);
            Scale(canvas, -1.0f, 1.0f);
        }
        // Computed once and shared by whichever branch draws.
        const SceneFrame frame = ComputeSceneFrame(pet, catSkin);
        if (catSkin.renderStyle == RenderStyle::Douni) {
            DrawDouniScenePending(canvas, pet, catSkin, keyboardSkin, settings.EyeTheme,
                                  settings.KeyboardMarquee, settings.WhiteOutline);
            if (!pet.badges.empty()) DrawBadges(canvas, pet);
        } else if (frame.carry > 0.005f) {
            // The desk fades as the cat is lifted and is gone by carry about 0.385. Example: carry
            // 0.2 gives alpha 0.48.
            const float deskAlpha = Clamp01(1.0f - 2.6f * frame.carry);
            if (deskAlpha > 0.01f) {
                // The whole desk is drawn through one DrawWithOpacity call over the full stage
                // rectangle with a single alpha.
                DrawWithOpacity(
                    canvas, 0.0f, 0.0f, kStageWidth, kStageHeight, deskAlpha,
                    [&](Canvas& target) { DrawDesk(target, pet, settings, keyboardSkin); });
            }
            DrawCarriedCat(canvas, pet, catSkin, settings.EyeTheme, frame.carry,
                           settings.WhiteOutline);
            if (!pet.badges.empty()) DrawBadges(canvas, pet);
        } else {
            DrawSeatedBranch(canvas, pet, settings, catSkin, keyboardSkin, frame);
        }
    }
    // Drawn after the outer state is restored, in untransformed stage space.
    if (settings.editMode) {
        DrawTransformOverlay(canvas, settings.Scale, settings.RotationDegrees,
                             settings.FlipHorizontal);
    }
}
