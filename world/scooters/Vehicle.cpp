// The scooter's life: loading, placing with its physics, the per-frame update and release.
#include "world/scooters/Vehicle.h"

#include <btBulletDynamicsCommon.h>

#include <cstdlib>

#include "audio/AudioManager.h"
#include "engine/files/FileSystem.h"
#include "engine/helpers/VectorHelpers.h"
#include "engine/render/LightManager.h"
#include "engine/shell/WindowProcedure.h"
#include "world/BodyPlacement.h"
#include "world/World.h"
#include "world/objects/ObjectDescription.h"
#include "world/race/Hud.h"
#include "world/scooters/VehicleManager.h"

namespace {

// With no position given, Place aims this far along the current forward axis.
constexpr float TARGET_DISTANCE = 100.0f;
constexpr int PAD_COUNT = 4;

// strtof gives 0 for a value it cannot parse.
float ReadFloatLine(int handle)
{
    char line[DESCRIPTION_LINE_SIZE];
    ReadDescriptionLine(handle, line);
    return std::strtof(std::string(DescriptionValue(line)).c_str(), nullptr);
}

void SkipLine(int handle)
{
    char line[DESCRIPTION_LINE_SIZE];
    ReadDescriptionLine(handle, line);
}

} // namespace

// groundDistance starts at 30, the probe length in VehicleMotion, so it reads as no ground until
// the first probe.
CVehicle::CVehicle()
    : EngineSoundOwner {}, driver(DRIVER_COMPUTER), racerName {}, raceState(0), fallStep(0), aimPoint(0, 0, 0),
      effectTimer(0), stateTime(0), placeTimer(0), distanceToFinish(0), finishTime(0), maxSpeed(0), speedSum(0),
      speedSamples(0),
      gridSegment(0), segment(0), roadSegment(0), stopSegment(0), gridColumn(0), lane(0), lastCueSegment(-1), place(0),
      speedLevel(0), baseSpeedLevel(0), powerLevel(0), basePowerLevel(0), controlLevel(0), baseControlLevel(0),
      speed(0), topSpeed(0), drivePower(0), handling(0), throttleLevel(0), engineSoundSet(-1),
      raycastVehicle(nullptr), inWorld(0), padRadius(0), padCentre(0, 0, 0), groundContacts(0), hasGround(0),
      groundPoint(0, 0, 0), groundNormal(0, 0, 0), groundDistance(30.0f), airTime(0), offRoadTime(0), spin(0, 0, 0),
      linearDamping(0), angularDamping(0.5f), primitiveShapeOn(0)
{
    objectClass = GCLASS_VEHICLE;
    objectType = 0;
    // BuildPhysics overwrites these tuning values before it builds the ray-cast vehicle, so they
    // hold only until then.
    tuning.m_suspensionStiffness = 5.88f;
    tuning.m_suspensionCompression = 0.83f;
    tuning.m_suspensionDamping = 0.88f;
    tuning.m_maxSuspensionTravelCm = 500.0f;
    tuning.m_frictionSlip = 10.5f;
}

void CVehicle::Load(const char* path)
{
    const int handle = CStaticObject::Load(path, 0, -1);
    if (handle == -1)
        return;
    // The line order is fixed: speed, power and control levels, the pad radius, one skipped line,
    // the engine sound set, and one more skipped line. The base levels keep the file's values.
    speedLevel = baseSpeedLevel = ReadIntegerLine(handle);
    powerLevel = basePowerLevel = ReadIntegerLine(handle);
    controlLevel = baseControlLevel = ReadIntegerLine(handle);
    padRadius = ReadFloatLine(handle);
    SkipLine(handle);
    // Called straight after the levels are read, so topSpeed, drivePower and handling match the
    // file.
    UpdateParameters();
    engineSoundSet = ReadIntegerLine(handle);
    SkipLine(handle);
    fileSystem.Close(handle);
}

void CVehicle::UpdateParameters()
{
    // Level 0 gives top speed 45, drive power 20 and handling 1400; level 9 gives 60, 40 and 700.
    // A higher control level lowers handling, which enlarges the braking and yaw terms in
    // ApplyControls through 1/sqrt(handling/100).
    topSpeed = float(speedLevel) * 1.6666666f + 45.0f;
    drivePower = float(powerLevel) * 2.2222223f + 20.0f;
    handling = float(9 - controlLevel) * 77.77778f + 700.0f;
}

void CVehicle::Place(const D3DXVECTOR3* position, const D3DXVECTOR3* target, const D3DXVECTOR3* up, int driverKind)
{
    // target and up are read only when position is non-null, so they must be non-null with it;
    // otherwise row 3 and the axes of the current world matrix are used.
    const D3DXVECTOR3 at = position ? *position : D3DXVECTOR3(world._41, world._42, world._43);
    const D3DXVECTOR3 facing = position ? *target : at + TARGET_DISTANCE * Forward();
    const D3DXVECTOR3 upward = position ? *up : Up();
    SetLookAt(at, facing, upward);
    this->position = at;
    // mass must be set before SetUpPhysics, because only BuildPhysics passes it to a new body;
    // ResetPhysics does not change it.
    mass = handling;
    SetUpPhysics(at, facing, upward);
    SetDriver(driverKind);
}

