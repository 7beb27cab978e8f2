// The world's start-up and shut-down: every world part in its fixed order.
#include "world/World.h"

#include <cstring>

#include "audio/AudioManager.h"
#include "engine/render/D3DRender.h"
#include "engine/render/LightManager.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "frontend/Background.h"
#include "frontend/Cursor.h"
#include "frontend/GameMenu.h"
#include "frontend/Profiles.h"
#include "world/RaceMeshes.h"
#include "world/effects/FlameSystem.h"
#include "world/objects/CollisionQuery.h"
#include "world/objects/ObjectManager.h"
#include "world/race/Hud.h"
#include "world/race/Race.h"
#include "world/scooters/VehicleManager.h"
#include "world/sky/Environment.h"
#include "world/track/Track.h"

namespace {

// The camera's start: over the origin looking along +z, a quarter turn of view.
const D3DXVECTOR3 START_EYE(0.0f, 14.0f, -10.0f);
const D3DXVECTOR3 START_LOOK_AT(0.0f, 14.0f, 100.0f);
constexpr float START_FOV = D3DX_PI / 2.0f;
// The aspect ratio is width over height times this squeeze: an 800 by 600 screen gives 1.333 x
// 0.85, about 1.13.
constexpr float ASPECT_SQUEEZE = 0.85f;

// Wraps two loads that return nothing in the int signature of the part table; it always returns 1,
// so it never stops Init.
int LoadScrollScreens()
{
    background.LoadScrollScreens();
    cursor.Load(); // the renderer is ready and the menu has not shown the cursor yet
    return 1;
}

} // namespace

int CWorld::Init()
{
    gameTimer.Init();
    // A zero screen height falls back to an aspect of 1 instead of dividing by zero.
    const float aspectRatio =
        d3dRender.screenHeight > 0.0f ? d3dRender.screenWidth / d3dRender.screenHeight * ASPECT_SQUEEZE : 1.0f;
    CCamera::Init(START_EYE, START_LOOK_AT, START_FOV, aspectRatio, NearPlane, FarPlane, CAMERA_NEAR_CHASE);
    // CWorld is itself a CCamera, so the world's own camera is the first active one.
    activeCamera = this;
    std::strcpy(PlayerName, "Player");

    // Physics is set up before every part in the table below.
    if (InitPhysics() != 1)
        return 0;
    using PartInit = int (*)();
    // The parts run in this order, and the first that does not return 1 ends Init with 0; the
    // parts after it are never initialised. CheckRaceMeshes follows track.Init because it reads
    // the track's piece templates.
    static const PartInit parts[] = {
        [] { return hud.Init(); },
        [] { return gameMenu.Load(); },
        LoadScrollScreens,
        [] { return lightManager.Reset(); },
        [] { return vehicleManager.Init(); },
        [] { return objectManager.Init(); },
        [] { return track.Init(); },
        CheckRaceMeshes,
        [] { return flameSystem.Init(); },
        [] { return environment.Init(); },
        [] { return collisionQuery.Reset(); },
        [] { return race.Init(); },
    };
    for (PartInit init : parts)
        if (init() != 1)
            return 0;
    // Sound banks load only once every part has succeeded.
    audioManager.LoadBanks();
    return 1;
}

// Parts are released in nearly the order they were initialised, and physics is torn down last.
void CWorld::Release()
{
    hud.Release();
    gameMenu.Release();
    background.Release();
    cursor.Release();
    lightManager.DisableAll();
    vehicleManager.Release();
    track.Release(); // before the object manager, as in Clear
    objectManager.Release();
    flameSystem.Release();
    environment.Release();
    race.Release();
    CCamera::Release();
    // Clear dereferences activeCamera, so Clear must not run after Release unless Init runs again.
    activeCamera = nullptr;
    ReleasePhysics();
}
