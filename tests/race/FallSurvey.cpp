// Fall survey: whole races with the computer driving every racer, the player's scooter included,
// over many seeds of every track type, length and racer level. Prints, per cell, the races, the
// racers, the falls, the races in which a computer racer (not the player's scooter) fell, the
// most falls of one racer at one piece, the racers that did not finish (stuck) and the computer
// racers' mean finishing time, then one line per fall with where the racer last had road under
// it and how close another racer came in the 3 s before, and every racer that did not finish.
// Not a test: run it by hand,
//   SURVEY_SEEDS=<count> SURVEY_FIRST_SEED=<seed> SURVEY_RACERS=<racers> fall_survey
// and the menu's default quick race alone (loops, length 0, lowest level, 9 racers) with
//   SURVEY_SEEDS=200 fall_survey --gtest_filter='*DefaultQuickRace'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/helpers/VectorHelpers.h"
#include "frontend/GameMenu.h"
#include "tests/race/CourseRaceFixture.h"
#include "tests/support/SteppedClock.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Platform.h"
#include "world/track/Track.h"

namespace {

constexpr int RACE_SECONDS_LIMIT = 400;
constexpr int TRACK_TYPES = 3;
constexpr int TRACK_LENGTHS = 3;
constexpr int RACER_LEVELS = 3;
constexpr int CLOSEST_FRAMES = 3 * 60;

int Setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

struct Fall {
    int seed, type, length, level;
    FallRecord where;
    int piecePoint, hint;
    float closest; // the least distance to another racer over the 3 s before the fall
};

struct Unfinished {
    int seed, type, length, level, racer, segment, segments;
    int raceState, groundContacts;
    float groundDistance, speed, aboveSegment;
};

struct Cell {
    int races = 0, racers = 0, falls = 0, fallingRacers = 0, racesWithComputerFall = 0, mostFallsAtOnePiece = 0,
        unfinished = 0;
    double finishTimeSum = 0.0;
    int finishTimes = 0;

    void Add(const Cell& other)
    {
        races += other.races;
        racers += other.racers;
        falls += other.falls;
        fallingRacers += other.fallingRacers;
        racesWithComputerFall += other.racesWithComputerFall;
        mostFallsAtOnePiece = std::max(mostFallsAtOnePiece, other.mostFallsAtOnePiece);
        unfinished += other.unfinished;
        finishTimeSum += other.finishTimeSum;
        finishTimes += other.finishTimes;
    }
};

void PrintHeader()
{
    std::printf("type length level   races racers falls falling cpu-fall-races most-at-a-piece unfinished  cpu-finish-s\n");
}

void PrintCell(const char* label, const Cell& cell)
{
    std::printf("%-17s %7d %6d %5d %7d %14d %15d %10d %13.2f\n", label, cell.races, cell.racers, cell.falls,
                cell.fallingRacers, cell.racesWithComputerFall, cell.mostFallsAtOnePiece, cell.unfinished,
                cell.finishTimes ? cell.finishTimeSum / cell.finishTimes : 0.0);
    std::fflush(stdout);
}


// The nearest lane hint within a few segments of s, or -1.
int HintNear(int s)
{
    for (int d = 0; d <= 3; ++d)
        for (const int i : {s + d, s - d})
            if (i >= 0 && i < int(track.segmentCount) && track.laneHints[i] != -1)
                return track.laneHints[i];
    return -1;
}

// The least distance from each racer to another one.
std::vector<float> ClosestToAnother()
{
    const int count = vehicleManager.vehicleCount;
    std::vector<float> closest(count, 1e9f);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            if (j != i)
                closest[i] = std::min(closest[i], Vec3Distance(vehicleManager.vehicles[i]->position,
                                                               vehicleManager.vehicles[j]->position));
    return closest;
}

class FallSurvey : public CourseRaceFixture {
protected:
    void StartRace(int seed, int type, int length, int level, int racers)
    {
        RacerLevelFactor = float(level) * 0.1f + 0.8f;
        ASSERT_EQ(track.BuildTrack(seed, type, length), 1);
        steppedClockMilliseconds = DWORD(seed) * 7919u + DWORD(type * 9 + length * 3 + level);
        StartComputerRace(racers);
        vehicleManager.SetOpponentLevels(); // as the menu does
    }

    std::vector<Unfinished> unfinished;

