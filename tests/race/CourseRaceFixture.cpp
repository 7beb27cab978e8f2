/*
 * Runs a started race frame by frame and records each racer's falls, with where it last had road
 * under it, and its finishing time; the fall tallies count one racer at one piece.
 */
#include "tests/race/CourseRaceFixture.h"

#include <algorithm>

#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Platform.h"
#include "world/track/Track.h"

int RaceRecord::FallsAt(int racer, int piece) const
{
    // Counts matching falls; a racer that never fell at the piece gives 0.
    return int(std::count_if(falls.begin(), falls.end(),
                             [&](const FallRecord& fall) { return fall.racer == racer && fall.piece == piece; }));
}

int RaceRecord::MostFallsAtOnePiece() const
{
    // Falls with no piece (-1) are skipped, so a racer's falls off unowned road never count toward
    // the most.
    int most = 0;
    for (const FallRecord& fall : falls)
        if (fall.piece >= 0)
            most = std::max(most, FallsAt(fall.racer, fall.piece));
    return most;
}

RaceRecord CourseRaceFixture::RaceToTheFinish(int secondsLimit, const std::function<void(int frame)>& afterFrame)
{
    // Autoplay keeps the computer driving the player's scooter after a fall too.
    race.sequence = RACE_SEQUENCE_AUTOPLAY;
    const int count = vehicleManager.vehicleCount;
    RaceRecord record;
    std::vector<FallRecord> lastOnRoad(count);
    std::vector<bool> fallen(count, false);
    bool allFinished = false;
    // Stops at the limit (e.g. 300 s is 18000 frames) or at the first frame after which every
    // racer has a finish time.
    for (int frame = 0; frame < secondsLimit * 60 && !allFinished; ++frame) {
        RaceFrameBehindPlayer(FRAME);
        allFinished = true;
        for (int i = 0; i < count; ++i) {
            const CVehicle& racer = *vehicleManager.vehicles[i];
            const bool fallingNow = racer.raceState == RACE_STATE_FALLEN;
            if (!fallingNow && racer.groundContacts) {
                // Clamped so the segment has one after it: with 100 segments, 150 becomes 98 and
                // -3 becomes 0.
                const int s = std::clamp(racer.roadSegment, 0, int(track.segmentCount) - 2);
                const int piece = track.PieceIndex(track.segmentOwners[s]);
                lastOnRoad[i] = {i,
                                 frame,
                                 s,
                                 piece,
                                 piece >= 0 ? track.pieceKinds[piece] : -1,
                                 AcrossCentreLine(racer.position, s),
                                 racer.topSpeed > 0.0f ? racer.speed / racer.topSpeed : 0.0f};
            }
            // A fall is recorded only on the frame the racer turns fallen, not on each frame it
            // stays fallen; its frame is that frame, not the last one on road.
            if (fallingNow && !fallen[i]) {
                record.falls.push_back(lastOnRoad[i]);
                record.falls.back().frame = frame;
            }
            fallen[i] = fallingNow;
            allFinished = allFinished && racer.finishTime > 0.0f;
        }
        if (afterFrame)
            afterFrame(frame);
    }
    for (int i = 0; i < count; ++i)
        record.finishTimes.push_back(std::max(0.0f, vehicleManager.vehicles[i]->finishTime));
    return record;
}
