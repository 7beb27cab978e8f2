#pragma once
// A recorded race scene, so that every build draws the same frames: the race it is on (location,
// seed, course and grid) and, at a fixed step of game time, where each racer is and where the
// camera looks. Between keys the scene is interpolated.
#include <string>
#include <vector>

#include "platform/gfxx/D3DXMath.h"

struct RacerPose {
    D3DXVECTOR3 position;
    D3DXQUATERNION orientation;
    D3DXVECTOR3 velocity; // per second; not stored, taken from the positions around
};

struct CameraPose {
    D3DXVECTOR3 eye;
    D3DXVECTOR3 lookAt;
    D3DXVECTOR3 up;
};

struct SceneKey {
    CameraPose camera;
    std::vector<RacerPose> racers;
};

struct SceneRace {
    int location;
    int seed;
    int trackType;
    int trackLength;
    int racers;
    int playerScooter;
};

struct RaceScene {
    SceneRace race {};
    int keyStepMs = 0;
    std::vector<SceneKey> keys;

    // Game milliseconds from the first key to the last.
    int DurationMs() const;
    // The scene this many game milliseconds after its first key, held at the first and the last
    // (a scene has two keys at least): positions on a Catmull-Rom curve through the keys
    // (velocities its slope), orientations slerped the shorter way, the camera's up normalised.
    SceneKey At(double ms) const;
};

// False with a message that names the file and line when the file is missing or malformed.
bool ReadRaceScene(const std::string& path, RaceScene& scene, std::string& error);
bool WriteRaceScene(const std::string& path, const RaceScene& scene);