    void RunRace(int seed, int type, int length, int level, int racers, Cell& cell, std::vector<Fall>& falls)
    {
        StartRace(seed, type, length, level, racers);
        std::vector<std::vector<float>> closestByFrame;
        const RaceRecord record =
            RaceToTheFinish(RACE_SECONDS_LIMIT, [&](int) { closestByFrame.push_back(ClosestToAnother()); });
        for (const FallRecord& fall : record.falls) {
            const CPlatform* owner = track.segmentOwners[fall.segment];
            float closest = 1e9f;
            for (int frame = std::max(0, fall.frame - CLOSEST_FRAMES + 1); frame <= fall.frame; ++frame)
                closest = std::min(closest, closestByFrame[frame][fall.racer]);
            falls.push_back({seed, type, length, level, fall,
                             owner ? track.NearestPiecePoint(owner, track.segmentPoints[fall.segment]) : -1,
                             HintNear(fall.segment), closest});
        }
        const int count = vehicleManager.vehicleCount;
        ++cell.races;
        cell.racers += count;
        cell.falls += int(record.falls.size());
        cell.mostFallsAtOnePiece = std::max(cell.mostFallsAtOnePiece, record.MostFallsAtOnePiece());
        bool computerFell = false;
        for (int i = 0; i < count; ++i) {
            const CVehicle& racer = *vehicleManager.vehicles[i];
            const bool fell = std::any_of(record.falls.begin(), record.falls.end(),
                                          [i](const FallRecord& fall) { return fall.racer == i; });
            cell.fallingRacers += fell;
            computerFell = computerFell || (i > 0 && fell);
            if (!record.Finished(i)) {
                ++cell.unfinished;
                unfinished.push_back({seed, type, length, level, i, racer.segment, int(track.segmentCount), racer.raceState,
                                      racer.groundContacts, racer.groundDistance, racer.speed,
                                      racer.position.y - track.segmentPoints[racer.segment].y});
            } else if (i > 0) {
                cell.finishTimeSum += record.finishTimes[i];
                ++cell.finishTimes;
            }
        }
        cell.racesWithComputerFall += computerFell;
        vehicleManager.Clear();
        track.Clear();
    }

    void PrintFallsAndUnfinished(const std::vector<Fall>& falls) const
    {
        std::printf("\nseed type length level racer  segment kind piece point hint  across speed/top closest\n");
        for (const Fall& f : falls)
            std::printf("%4d %4d %6d %5d %5d %8d %4d %5d %5d %4d %7.1f %9.2f %7.1f\n", f.seed, f.type, f.length, f.level,
                        f.where.racer, f.where.segment, f.where.kind, f.where.piece, f.piecePoint, f.hint,
                        f.where.across, f.where.speedFraction, f.closest);
        std::printf("\nunfinished: seed type length level racer  segment of state contacts ground speed above\n");
        for (const Unfinished& u : unfinished)
            std::printf("%4d %4d %6d %5d %5d %8d %4d %5d %8d %6.1f %5.1f %5.1f\n", u.seed, u.type, u.length, u.level,
                        u.racer, u.segment, u.segments, u.raceState, u.groundContacts, u.groundDistance, u.speed,
                        u.aboveSegment);
    }
};

TEST_F(FallSurvey, EveryTrackTypeLengthAndRacerLevel)
{
    const int seeds = Setting("SURVEY_SEEDS", 10);
    const int firstSeed = Setting("SURVEY_FIRST_SEED", 1);
    const int racers = Setting("SURVEY_RACERS", 12);
    std::vector<Fall> falls;
    PrintHeader();
    Cell total;
    for (int type = 0; type < TRACK_TYPES; ++type)
        for (int length = 0; length < TRACK_LENGTHS; ++length)
            for (int level = 0; level < RACER_LEVELS; ++level) {
                Cell cell;
                for (int seed = firstSeed; seed < firstSeed + seeds; ++seed)
                    RunRace(seed, type, length, level, racers, cell, falls);
                char label[32];
                std::snprintf(label, sizeof label, "%4d %6d %5d", type, length, level);
                PrintCell(label, cell);
                total.Add(cell);
            }
    PrintCell("all", total);
    PrintFallsAndUnfinished(falls);
}

// The menu's default quick race: loops, length 0, the lowest racer level, 9 racers.
TEST_F(FallSurvey, DefaultQuickRace)
{
    const int seeds = Setting("SURVEY_SEEDS", 200);
    const int firstSeed = Setting("SURVEY_FIRST_SEED", 1);
    std::vector<Fall> falls;
    PrintHeader();
    Cell cell;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed)
        RunRace(seed, 2, 0, 0, 9, cell, falls);
    PrintCell("quick race", cell);
    PrintFallsAndUnfinished(falls);
}

} // namespace
