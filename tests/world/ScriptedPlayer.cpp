/*
 * Drives the game as a person at the keyboard would. Keyboard sends each press and release to the
 * window procedure, and first records the key's held state so the handler sees it. It keeps a map
 * from each held key to the time it went down, plus the one key that auto-repeats. DecideKeys
 * turns the scooter's place against the track's centre line into four arrow states, and HoldKeys
 * passes that decision to a Keyboard once per frame with the current time.
 */
#include "tests/world/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/helpers/VectorHelpers.h"
#include "engine/shell/MainWindow.h"
#include "engine/shell/WindowProcedure.h"
#include "tests/support/HeldKeys.h"
#include "world/scooters/Vehicle.h"
#include "world/track/Track.h"

namespace {

// lParam of a key message: repeat count 1; bit 30 the key was down before; bit 31 released.
constexpr LPARAM FIRST_PRESS = 1;
constexpr LPARAM REPEATED_PRESS = 1 | (1 << 30);
constexpr LPARAM RELEASE = 1 | (1 << 30) | (LPARAM(1) << 31);

} // namespace

void Keyboard::Hold(int key, bool down, unsigned now)
{
    // The three branches are a new press, a release of a held key, and a still-held key. A down
    // for a key that is already held only sends anything if it is the repeating key and has been
    // held at least KEY_REPEAT_DELAY_MS; after that it sends a repeat on every call.
    const auto held = heldSince.find(key);
    if (down && held == heldSince.end()) {
        SetKeyHeld(key, true);
        WndProc(mainWindow, WM_KEYDOWN, WPARAM(key), FIRST_PRESS);
        heldSince[key] = now;
        // The newest press takes over the repeat, so an earlier key that is still held stops
        // sending key-downs.
        repeating = key;
    } else if (!down && held != heldSince.end()) {
        SetKeyHeld(key, false);
        WndProc(mainWindow, WM_KEYUP, WPARAM(key), RELEASE);
        heldSince.erase(held);
        // Releasing a key that is not the repeating one leaves the repeat running for the last key
        // pressed.
        if (repeating == key)
            repeating = 0;
    } else if (down && key == repeating && now - held->second >= KEY_REPEAT_DELAY_MS) {
        WndProc(mainWindow, WM_KEYDOWN, WPARAM(key), REPEATED_PRESS);
    }
}

void Keyboard::Tap(int key)
{
    SetKeyHeld(key, true);
    WndProc(mainWindow, WM_KEYDOWN, WPARAM(key), FIRST_PRESS);
    SetKeyHeld(key, false);
    WndProc(mainWindow, WM_KEYUP, WPARAM(key), RELEASE);
    // A tap ends the repeat of any key still held, as a real keyboard does; the held key stays in
    // heldSince.
    repeating = 0;
}

void Keyboard::ReleaseAll(unsigned now)
{
    // Each Hold with down false erases the first entry, so the loop ends once every held key has
    // been released through the window procedure.
    while (!heldSince.empty())
        Hold(heldSince.begin()->first, false, now);
}

Keys DecideKeys(const CVehicle& scooter, float laneOffset)
{
    const int count = int(track.segmentCount);
    // Clamping to count - 2 keeps segment c + 1 a valid point even when the scooter's segment
    // index is out of range.
    const int c = std::clamp(scooter.segment, 0, count - 2);
    // The look-ahead grows with speed: at speed 30 the aim lies 18 + 12 = 30 units ahead.
    const float lead = 18.0f + 0.4f * scooter.speed;
    // The point lead ahead of the scooter's place on segment c, along the centre line.
    D3DXVECTOR3 from = track.segmentPoints[c], along = track.segmentPoints[c + 1] - from;
    const float segmentLength = D3DXVec3Length(&along);
    const D3DXVECTOR3 offset = scooter.position - from;
    // The projection of the scooter onto segment c gives the distance already covered along it,
    // clamped to the segment, and that distance is taken off the look-ahead.
    float left = lead - std::clamp(D3DXVec3Dot(&offset, &along) / segmentLength, 0.0f, segmentLength);
    int i = c;
    D3DXVECTOR3 aim = track.segmentPoints[c + 1];
    while (true) {
        const D3DXVECTOR3 a = track.segmentPoints[i], b = track.segmentPoints[i + 1];
        const float length = Vec3Distance(a, b);
        // On the last segment the fraction is capped at 1, so the aim never goes past the final
        // centre-line point.
        if (i + 2 >= count || left <= length) {
            aim = a + (b - a) * std::min(1.0f, left / length);
            break;
        }
        left -= length;
        ++i;
    }
    const D3DXVECTOR3 right(scooter.world._11, scooter.world._12, scooter.world._13);
    const D3DXVECTOR3 forward(scooter.world._31, scooter.world._32, scooter.world._33);
    const D3DXVECTOR3 up(scooter.world._21, scooter.world._22, scooter.world._23);
    const D3DXVECTOR3 toAim = aim + right * laneOffset - scooter.position;
    // A positive heading means the aim lies to the scooter's right and a negative one to its left.
    const float heading = std::atan2(D3DXVec3Dot(&toAim, &right), D3DXVec3Dot(&toAim, &forward));
    // Turning right is a positive turn about the scooter's up axis.
    const float turnRate = D3DXVec3Dot(&scooter.spin, &up);
    // Subtracting a share of the current turn rate stops steering early. For example, a heading of
    // 0.1 with a turn rate of 0.2 gives 0.03, which is inside the 0.04 dead band, so no arrow is
    // held.
    const float anticipated = heading - 0.35f * turnRate;
    Keys keys;
    keys.right = anticipated > 0.04f;
    keys.left = anticipated < -0.04f;
    // The throttle stays on while the aim is within 0.35 rad ahead, or while the scooter is slow.
    // Braking needs both a sharp heading and speed above 25, so it never coincides with the
    // slow-speed throttle.
    keys.up = std::fabs(heading) < 0.35f || scooter.speed < 20.0f;
    keys.down = std::fabs(heading) > 0.8f && scooter.speed > 25.0f;
    return keys;
}

void HoldKeys(Keyboard& keyboard, const Keys& keys, unsigned now)
{
    keyboard.Hold(VK_UP, keys.up, now);
    keyboard.Hold(VK_DOWN, keys.down, now);
    keyboard.Hold(VK_LEFT, keys.left, now);
    keyboard.Hold(VK_RIGHT, keys.right, now);
}
