/*
 * Builds lofted surfaces from the Geometry helpers. LoftRings lays the rings out as a row-major
 * grid of vertices, joins neighbouring rows with AddGridTriangles and shades the result with
 * ComputeSmoothNormals, then evens out the normals along a closed seam. LoftSolid puts a centre
 * point before the first ring and after the last, welds the loft into shared corners and reverses
 * it when its signed volume shows it faces inwards. CapRing closes one ring with a flat fan, and
 * SuperEllipseRing makes rings for either function to use.
 */
#include "tools/makedata/Loft.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace {

Vec3 NormalOf(const MeshVertex& vertex) { return {vertex.normal[0], vertex.normal[1], vertex.normal[2]}; }

void SetNormal(MeshVertex& vertex, Vec3 normal)
{
    vertex.normal[0] = normal.x;
    vertex.normal[1] = normal.y;
    vertex.normal[2] = normal.z;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Vec3 CentreOf(const std::vector<Vec3>& ring)
{
    Vec3 centre;
    for (const Vec3& point : ring)
        centre = centre + point;
    return centre * (1.0f / float(ring.size()));
}

// The ring as one point at its centre, repeated: lofted to it, a ring closes in a fan.
std::vector<Vec3> Apex(const std::vector<Vec3>& ring) { return std::vector<Vec3>(ring.size(), CentreOf(ring)); }

// Within a few thousandths of its centre a ring is a point: welding would merge some of its
// corners and not others.
bool IsPoint(const std::vector<Vec3>& ring)
{
    const Vec3 centre = CentreOf(ring);
    return std::all_of(ring.begin(), ring.end(), [&](const Vec3& point) { return Length(point - centre) < 0.005f; });
}

// Six times the enclosed volume: positive when the faces' normals point out.
float SignedVolume(const Geometry& geometry)
{
    float sum = 0;
    for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
        const Vec3 a = PositionOf(geometry.vertices[geometry.indices[t]]);
        const Vec3 b = PositionOf(geometry.vertices[geometry.indices[t + 1]]);
        const Vec3 c = PositionOf(geometry.vertices[geometry.indices[t + 2]]);
        sum += Dot(a, Cross(c - a, b - a));
    }
    return sum;
}

// x^(2/exponent) with the sign of x: the superellipse's parameter curve.
float Shaped(float x, float exponent) { return std::copysign(std::pow(std::fabs(x), 2.0f / exponent), x); }

} // namespace

Geometry LoftRings(const std::vector<std::vector<Vec3>>& rings, bool closedRings, UvRect uv)
{
    if (rings.size() < 2 || rings.front().size() < 2)
        throw std::invalid_argument("a loft needs two rings of two points");
    const std::size_t points = rings.front().size();
    for (const std::vector<Vec3>& ring : rings) {
        if (ring.size() != points)
            throw std::invalid_argument("every ring of a loft has the same number of points");
    }
    // A closed ring repeats its first point at the end, so that the seam column can take u = u1
    // while column 0 keeps u0. With 4 points there are 5 columns and u steps by a quarter.
    const std::size_t columns = closedRings ? points + 1 : points;
    Geometry loft;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const float v = Lerp(uv.v0, uv.v1, float(i) / float(rings.size() - 1));
        for (std::size_t j = 0; j < columns; ++j)
            loft.AddVertex(rings[i][j % points], {}, Lerp(uv.u0, uv.u1, float(j) / float(columns - 1)), v);
    }
    loft.AddGridTriangles(rings.size(), columns);
    ComputeSmoothNormals(loft);
    // The first column and the seam column share positions but not vertices, so each got its
    // normal only from the triangles on its own side. The normalised sum of the two normals gives
    // both vertices the same normal.
    if (closedRings) {
        for (std::size_t i = 0; i < rings.size(); ++i) {
            MeshVertex& first = loft.vertices[i * columns];
            MeshVertex& seam = loft.vertices[i * columns + points];
            const Vec3 shared = Normalized(NormalOf(first) + NormalOf(seam));
            SetNormal(first, shared);
            SetNormal(seam, shared);
        }
    }
    return loft;
}

