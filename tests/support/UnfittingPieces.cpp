/*
 * Writes a platform object and its mesh as loose files in the working folder, then loads that
 * object into every track piece template slot, keeping the originals in saved. The destructor
 * destroys each loaded object and puts the originals back, so the two must pair within one scope.
 */
#include "tests/support/UnfittingPieces.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/makedata/MeshWriter.h"
#include "tools/makedata/ObjectDescriptionWriter.h"
#include "tools/makedata/Shapes.h"
#include "world/objects/SceneObject.h"

namespace {

constexpr const char* PIECE_FILE = "Returning.obj";
constexpr const char* MESH_FILE = "Returning.msh";

void WriteReturningPiece()
{
    MeshWriter writer;
    writer.AddFrame(GROUP_BODY, MakeBox({0, -1, -30}, {10, 1, 30}));
    // Group 0's three points run from z = 0 back to z = -60, 30 apart, so the piece ends 60 units
    // behind where it starts.
    for (const float z : {0.0f, -30.0f, -60.0f})
        writer.AddControlPoint(0, {0, 0, z});
    for (const Vec3 point : {Vec3 {0, 0, -60}, Vec3 {-10, 0, -60}, Vec3 {0, -10, -60}})
        writer.AddControlPoint(1, point);
    const std::vector<std::uint8_t> mesh = writer.Encode();
    std::ofstream(MESH_FILE, std::ios::binary)
        .write(reinterpret_cast<const char*>(mesh.data()), static_cast<std::streamsize>(mesh.size()));
    ObjectDescriptionSpec spec;
    spec.objectType = "GTYPE_PLATFORM";
    spec.mesh = MESH_FILE;
    spec.tail = {{"Decors:", "DECORS_TYPE_NONE"}};
    std::ofstream(PIECE_FILE, std::ios::binary) << WriteObjectDescription(spec).Text();
}

} // namespace

UnfittingPieces::UnfittingPieces()
{
    WriteReturningPiece();
    // Each kind gets its own loaded object from the same file, so the destructor can destroy each
    // slot separately.
    for (int kind = 0; kind < TRACK_PIECE_KINDS; ++kind) {
        saved[kind] = track.pieceTemplates[kind];
        track.pieceTemplates[kind] = new CSceneObject();
        track.pieceTemplates[kind]->Load(PIECE_FILE, -1);
    }
}

UnfittingPieces::~UnfittingPieces()
{
    for (int kind = 0; kind < TRACK_PIECE_KINDS; ++kind) {
        CSceneObject::Destroy(track.pieceTemplates[kind]);
        track.pieceTemplates[kind] = saved[kind];
    }
}
