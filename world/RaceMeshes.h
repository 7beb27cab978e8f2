#pragma once
// What a race cannot do without, checked once at start-up: every piece kind's mesh with the
// control points the track builder reads, and every scooter's mesh.

// 1 when all are there; otherwise 0 after the "CWorld error!" box naming the first one missing.
// Needs the track's piece templates.
int CheckRaceMeshes();
