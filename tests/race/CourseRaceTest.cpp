// Whole races on courses holding a given piece kind, a full grid with the computer driving every
// scooter: on courses with loops of either hand every racer finishes at every course length and
// racer level, none falling again and again at one piece; at the fastest level the racers keep to
// a U-turn's road on its inside, and on long courses a quarter turn's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/GameMenu.h"
#include "tests/race/CourseRaceFixture.h"
#include "tests/support/SteppedClock.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Track.h"

namespace {

constexpr int TRACK_TYPE_WITH_LOOPS = 2;
constexpr int FULL_GRID = 12;
constexpr int RACER_LEVELS = 3;
constexpr int FASTEST_LEVEL = RACER_LEVELS - 1;
constexpr int RACE_SECONDS_LIMIT = 300;
constexpr int SHORT_COURSE = 0;
constexpr int MEDIUM_COURSE = 1;
constexpr int LONG_COURSE = 2;

bool HoldsKind(int kind)
{
    return std::find(track.pieceKinds, track.pieceKinds + track.pieceCount, kind) != track.pieceKinds + track.pieceCount;
}

class CourseRaceTest : public CourseRaceFixture {
protected:
    void SetUp() override
    {
        CourseRaceFixture::SetUp();
        levelBefore = RacerLevelFactor;
    }
    void TearDown() override
    {
        RacerLevelFactor = levelBefore;
        CourseRaceFixture::TearDown();
    }

    // The first `courses` seeds from 1 whose course of the length holds the kind.
    static std::vector<int> SeedsHolding(int kind, int courses, int length = SHORT_COURSE)
    {
        std::vector<int> seeds;
        for (int seed = 1; int(seeds.size()) < courses && seed < 200; ++seed) {
            if (track.BuildTrack(seed, TRACK_TYPE_WITH_LOOPS, length) && HoldsKind(kind))
                seeds.push_back(seed);
            track.Clear();
        }
        return seeds;
    }

    // Races the seed's course, the short one unless given, with a full grid until every racer has
    // finished or the time is up.
    static RaceRecord Race(int seed, int level, int length = SHORT_COURSE)
    {
        RacerLevelFactor = float(level) * 0.1f + 0.8f;
        EXPECT_EQ(track.BuildTrack(seed, TRACK_TYPE_WITH_LOOPS, length), 1);
        steppedClockMilliseconds = DWORD(seed * RACER_LEVELS + level); // draws the grid's scooters
        StartComputerRace(FULL_GRID);
        vehicleManager.SetOpponentLevels();
        const RaceRecord record = RaceToTheFinish(RACE_SECONDS_LIMIT);
        vehicleManager.Clear();
        track.Clear();
        return record;
    }

    static void ExpectEveryRacerFinished(const RaceRecord& record, int seed, int level)
    {
        for (int i = 0; i < int(record.finishTimes.size()); ++i)
            EXPECT_TRUE(record.Finished(i)) << "seed " << seed << ", level " << level << ": racer " << i;
    }