Geometry LoftSolid(const std::vector<std::vector<Vec3>>& rings)
{
    if (rings.size() < 2)
        throw std::invalid_argument("a solid needs two rings");
    // The front ring's centre comes first and the back ring's centre last, so the loft reaches
    // both ends as fans. An end ring that is already a point is left out, and its centre stands
    // for it.
    std::vector<std::vector<Vec3>> closed {Apex(rings.front())};
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const bool end = i == 0 || i + 1 == rings.size();
        if (!end || !IsPoint(rings[i]))
            closed.push_back(rings[i]);
    }
    closed.push_back(Apex(rings.back()));
    // Lofting from a repeated centre makes quads with two corners on that row; welding merges
    // those corners, so one triangle of each quad loses its area. The loft's texture coordinates
    // are the default 0..1 rectangle.
    Geometry solid = WeldCorners(LoftRings(closed, true, {}));
    // Swapping two indices of every triangle reverses its face normal, so a solid whose rings ran
    // the other way ends up facing outwards. The normals are then recomputed to match.
    if (SignedVolume(solid) < 0) {
        for (std::size_t t = 0; t + 2 < solid.indices.size(); t += 3)
            std::swap(solid.indices[t + 1], solid.indices[t + 2]);
        ComputeSmoothNormals(solid);
    }
    return solid;
}

Geometry CapRing(const std::vector<Vec3>& ring, Vec3 normal, UvRect uv)
{
    if (ring.size() < 3)
        throw std::invalid_argument("a cap needs three points");
    const Vec3 centre = CentreOf(ring);
    // Texture axes in the cap's plane, scaled so that the ring fits the rectangle.
    const Vec3 across = Normalized(ring.front() - centre);
    const Vec3 other = Cross(normal, across);
    float reach = 0;
    for (const Vec3& point : ring)
        reach = std::max(reach, Length(point - centre));
    const auto uvOf = [&](Vec3 point, float& u, float& v) {
        const Vec3 offset = point - centre;
        // With reach 2, a point 2 units from the centre along across gives 0.5 + 2 * 0.25 = 1,
        // which is u1, and the centre maps to the middle of the rectangle.
        const float s = reach > 0 ? 0.5f / reach : 0.0f;
        u = Lerp(uv.u0, uv.u1, 0.5f + Dot(offset, across) * s);
        v = Lerp(uv.v0, uv.v1, 0.5f + Dot(offset, other) * s);
    };
    Geometry cap;
    float u, v;
    uvOf(centre, u, v);
    const std::uint16_t middle = cap.AddVertex(centre, normal, u, v);
    for (const Vec3& point : ring) {
        uvOf(point, u, v);
        cap.AddVertex(point, normal, u, v);
    }
    // Vertex 0 is the centre and ring point j is vertex 1 + j; the last triangle wraps back to
    // vertex 1. The winding is tested triangle by triangle, so the cap faces along normal
    // whichever way the ring runs.
    for (std::size_t j = 0; j < ring.size(); ++j) {
        auto a = static_cast<std::uint16_t>(1 + j);
        auto b = static_cast<std::uint16_t>(1 + (j + 1) % ring.size());
        // Wound so that the face normal (c - a) x (b - a) agrees with the cap's normal.
        if (Dot(Cross(ring[(j + 1) % ring.size()] - centre, ring[j] - centre), normal) < 0)
            std::swap(a, b);
        cap.AddTriangle(middle, a, b);
    }
    return cap;
}

std::vector<Vec3> SuperEllipseRing(Vec3 centre, float halfWidth, float top, float bottom, float exponent, int count)
{
    std::vector<Vec3> ring;
    ring.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        // The angle starts a quarter turn back, so j = 0 lands at the bottom (cos 0, sin -1). With
        // count 8, j = 2 lies at +x, j = 4 at the top and j = 6 at -x.
        const float angle = 2.0f * std::numbers::pi_v<float> * float(j) / float(count) - 0.5f * std::numbers::pi_v<float>;
        const float c = std::cos(angle), s = std::sin(angle);
        const float height = s > 0 ? top : bottom;
        // With exponent 4, Shaped maps 0.5 to 0.5^0.5, about 0.71, which pushes the points between
        // the axes out towards the corners of the bounding box.
        ring.push_back({centre.x + halfWidth * Shaped(c, exponent), centre.y + height * Shaped(s, exponent), centre.z});
    }
    return ring;
}