void CVehicle::SetUpPhysics(const D3DXVECTOR3& at, const D3DXVECTOR3& facing, const D3DXVECTOR3& upward)
{
    // Without a mesh or a dynamics world the body is left as it was. After either branch body is
    // non-null.
    if (!mesh || !::world.dynamicsWorld)
        return;
    const btTransform start = StartTransform(at, facing, upward);
    if (body)
        ResetPhysics(start);
    else
        BuildPhysics(start);
    body->setDamping(linearDamping, angularDamping);
    // With no friction or bounce, the contacts neither drag nor throw the scooter; the hover and
    // controls in VehicleMotion move it.
    body->setFriction(0.0f);
    body->setRestitution(0.0f);
    body->setHitFraction(1.0f);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
}

void CVehicle::ResetPhysics(const btTransform& start)
{
    // Setting the body, its interpolation transform and the motion state together stops any of
    // them showing the old place for a step.
    body->setWorldTransform(start);
    body->setInterpolationWorldTransform(start);
    if (motionState)
        motionState->setWorldTransform(start);
    btDiscreteDynamicsWorld* dynamics = ::world.dynamicsWorld;
    // This drops the contact pairs cached at the old place before the body moves on.
    if (body->getBroadphaseHandle())
        dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                                    dynamics->getDispatcher());
    if (raycastVehicle)
        raycastVehicle->resetSuspension();
    velocity = D3DXVECTOR3(0, 0, 0);
    spin = D3DXVECTOR3(0, 0, 0);
    throttleLevel = 0.0f;
    speed = 0.0f;
}

