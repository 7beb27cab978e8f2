// The camera's modes: debug flight, the view from the scooter, the chases, watching and the
// fly-to, and the audio listener that follows the eye.
#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/render/D3DRender.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "world/camera/Camera.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

// The debug view cycles 0 to 6: 0 is off, and 1 to 6 select the renderer's preset views 0 to 5.
constexpr int PRESET_VIEWS = 7;
// Units per real second of debug flight: a 0.02 s frame moves 1 unit.
constexpr float FLIGHT_SPEED = 50.0f;
constexpr float MOUSE_TURN = 0.5f;

// In D3DX's row-vector matrices, rows 0 to 2 are the right, up and forward axes and row 3 is the
// position.
D3DXVECTOR3 Row(const D3DXMATRIX& m, int row)
{
    return D3DXVECTOR3(m.m[row][0], m.m[row][1], m.m[row][2]);
}

// TransformNormal ignores translation, so only the rotation turns the vector.
D3DXVECTOR3 Turned(const D3DXVECTOR3& v, const D3DXMATRIX& rotation)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &rotation);
    return out;
}

D3DXMATRIX RotationAbout(const D3DXVECTOR3& axis, float angle)
{
    D3DXMATRIX rotation;
    D3DXMatrixRotationAxis(&rotation, &axis, angle);
    return rotation;
}

// The scooter's speed and top speed; other targets stand still.
float SpeedRatio(const CStaticObject* object)
{
    if (object->objectClass != GCLASS_VEHICLE)
        return 0.0f;
    const auto* vehicle = static_cast<const CVehicle*>(object);
    // A speed of 30 with a top speed of 40 gives 0.75, and anything at or above the top gives 1. A
    // zero top speed gives 0 instead of dividing by it.
    return vehicle->topSpeed > 0.0f ? std::min(vehicle->speed / vehicle->topSpeed, 1.0f) : 0.0f;
}

float Speed(const CStaticObject* object)
{
    return object->objectClass == GCLASS_VEHICLE ? static_cast<const CVehicle*>(object)->speed : 0.0f;
}

} // namespace

void CCamera::SetMode(int newMode, CStaticObject* object)
{
    // The previous mode is recorded only when a target is given.
    if (object)
        previousMode = mode;
    mode = newMode;
    SetTarget(object);
}

// The offsets are taken from where the camera is now, so a chase eases from its current view
// toward the wanted one instead of jumping.
void CCamera::SetTarget(CStaticObject* object)
{
    target = object;
    if (!target)
        return;
    const D3DXVECTOR3 position = Row(target->world, 3);
    chaseEyeOffset = eye - position;
    chaseLookAtOffset = lookAt - position;
    chaseUp = up;
}

void CCamera::SnapToTarget()
{
    if (target)
        ChaseOffsets(&chaseEyeOffset, &chaseLookAtOffset, &chaseUp);
}

void CCamera::NextMode()
{
    previousMode = mode;
    // The watching and flying modes wrap to the chases too: one step on would leave no mode.
    mode = mode + 1 >= CAMERA_FAR_CHASE ? CAMERA_DEBUG_FLIGHT : mode + 1;
    // Outside debug mode, debug flight is skipped and the scooter view comes next.
    if (!GameSettings[SLOT_DEBUG_MODE] && mode == CAMERA_DEBUG_FLIGHT)
        mode = CAMERA_FROM_SCOOTER;
    if (mode >= CAMERA_FROM_SCOOTER && mode <= CAMERA_FAR_CHASE)
        target = playerVehicle;
}

// A null destination or look-at point keeps the current eye or look-at. Without an axis the rate
// is ignored, and a duration of zero or less holds the end position, or orbits it when an axis is
// given.
void CCamera::StartFlyTo(const D3DXVECTOR3* destination, const D3DXVECTOR3* lookAtPoint, float duration,
                         const D3DXVECTOR3* axis, float rate, int relative)
{
    flyDestination = destination ? *destination : eye;
    flyLookAt = lookAtPoint ? *lookAtPoint : lookAt;
    flyRelative = relative;
    mode = CAMERA_FLY_TO;
    flyHasAxis = axis ? 1 : 0;
    flyAxis = axis ? *axis : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    flyRate = axis ? rate : 0.0f;
    flyStartTime = gameTimer.realTime;
    flyDuration = duration;
    flyStartEye = eye;
    flyStartLookAt = lookAt;
}

