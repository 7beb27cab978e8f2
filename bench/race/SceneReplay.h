#pragma once
// The race scene in the world: the scene's race started from its grid, a key taken from the
// world as it races, and a key pinned on the world before a frame, so that the frame draws the
// scene's racers and camera whatever the scooters' own motion would have made of them.
#include "bench/race/RaceScene.h"

// Loads the location and builds the course and grid of the scene's race; true when the grid has
// the scene's racers.
bool StartSceneRace(const SceneRace& race);
// The race back on its grid and released, with the start sequence skipped.
void ReleaseGrid();
// Where the racers are and where the camera looks after the last update.
SceneKey CaptureSceneKey();
// Each racer's body, velocity and drawn placement; the camera watching from the key.
void PinSceneKey(const SceneKey& key);
