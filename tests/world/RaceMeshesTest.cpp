#include "tests/world/WorldFixture.h"

#include <string>
#include <vector>

#include "world/RaceMeshes.h"
#include "world/objects/SceneObject.h"
#include "world/track/Track.h"
#include "world/track/TrackGeometry.h"

namespace {

using RaceMeshesTest = WorldTest;

// A loop's mesh short of the points the builder reads: the exit frame's third point, or its
// centre line's second. The check fails naming the mesh, and passes again once they are back.
TEST_F(RaceMeshesTest, APieceMeshShortOfItsControlPointsFailsNamingTheMesh)
{
    ASSERT_EQ(1, CheckRaceMeshes());
    CSceneObject& loop = *track.pieceTemplates[TRACK_LOOP_KIND];
    ASSERT_NE(nullptr, loop.mesh);
    struct Case {
        int list;
        std::size_t kept;
    };
    const Case cases[] = {{PIECE_FRAMES, PIECE_EXIT_FRAME_POINTS - 1}, {PIECE_CENTRE_LINE, 1}};
    for (const Case& c : cases) {
        std::vector<D3DXVECTOR3>& points = loop.mesh->controlPoints[c.list];
        const std::vector<D3DXVECTOR3> whole = points;
        points.resize(c.kept);
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, CheckRaceMeshes()) << "list " << c.list;
        EXPECT_EQ("CWorld error!: Mesh 'Data/Static/Platforms/01/A1_360_1.msh' that a race needs is missing or "
                  "damaged!\n",
                  testing::internal::GetCapturedStderr());
        points = whole;
        EXPECT_EQ(1, CheckRaceMeshes()) << "list " << c.list;
    }
}

} // namespace