void CCamera::ChaseOffsets(D3DXVECTOR3* eyeOffset, D3DXVECTOR3* lookAtOffset, D3DXVECTOR3* chaseUpVector) const
{
    const D3DXVECTOR3 targetUp = Row(target->world, 1);
    const D3DXVECTOR3 forward = Row(target->world, 2);
    // For the near chase (c 5) at rest (r 0), the eye sits 3.75 up and 5 back and looks at a point
    // 1.67 up and 5 ahead. At top speed (r 1) the eye drops 7.5 back and the look-at point comes
    // to 2.5 ahead. The far chase doubles every distance.
    const float c = mode == CAMERA_FAR_CHASE ? 10.0f : 5.0f;
    const float r = SpeedRatio(target);
    const float d = r * 0.5f + 1.0f;
    *eyeOffset = targetUp * (c * 0.75f) - forward * (c * d);
    *lookAtOffset = targetUp * (c * 0.3333f) + forward * (c * (1.0f - r * 0.5f));
    *chaseUpVector = targetUp;
}

void CCamera::Update()
{
    // The preset views stop the clock, so their key is read before the still-clock test.
    if (GameSettings[SLOT_DEBUG_MODE] && inputState.shift && inputState.insert) {
        GameSettings[SLOT_DEBUG_VIEW] = (GameSettings[SLOT_DEBUG_VIEW] + 1) % PRESET_VIEWS;
        // The key is cleared so that each press moves on by one view.
        inputState.insert = 0;
    }
    // With the real clock standing and no preset view, nothing moves, not even the listener.
    if (gameTimer.realStep == 0.0f && !GameSettings[SLOT_DEBUG_VIEW])
        return;

    // Saved before any move so that UpdateListener can derive the eye's velocity from this frame's
    // change.
    previousEye = eye;
    if (actionPressed[ACTION_CAMERA_C]) {
        NextMode();
        actionPressed[ACTION_CAMERA_C] = 0;
    }

    if (GameSettings[SLOT_DEBUG_VIEW]) {
        D3DXMATRIX preset = d3dRender.GetPresetView(GameSettings[SLOT_DEBUG_VIEW] - 1);
        // The inverse of a view matrix is the camera's world matrix, so its rows give the preset's
        // forward and up directions, with the eye at the origin.
        D3DXMatrixInverse(&preset, nullptr, &preset);
        eye = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        lookAt = Row(preset, 2);
        up = Row(preset, 1);
    } else {
        switch (mode) {
        case CAMERA_DEBUG_FLIGHT: UpdateDebugFlight(); break;
        case CAMERA_FROM_SCOOTER: UpdateFromScooter(); break;
        case CAMERA_NEAR_CHASE:
        case CAMERA_FAR_CHASE: UpdateChase(); break;
        case CAMERA_WATCHING:
            if (target)
                lookAt = Row(target->world, 3);
            break;
        case CAMERA_FLY_TO: UpdateFlyTo(); break;
        default: break;
        }
    }
    UpdateView();
    UpdateListener();
}

void CCamera::UpdateDebugFlight()
{
    const float step = gameTimer.realStep;
    const D3DXVECTOR3 right = ViewAxis(0);
    const D3DXVECTOR3 viewUp = ViewAxis(1);
    const D3DXVECTOR3 forward = ViewAxis(2);
    const float move = FLIGHT_SPEED * step;
    D3DXVECTOR3 shift(0.0f, 0.0f, 0.0f);
    if (inputState.left)
        shift -= right * move;
    if (inputState.right)
        shift += right * move;
    // With Shift held, the up and down keys climb along the view's up instead of flying forward.
    const D3DXVECTOR3& climbAxis = inputState.shift ? viewUp : forward;
    if (inputState.up)
        shift += climbAxis * move;
    if (inputState.down)
        shift -= climbAxis * move;
    eye += shift;
    lookAt += shift;

    const float pitch = (mouseState.y - mouseState.previousY) * MOUSE_TURN * step;
    const float turn = (mouseState.x - mouseState.previousX) * MOUSE_TURN * step;
    const float yaw = inputState.rightButton ? 0.0f : turn;
    const float roll = inputState.rightButton ? turn : 0.0f;
    // Without mouse movement the cursor is not re-centred.
    if (pitch == 0.0f && yaw == 0.0f && roll == 0.0f)
        return;
    d3dRender.SetCursorPosition(400.0f, 300.0f);
    D3DXMATRIX rotation;
    const D3DXMATRIX pitchRotation = RotationAbout(right, pitch);
    const D3DXMATRIX yawRotation = RotationAbout(D3DXVECTOR3(0.0f, 1.0f, 0.0f), yaw);
    const D3DXMATRIX rollRotation = RotationAbout(forward, roll);
    // The rotations are applied pitch first, then yaw about world up, then roll about the view
    // direction.
    D3DXMatrixMultiply(&rotation, &pitchRotation, &yawRotation);
    D3DXMatrixMultiply(&rotation, &rotation, &rollRotation);
    lookAt = eye + Turned(lookAt - eye, rotation);
    up = Turned(up, rotation);
}

