// Locations and races: loading a location file, clearing the world, starting and restarting.
#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/files/FileSystem.h"
#include "engine/render/D3DRender.h"
#include "engine/shell/ErrorBox.h"
#include "world/World.h"
#include "world/effects/FlameSystem.h"
#include "world/objects/ObjectManager.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/sky/Environment.h"
#include "world/track/Track.h"

// Clear runs first, so a location whose file cannot be opened leaves the world empty rather than
// half-loaded.
bool CWorld::LoadLocation(int location)
{
    Clear();
    d3dRender.SetEffectTexture("texCubeMap2", d3dRender.spaceSkyEnvMap);
    d3dRender.SetEffectTexture("texCubeMap1", d3dRender.planetEnvMap);

    char path[64];
    // Location 3 opens "Data/Locations/03/LocationData.obj".
    std::snprintf(path, sizeof path, "Data/Locations/%02d/LocationData.obj", location);
    const int handle = fileSystem.Open(path, FILE_MODE_OBJECTS);
    if (handle == -1) {
        ShowMessage("Load location error!", "CWorld error!");
        return false;
    }
    char line[256];
    // Three header lines are skipped, then the lighting and the objects are read in turn from the
    // same handle. Each reader continues where the one before stopped, so their order must match
    // the file.
    for (int i = 0; i < 3; ++i)
        fileSystem.ReadLine(line, sizeof line, handle);
    environment.LoadLighting(handle);
    objectManager.LoadLocationObjects(handle);
    fileSystem.Close(handle);
    return true;
}

void CWorld::Clear()
{
    vehicleManager.Clear();
    // The track takes its pieces (and their decors) out before the object manager frees the rest:
    // it reads each piece's decor list.
    track.Clear();
    objectManager.Clear();
    flameSystem.Clear();
    race.Reset();
    environment.Clear();
    audioManager.StopAll();
    // Dropping the target stops the camera from reading an object the managers have just cleared.
    activeCamera->SetTarget(nullptr);
    RemoveCollisionObjects();
}

// When the course cannot be built, nothing is placed and the camera is left as it was.
bool CWorld::StartRace(int seed, int trackType, int length, int racers, int playerVehicleIndex)
{
    if (!track.BuildTrack(seed, trackType, length))
        return false;
    track.PlaceOnGrid(racers, playerVehicleIndex);
    // SetMode with a target records the old mode, and SnapToTarget then sets the chase offsets at
    // once instead of easing toward them.
    activeCamera->SetMode(CAMERA_NEAR_CHASE, playerVehicle);
    activeCamera->SnapToTarget();
    return true;
}

// Keeps the built course and resets the track and the scooters on it.
void CWorld::RestartRace()
{
    track.Reset();
    vehicleManager.Reset();
    activeCamera->SetMode(CAMERA_NEAR_CHASE, playerVehicle);
    activeCamera->SnapToTarget();
}
