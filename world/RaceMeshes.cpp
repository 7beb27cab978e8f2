#include "world/RaceMeshes.h"

#include <cstdio>

#include "engine/mesh/MeshContainer.h"
#include "engine/shell/ErrorBox.h"
#include "world/objects/SceneObject.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Track.h"
#include "world/track/TrackGeometry.h"

namespace {

// The scooter's physics is built from the first frame of its body.
bool HasScooterBody(const CStaticObject& scooter)
{
    return scooter.mesh && scooter.mesh->frameCount[MESH_GROUP_BODY] > 0;
}

// Names the mesh, or the description when it could not be read as far as its mesh line.
int ReportMissing(const CStaticObject& object)
{
    char text[STATIC_OBJECT_PATH_SIZE + 64];
    if (object.meshName[0])
        std::snprintf(text, sizeof text, "Mesh '%s' that a race needs is missing or damaged!", object.meshName);
    else
        std::snprintf(text, sizeof text, "Object '%s' that a race needs can't be loaded!", object.path);
    ShowMessage(text, "CWorld error!");
    return 0;
}

} // namespace

int CheckRaceMeshes()
{
    for (int kind = 0; kind < TRACK_PIECE_KINDS; ++kind) {
        const CStaticObject& piece = *track.pieceTemplates[kind];
        if (!HasPieceControlPoints(piece))
            return ReportMissing(piece);
    }
    for (int index = 0; index < CVehicleManager::VEHICLE_FILES; ++index) {
        char path[STATIC_OBJECT_PATH_SIZE];
        VehicleFileName(path, sizeof path, index);
        CStaticObject scooter;
        scooter.Load(path, 1, -1);
        if (!HasScooterBody(scooter))
            return ReportMissing(scooter);
    }
    return 1;
}
