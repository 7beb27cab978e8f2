// Starting, taking and pinning a race scene in the world.
#include "bench/race/SceneReplay.h"

#include <btBulletDynamicsCommon.h>

#include "world/World.h"
#include "world/camera/Camera.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

// ReleaseGrid writes this value straight over the phase that SetPhase set.
constexpr int RACING_PHASE = 6; // the start phase that releases the grid

// Sets both the drawn placement and the physics body, so the frame draws the pose and the next
// simulation step starts from it.
void PinRacer(CVehicle& vehicle, const RacerPose& pose)
{
    D3DXMATRIX placement;
    // The rotation comes from the quaternion and the translation goes into the fourth row (_41 to
    // _43), following the row-vector convention.
    D3DXMatrixRotationQuaternion(&placement, &pose.orientation);
    placement._41 = pose.position.x;
    placement._42 = pose.position.y;
    placement._43 = pose.position.z;
    vehicle.world = placement;
    vehicle.position = pose.position;
    vehicle.velocity = pose.velocity;
    if (!vehicle.body)
        return;
    btTransform transform;
    // A D3DX matrix has the same memory layout as an OpenGL column-major matrix, so its values can
    // be passed across directly.
    transform.setFromOpenGLMatrix(&placement.m[0][0]);
    vehicle.body->setWorldTransform(transform);
    // Also sets the interpolation transform and velocities, so that an interpolated step starts
    // from the pinned pose and not from where the body was.
    vehicle.body->setInterpolationWorldTransform(transform);
    if (vehicle.motionState)
        vehicle.motionState->setWorldTransform(transform);
    const btVector3 velocity(pose.velocity.x, pose.velocity.y, pose.velocity.z);
    vehicle.body->setLinearVelocity(velocity);
    vehicle.body->setInterpolationLinearVelocity(velocity);
    // Angular velocity is cleared because a key holds no spin.
    vehicle.body->setAngularVelocity(btVector3(0, 0, 0));
    vehicle.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

} // namespace

bool StartSceneRace(const SceneRace& race)
{
    world.LoadLocation(race.location);
    world.StartRace(race.seed, race.trackType, race.trackLength, race.racers, race.playerScooter);
    // Succeeds only when a player vehicle exists and the grid has exactly the scene's racer count.
    return playerVehicle && vehicleManager.vehicleCount == race.racers;
}

void ReleaseGrid()
{
    // SetPhase runs first, and then the phase and its timer are overwritten directly.
    world.RestartRace();
    ::race.SetPhase(RACE_SEQUENCE_START, nullptr);
    ::race.phase = RACING_PHASE;
    ::race.phaseTimer = 0.0f;
}

SceneKey CaptureSceneKey()
{
    const CCamera& camera = *world.activeCamera;
    SceneKey key {{camera.eye, camera.lookAt, camera.up}, {}};
    for (int i = 0; i < vehicleManager.vehicleCount; ++i) {
        const D3DXMATRIX& placement = vehicleManager.vehicles[i]->world;
        // Velocity is left at zero because At derives it from the positions.
        RacerPose pose {{placement._41, placement._42, placement._43}, {}, {0, 0, 0}};
        D3DXQuaternionRotationMatrix(&pose.orientation, &placement);
        key.racers.push_back(pose);
    }
    return key;
}

void PinSceneKey(const SceneKey& key)
{
    // Pins only as many racers as both the world and the key have; any extras on either side are
    // left alone.
    for (int i = 0; i < vehicleManager.vehicleCount && i < int(key.racers.size()); ++i)
        PinRacer(*vehicleManager.vehicles[i], key.racers[std::size_t(i)]);
    CCamera& camera = *world.activeCamera;
    // Switches the camera to watching mode before placing it.
    camera.SetMode(CAMERA_WATCHING, nullptr);
    camera.SetPosition(key.camera.eye, key.camera.lookAt, key.camera.up);
}
