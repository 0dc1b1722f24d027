/*
 * Builds a HeadPose from the pet's gaze, head roll and the skin's head scale and surface;
 * FacePoint places a face-local point on that pose through FacePointOnPose, so callers need only
 * the pet and skin.
 */
#include "render/face_point.h"

#include "pet/pet_state.h"
#include "skins/cat_skin.h"

HeadPose HeadPoseFor(Vec2 headCentre, const PetState& pet, const CatSkin& skin) {
    HeadPose pose;
    pose.centre = headCentre;
    pose.yaw = pet.gazeX.value;
    pose.pitch = pet.gazeY.value;
    pose.roll = pet.headRoll.value;
    pose.scale = skin.shape.headScale;
    pose.planeSurface = skin.headSurface == HeadSurface::Plane;
    return pose;
}

Vec2 FacePoint(Vec2 p, bool flat, const CatSkin& skin, Vec2 headCentre, const PetState& pet,
               bool smoothDepth) {
    return FacePointOnPose(p, flat, HeadPoseFor(headCentre, pet, skin), smoothDepth);
}
