// Welded shapes are closed solids: what a shadow source must be for its volume to close.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/mesh/DirectedEdges.h"
#include "tools/makedata/Shapes.h"

namespace {

TEST(WeldCornersTest, ClosedShapesShareEveryEdgeBetweenTwoFacesOfOneWinding)
{
    const struct {
        const char* name;
        Geometry shape;
        std::size_t vertices;
    } cases[] = {
        {"box", MakeBox({1, 2, 3}, {1, 2, 0.5f}), 8},
        {"capped cylinder", MakeCylinder({0, -1, 0}, 2, 5, 12, true), 2 * 12 + 2},
        {"sphere (seam and poles)", MakeSphere({0, 0, 0}, 3, 8, 12), 7 * 12 + 2},
        {"two boxes", Join({MakeBox({0, 0, 0}, {1, 1, 1}), MakeBox({5, 0, 0}, {1, 1, 1})}), 16},
    };
    // Expected counts are welded vertices: a box keeps its 8 corners, and two joined boxes keep
    // 16.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry welded = WeldCorners(c.shape);
        EXPECT_EQ(welded.vertices.size(), c.vertices);
        // Each ordered pair counts one triangle side. In a closed solid of one winding, every edge
        // occurs exactly once and its reverse once.
        const std::map<std::pair<int, int>, int> edges = DirectedEdges(welded.indices);
        for (const auto& [edge, count] : edges) {
            // An edge from a vertex to itself means welding merged two corners of one triangle.
            EXPECT_NE(edge.first, edge.second) << "a triangle without area";
            EXPECT_EQ(count, 1) << edge.first << "-" << edge.second << " twice in one direction";
            EXPECT_TRUE(edges.count({edge.second, edge.first})) << edge.first << "-" << edge.second << " is open";
        }
    }
}

} // namespace
