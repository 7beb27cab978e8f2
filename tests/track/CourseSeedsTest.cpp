// Courses by seed: every course the builder has made keeps its pieces, structures and decors
// (best times and the benchmark's scene are tied to them), and seeds whose backtracking once
// reached the start piece build a course, the same one every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/track/TrackFixture.h"
#include "world/track/Platform.h"
#include "world/track/Track.h"

namespace {

// FNV-1a, 64 bits.
class Digest {
public:
    void Add(std::uint64_t value)
    {
        for (int byte = 0; byte < 8; ++byte)
            AddByte(static_cast<unsigned char>(value >> (8 * byte)));
    }
    void Add(const char* text)
    {
        for (; *text; ++text)
            AddByte(static_cast<unsigned char>(*text));
        AddByte(0);
    }
    std::uint64_t Value() const { return value; }

private:
    void AddByte(unsigned char byte)
    {
        value ^= byte;
        value *= 1099511628211ull;
    }
    std::uint64_t value = 14695981039346656037ull;
};

// What makes the course just built: piece kinds in order, the decors on each piece, the
// structures, the lane hints along the centre line, and where the random stream stands after it
// (every draw the build made, decor seeds and facings among them).
std::uint64_t CourseFingerprint()
{
    Digest digest;
    digest.Add(track.pieceCount);
    for (std::uint32_t i = 0; i < track.pieceCount; ++i) {
        const CPlatform& piece = *track.pieces[i];
        digest.Add(static_cast<std::uint64_t>(track.pieceKinds[i]));
        digest.Add(static_cast<std::uint64_t>(piece.childCount));
        for (int c = 0; c < piece.childCount; ++c)
            digest.Add(piece.children[c]->path);
    }
    digest.Add(track.structureCount);
    for (std::uint32_t s = 0; s < track.structureCount; ++s)
        digest.Add(track.structures[s]->path);
    digest.Add(track.segmentCount);
    for (std::uint32_t j = 0; j < track.segmentCount; ++j)
        digest.Add(static_cast<std::uint64_t>(track.laneHints[j]));
    digest.Add(static_cast<std::uint64_t>(std::rand()));
    return digest.Value();
}

// Seeds 1 to HELD_SEEDS hold the numbered quick-race tracks, the career's seeds, the start
// straight into a race and the benchmark's scene.
constexpr int HELD_SEEDS = 100;

struct HeldCourses {
    int type, length;
    std::uint64_t digest; // of the seeds' fingerprints in order
};

// Recorded before the builder kept its start piece; a new value here changes players' courses.
const HeldCourses HELD[] = {
    {0, 0, 0xe189ae60e93c9e58ull}, {0, 1, 0x400108cb37d56018ull}, {0, 2, 0x2a6a885072b3ad82ull},
    {1, 0, 0xca1aedcc2b08320aull}, {1, 1, 0x4890726ae692091cull}, {1, 2, 0x2154ea9248e3998full},
    {2, 0, 0x0883ba4f39e10e21ull}, {2, 1, 0x4f12674e6c371382ull}, {2, 2, 0xb8c776a8f1e03b95ull},
};

using CourseSeedsTest = TrackTest;

TEST_F(CourseSeedsTest, CoursesOfTheFirstSeedsStayAsTheyWere)
{
    for (const HeldCourses& held : HELD) {
        Digest digest;
        for (int seed = 1; seed <= HELD_SEEDS; ++seed) {
            ASSERT_EQ(track.BuildTrack(seed, held.type, held.length), 1) << "seed " << seed;
            digest.Add(CourseFingerprint());
        }
        EXPECT_EQ(digest.Value(), held.digest) << std::hex << "type " << held.type << " length " << held.length
                                               << ": 0x" << digest.Value();
    }
}

struct StartOverCase {
    int type, seed;
};

// Seeds whose backtracking reaches the start piece, at every length.
const StartOverCase START_OVER_SEEDS[] = {
    {0, 6659},   {0, 9125},   {0, 300549}, {1, 2373}, {1, 4704},
    {1, 7460},   {1, 302708}, {2, 1642},   {2, 3308}, {2, 303137},
};

TEST_F(CourseSeedsTest, SeedsThatBacktrackToTheStartPieceBuildTheSameCourseEveryTime)
{
    for (const StartOverCase& c : START_OVER_SEEDS) {
        for (int length = 0; length <= 2; ++length) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " seed " + std::to_string(c.seed) + " length " +
                         std::to_string(length));
            testing::internal::CaptureStderr();
            const int built = track.BuildTrack(c.seed, c.type, length);
            const std::string messages = testing::internal::GetCapturedStderr();
            ASSERT_EQ(built, 1);
            EXPECT_EQ(messages.find("Can't get next platform type!"), std::string::npos);
            EXPECT_GE(track.pieceCount, static_cast<std::uint32_t>(12 * length + 12));
            EXPECT_EQ(track.pieceKinds[0], 0);
            EXPECT_EQ(track.pieceKinds[track.pieceCount - 1], 0);
            const std::uint64_t course = CourseFingerprint();
            ASSERT_EQ(track.BuildTrack(c.seed, c.type, length), 1);
            EXPECT_EQ(CourseFingerprint(), course);
        }
    }
}

} // namespace
