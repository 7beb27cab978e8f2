#pragma once
// Whole races on a built course with the computer driving every scooter, the player's scooter
// kept by the computer after a fall as in the autoplay race, recording every fall with where the
// racer last had road under it and every racer's finishing time.
#include <functional>
#include <vector>

#include "tests/race/RaceDataFixture.h"

// Where a racer last had road under it before a fall.
struct FallRecord {
    int racer = 0, frame = 0;
    int segment = 0; // the road segment, one with a segment after it
    int piece = -1, kind = -1;
    float across = 0.0f; // from the centre line, to the right
    float speedFraction = 0.0f; // of the racer's top speed
};

struct RaceRecord {
    std::vector<FallRecord> falls;
    std::vector<float> finishTimes; // 0 for a racer that did not finish

    bool Finished(int racer) const { return finishTimes[racer] > 0.0f; }
    // How often the racer fell from the piece.
    int FallsAt(int racer, int piece) const;
    // The most falls of one racer from one piece.
    int MostFallsAtOnePiece() const;
};

class CourseRaceFixture : public RaceDataTest {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Runs the started race frame by frame until every racer has finished or the seconds are up;
    // afterFrame, when given, sees the race after every frame.
    static RaceRecord RaceToTheFinish(int secondsLimit, const std::function<void(int frame)>& afterFrame = {});
};