    float levelBefore = 0.0f;
};

// A racer pushed off in the pack may fall twice at one piece; one that cannot get through a piece
// falls there at every try.
constexpr int MOST_FALLS_AT_ONE_PIECE = 2;
constexpr int LOOP_COURSES = 4;

// A loop kind and a course length.
class LoopCourseTest : public CourseRaceTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

INSTANTIATE_TEST_SUITE_P(LoopKindsAndLengths, LoopCourseTest,
                         ::testing::Combine(::testing::Values(TRACK_LOOP_KIND, TRACK_LOOP_KIND + 1),
                                            ::testing::Values(SHORT_COURSE, MEDIUM_COURSE, LONG_COURSE)));

TEST_P(LoopCourseTest, EveryRacerFinishesAtEveryLevelWithoutFallingAgainAndAgainAtOnePiece)
{
    const auto [kind, length] = GetParam();
    const std::vector<int> seeds = SeedsHolding(kind, LOOP_COURSES, length);
    ASSERT_EQ(int(seeds.size()), LOOP_COURSES);
    for (const int seed : seeds) {
        for (int level = 0; level < RACER_LEVELS; ++level) {
            const RaceRecord record = Race(seed, level, length);
            ExpectEveryRacerFinished(record, seed, level);
            std::set<std::pair<int, int>> racerAndPieceChecked;
            for (const FallRecord& fall : record.falls)
                if (racerAndPieceChecked.insert({fall.racer, fall.piece}).second)
                    EXPECT_LE(record.FallsAt(fall.racer, fall.piece), MOST_FALLS_AT_ONE_PIECE)
                        << "seed " << seed << ", level " << level << ": racer " << fall.racer << " at piece "
                        << fall.piece << " of kind " << fall.kind;
        }
    }
}

// The short course of this seed holds a loop of the second hand that a racer at the fastest level,
// looking ahead through it, leaves at every try after the respawn before it: 35 falls there and
// the racer never finishes. Ending the look-ahead at that loop too gets every racer through.
constexpr int SECOND_HAND_LOOP_COURSE = 78;

TEST_F(CourseRaceTest, AtTheFastestLevelEveryRacerGetsThroughTheSecondHandLoopOfItsCourse)
{
    ASSERT_EQ(track.BuildTrack(SECOND_HAND_LOOP_COURSE, TRACK_TYPE_WITH_LOOPS, SHORT_COURSE), 1);
    const bool holdsSecondHandLoop = HoldsKind(TRACK_LOOP_KIND + 1);
    track.Clear();
    ASSERT_TRUE(holdsSecondHandLoop);
    const RaceRecord record = Race(SECOND_HAND_LOOP_COURSE, FASTEST_LEVEL);
    ExpectEveryRacerFinished(record, SECOND_HAND_LOOP_COURSE, FASTEST_LEVEL);
    EXPECT_LE(record.MostFallsAtOnePiece(), MOST_FALLS_AT_ONE_PIECE);
}

struct Turn {
    int kind;
    float inside; // -1 left, +1 right
    const char* name;
};

void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

// Whether the fall left the turn over its inside edge; says so when it did.
bool LeavesOverTheInside(const FallRecord& fall, const Turn& turn, int seed)
{
    if (fall.kind != turn.kind || fall.across * turn.inside <= 0.0f)
        return false;
    std::printf("seed %d: racer %d leaves piece %d, a %s, %.1f off the centre line\n", seed, fall.racer, fall.piece,
                turn.name, fall.across);
    return true;
}

constexpr int U_TURN_COURSES = 6;
// A racer knocked aside in the pack may leave a U-turn over its inside edge once in a while; a
// driver's own line through the turn must stay on the road.
constexpr int MOST_FALLS_OVER_THE_INSIDE = 1;

class UTurnCourseTest : public CourseRaceTest, public ::testing::WithParamInterface<Turn> {};

INSTANTIATE_TEST_SUITE_P(UTurns, UTurnCourseTest,
                         ::testing::Values(Turn {6, -1, "LH_180"}, Turn {7, 1, "RH_180"}, Turn {13, -1, "LD_180"},
                                           Turn {14, 1, "RD_180"}, Turn {15, -1, "LU_180"}, Turn {16, 1, "RU_180"}),
                         [](const ::testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });

TEST_P(UTurnCourseTest, NoRacerLeavesOverTheInsideEdgeAtTheFastestLevel)
{
    const Turn turn = GetParam();
    const std::vector<int> seeds = SeedsHolding(turn.kind, U_TURN_COURSES);
    ASSERT_EQ(int(seeds.size()), U_TURN_COURSES);
    int overTheInside = 0;
    for (const int seed : seeds) {
        for (const FallRecord& fall : Race(seed, FASTEST_LEVEL).falls)
            overTheInside += LeavesOverTheInside(fall, turn, seed);
    }
    EXPECT_LE(overTheInside, MOST_FALLS_OVER_THE_INSIDE) << turn.name;
}

constexpr Turn QUARTER_TURNS[] = {{3, -1, "LH_090"}, {4, 1, "RH_090"},  {8, -1, "LD_090"},
                                   {9, 1, "RD_090"},  {10, -1, "LU_090"}, {11, 1, "RU_090"}};
constexpr int QUARTER_TURN_COURSES = 24;
// A road of the common width through a quarter turn loses a racer over its inside in about every
// other long race at this level (10 in these courses); the wider inside about 4, with racers
// knocked aside in the pack.
constexpr int MOST_FALLS_OVER_A_QUARTER_TURNS_INSIDE = 6;

TEST_F(CourseRaceTest, AtTheFastestLevelTheRacersKeepToTheQuarterTurnsOnTheirInside)
{
    int overTheInside = 0;
    for (int seed = 1; seed <= QUARTER_TURN_COURSES; ++seed) {
        for (const FallRecord& fall : Race(seed, FASTEST_LEVEL, LONG_COURSE).falls)
            for (const Turn& turn : QUARTER_TURNS)
                overTheInside += LeavesOverTheInside(fall, turn, seed);
    }
    EXPECT_LE(overTheInside, MOST_FALLS_OVER_A_QUARTER_TURNS_INSIDE);
}

} // namespace
