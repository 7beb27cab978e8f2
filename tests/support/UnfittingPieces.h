#pragma once
// Track piece templates after which nothing fits: each one's centre line runs back 60 units, so
// that attached after the start straight (exit at z = 160) it reaches the start area at z = 100.
// While an UnfittingPieces lives, the course builder fails at its first choice for every track
// type.
#include "world/track/Track.h"

class UnfittingPieces {
public:
    // Writes "Returning.obj" and its mesh into the working folder (read as loose files) and puts
    // it in the place of every piece template.
    UnfittingPieces();
    // The track's own templates back.
    ~UnfittingPieces();
    UnfittingPieces(const UnfittingPieces&) = delete;
    UnfittingPieces& operator=(const UnfittingPieces&) = delete;

private:
    CSceneObject* saved[TRACK_PIECE_KINDS];
};