void CVehicle::BuildPhysics(const btTransform& start)
{
    // The motion state is made first because the rigid body keeps a pointer to it.
    motionState = std::make_unique<btDefaultMotionState>(start);
    // The collision shapes must exist before bodyBoxShape and primitiveShape are used below.
    mesh->BuildCollisionShapes();

    // Hover pads at the corners under the body: front left, front right, rear left, rear right.
    const D3DXVECTOR3 h = 0.45f * mesh->sizes[MESH_GROUP_BODY][0];
    // Each pad is 0.99 of 0.45 of the body size from the box centre: a body 2 wide puts the pads
    // at x = c.x +- 0.891.
    const D3DXVECTOR3 c = mesh->centres[MESH_GROUP_BODY][0];
    std::vector<D3DXVECTOR3>& pads = mesh->controlPoints[MESH_GROUP_SHADOW];
    pads.assign({{c.x - 0.99f * h.x, c.y - 0.99f * h.y, c.z + 0.99f * h.z},
                 {c.x + 0.99f * h.x, c.y - 0.99f * h.y, c.z + 0.99f * h.z},
                 {c.x - 0.99f * h.x, c.y - 0.99f * h.y, c.z - 0.99f * h.z},
                 {c.x + 0.99f * h.x, c.y - 0.99f * h.y, c.z - 0.99f * h.z}});
    mesh->controlPointCount[MESH_GROUP_SHADOW] = PAD_COUNT;
    // The mean of the four corners is (c.x, c.y - 0.99 h.y, c.z), the bottom centre that the hover
    // probe starts from.
    padCentre = 0.25f * (pads[0] + pads[1] + pads[2] + pads[3]);

    btCollisionShape& bodyBox = mesh->bodyBoxShape->Shape();
    btCollisionShape& primitive = mesh->primitiveShape->Shape();
    btVector3 inertia(0, 0, 0);
    bodyBox.calculateLocalInertia(10.0f * mass, inertia);
    // Each call overwrites inertia, so the body is built with the primitive shape's result for ten
    // times the mass.
    primitive.calculateLocalInertia(10.0f * mass, inertia);
    body = std::make_unique<btRigidBody>(mass, motionState.get(), &bodyBox, inertia);
    // The body starts on its box shape; UpdateCollisionShape switches it by camera distance.
    primitiveShapeOn = 0;
    // No gyroscopic term, as in Bullet 2.75, which the scooter's motion is made for: the spin
    // changes only by the scooter's own turns, the contacts and the damping.
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    ::world.dynamicsWorld->addRigidBody(body.get());
    // The body never sleeps, so a scooter at rest stays in the simulation.
    body->setActivationState(DISABLE_DEACTIVATION);
    // This stores the CStaticObject base address; with two base classes, code reading the pointer
    // must cast it back as a CStaticObject.
    body->setUserPointer(static_cast<CStaticObject*>(this));

    tuning.m_suspensionStiffness = 0.1f;
    tuning.m_suspensionCompression = 6.83f;
    tuning.m_suspensionDamping = 0.03f;
    tuning.m_maxSuspensionTravelCm = 100.0f;
    tuning.m_frictionSlip = 0.0f;
    // ReleasePhysics deletes this object.
    raycastVehicle = new btRaycastVehicle(tuning, body.get(), ::world.vehicleRaycaster);
    raycastVehicle->setCoordinateSystem(0, 1, 2);
    // Each pad is a non-front wheel that points down with its axle along -x, a rest length of half
    // the pad radius and a radius of one pad radius.
    for (const D3DXVECTOR3& pad : pads) {
        raycastVehicle->addWheel(btVector3(pad.x, pad.y, pad.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 padRadius * 0.5f, padRadius, tuning, false);
    }
    for (int i = 0; i < raycastVehicle->getNumWheels(); ++i)
        raycastVehicle->getWheelInfo(i).m_rollInfluence = 10.1f;
    // The vehicle joins the world only when UpdatePadSimulation finds the camera within 40.
    inWorld = 0;
}

void CVehicle::SetDriver(int driverKind)
{
    driver = driverKind;
    // Only the player's scooter changes the HUD and the action keys.
    if (this == playerVehicle) {
        hud.visible = driverKind != DRIVER_COMPUTER;
        // Keys held through the hand-over drive at once: a held key sends no new key-down once
        // another key has been pressed after it.
        if (driverKind == DRIVER_PLAYER)
            PressHeldActionKeys();
        else
            ClearActionKeys();
    }
}

void CVehicle::Update()
{
    if (!mesh)
        return;
    // This reads the body's transform into world and position first, so the steps below work from
    // this step's place.
    UpdateGroundAndHover();
    D3DXVec3TransformCoord(&worldCentre, &centre, &world);
    const CCamera* camera = ::world.activeCamera;
    // With no camera the distance is 0, which counts as near: the primitive shape and the pad
    // simulation switch on.
    cameraDistance = camera ? Vec3Distance(worldCentre, camera->eye) - radius : 0.0f;
    EngineSoundOwner::cameraDistance = cameraDistance;
    UpdateVisibility();
    UpdateCollisionShape();
    UpdatePadSimulation();
    UpdateState();
    CStaticObject::Update();
    UpdateEngineSound();
    lightManager.UpdateObjectLights(lightBlock, worldCentre, radius);
}

void CVehicle::UpdateCollisionShape()
{
    if (!body)
        return;
    // Shapes are swapped only when this choice changes: primitive at or within 20, the box beyond.
    const int wantPrimitive = cameraDistance <= PRIMITIVE_SHAPE_DISTANCE;
    if (wantPrimitive == primitiveShapeOn)
        return;
    btDiscreteDynamicsWorld* dynamics = ::world.dynamicsWorld;
    // Pairs cached for the old shape are dropped so that contacts are built again for the new one.
    if (body->getBroadphaseHandle())
        dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(),
                                                                                    dynamics->getDispatcher());
    body->setCollisionShape(wantPrimitive ? &mesh->primitiveShape->Shape() : &mesh->bodyBoxShape->Shape());
    primitiveShapeOn = wantPrimitive;
}

void CVehicle::UpdatePadSimulation()
{
    if (!raycastVehicle)
        return;
    // The ray-cast vehicle is added or removed only on a change of side at 40, so it is never
    // added twice.
    const int wanted = cameraDistance <= PAD_SIMULATION_DISTANCE;
    if (wanted == inWorld)
        return;
    if (wanted)
        ::world.dynamicsWorld->addVehicle(raycastVehicle);
    else
        ::world.dynamicsWorld->removeVehicle(raycastVehicle);
    inWorld = wanted;
}

void CVehicle::Draw()
{
    CStaticObject::Draw();
}

void CVehicle::ReleasePhysics()
{
    // Without a ray-cast vehicle this does nothing, so a second call is harmless.
    if (!raycastVehicle)
        return;
    // The vehicle is removed only if UpdatePadSimulation added it.
    if (inWorld && ::world.dynamicsWorld)
        ::world.dynamicsWorld->removeVehicle(raycastVehicle);
    delete raycastVehicle;
    raycastVehicle = nullptr;
    inWorld = 0;
}

void CVehicle::Destroy()
{
    // The engine sound is detached first, then the ray-cast vehicle is freed, and the base release
    // comes last.
    audioManager.DetachEngine(engineSoundSet, this);
    engineSound = nullptr;
    ReleasePhysics();
    Release();
}

D3DXVECTOR3 CVehicle::ToLocal(const D3DXVECTOR3& v) const
{
    const D3DXVECTOR3 right = Right(), up = Up(), forward = Forward();
    return {D3DXVec3Dot(&v, &right), D3DXVec3Dot(&v, &up), D3DXVec3Dot(&v, &forward)};
}

D3DXVECTOR3 CVehicle::ToWorld(const D3DXVECTOR3& v) const
{
    return v.x * Right() + v.y * Up() + v.z * Forward();
}