void CCamera::UpdateFromScooter()
{
    if (!target)
        target = playerVehicle;
    if (!target || !target->mesh || target->mesh->controlPoints[0].empty())
        return;
    const D3DXVECTOR3 forward = Row(target->world, 2);
    // The eye is the mesh's first control point of list 0, carried into world space by the
    // scooter's matrix.
    D3DXVec3TransformCoord(&eye, &target->mesh->controlPoints[0][0], &target->world);
    const float reach = target->mesh->radius * 2.0f;
    // The look-at point is two bounding radii ahead, or behind while camera key B is held.
    lookAt = actionPressed[ACTION_CAMERA_B] ? eye - forward * reach : eye + forward * reach;
    up = Row(target->world, 1);
}

void CCamera::UpdateChase()
{
    if (!target)
        target = playerVehicle;
    if (!target)
        return;
    D3DXVECTOR3 wantedEye, wantedLookAt, wantedUp;
    ChaseOffsets(&wantedEye, &wantedLookAt, &wantedUp);
    // The offsets close this fraction of their gap each frame. At speed 20 and a 0.02 s step, k is
    // 3 x 0.02 = 0.06. The cap at 1 keeps a long frame from overshooting.
    const float k = std::min(1.0f, (Speed(target) * 0.1f + 1.0f) * gameTimer.realStep);
    chaseEyeOffset += (wantedEye - chaseEyeOffset) * k;
    chaseLookAtOffset += (wantedLookAt - chaseLookAtOffset) * k;
    chaseUp += (wantedUp - chaseUp) * k;

    D3DXVECTOR3 eyeOffset = chaseEyeOffset;
    D3DXVECTOR3 lookAtOffset = chaseLookAtOffset;
    // Camera key B: from the front, for this frame only.
    if (actionPressed[ACTION_CAMERA_B]) {
        // Half a turn about the scooter's up axis.
        const D3DXMATRIX halfTurn = RotationAbout(Row(target->world, 1), D3DX_PI);
        eyeOffset = Turned(eyeOffset, halfTurn);
        lookAtOffset = Turned(lookAtOffset, halfTurn);
    }
    const D3DXVECTOR3 position = Row(target->world, 3);
    eye = position + eyeOffset;
    lookAt = position + lookAtOffset;
    up = chaseUp;
}

void CCamera::UpdateFlyTo()
{
    D3DXVECTOR3 destination = flyDestination;
    // With a target, the camera looks at the target's position, and a relative destination is an
    // offset from it.
    if (target) {
        flyLookAt = Row(target->world, 3);
        if (flyRelative)
            destination = flyLookAt + flyDestination;
    }
    if (flyDuration <= 0.0f) {
        if (!flyHasAxis) {
            eye = destination;
            lookAt = flyLookAt;
            return;
        }
        const D3DXMATRIX rotation = RotationAbout(flyAxis, flyRate * gameTimer.realStep);
        const D3DXVECTOR3 offset = Turned(destination - flyLookAt, rotation);
        up = Turned(up, rotation);
        // The turned position is stored so that the next frame continues the orbit from here, kept
        // as an offset when relative.
        flyDestination = flyRelative ? offset : flyLookAt + offset;
        eye = flyLookAt + offset;
        lookAt = flyLookAt;
        return;
    }
    const float t = gameTimer.RealSecondsSince(flyStartTime);
    if (t < flyDuration) {
        // A cosine ease: s is 0 at the start, 0.5 halfway and 1 at the end. With a duration of 2
        // and t of 0.5, s is about 0.146.
        const float s = (1.0f - std::cos(D3DX_PI * t / flyDuration)) * 0.5f;
        eye = flyStartEye + (destination - flyStartEye) * s;
        // With a target, the look-at point follows it directly instead of blending.
        lookAt = target ? flyLookAt : flyStartLookAt + (flyLookAt - flyStartLookAt) * s;
        return;
    }
    eye = destination;
    lookAt = flyLookAt;
    // A zero duration makes the frames that follow hold the destination, or orbit it when an axis
    // was given.
    flyDuration = 0.0f;
}

void CCamera::UpdateListener()
{
    D3DXVECTOR3 front = lookAt - eye;
    D3DXVec3Normalize(&front, &front);
    audioManager.SetListenerPosition(eye);
    audioManager.SetListenerOrientation(front, up);
    // The velocity is set only on frames with a real step, to avoid dividing by zero.
    if (gameTimer.realStep > 0.0f)
        audioManager.SetListenerVelocity((eye - previousEye) / gameTimer.realStep);
}
