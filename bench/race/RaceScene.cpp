// The race scene's text file and its interpolation between keys.
//
// The file: lines starting with '#' are comments; then
//     race <location> <seed> <course type> <course length> <racers> <player's scooter>
//     keys <count> <milliseconds between keys>
// and one line per key: the camera's eye, look-at point and up, then for each racer its position
// and orientation quaternion (x y z w).
#include "bench/race/RaceScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int MAX_RACERS = 24;
constexpr int CAMERA_NUMBERS = 9;
constexpr int RACER_NUMBERS = 7;

// Reads the scene file one line at a time and counts every line it reads, blank and comment lines
// too, so that errors can name the file and line.
class SceneLines {
public:
    explicit SceneLines(const std::string& path) : path(path), file(path) {}

    bool Opened() const { return file.is_open(); }
    // The next line that is neither empty nor a comment, as a stream; false at the end.
    bool Next(std::istringstream& line)
    {
        std::string text;
        while (std::getline(file, text)) {
            ++number;
            // Drops a trailing carriage return so that files with CRLF line endings parse the same
            // way; a line holding only "\r" then counts as empty and is skipped.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            // A line is a comment only when '#' is its very first character; a '#' after leading
            // spaces is read as data.
            if (text.empty() || text[0] == '#')
                continue;
            line = std::istringstream(text);
            return true;
        }
        return false;
    }
    // After the end of the file this still names the last line read, which is where a missing key
    // is reported.
    std::string Where() const { return path + " line " + std::to_string(number) + ": "; }

private:
    std::string path;
    std::ifstream file;
    int number = 0;
};

// The named line's integers, and nothing else on it.
bool ReadIntegerLine(std::istringstream& line, const char* name, std::vector<int*> values)
{
    std::string word;
    if (!(line >> word) || word != name)
        return false;
    for (int* value : values)
        if (!(line >> *value))
            return false;
    // Skips trailing whitespace and then requires the end of the line, so an extra word or number
    // after the expected integers makes the line fail.
    return (line >> std::ws).eof();
}

bool ReadNumbers(std::istringstream& line, std::vector<float>& numbers)
{
    for (float& number : numbers)
        if (!(line >> number) || !std::isfinite(number))
            return false;
    return (line >> std::ws).eof();
}

// The numbers are laid out as camera eye, look-at point and up (9 values), then 7 values per
// racer; for example, racer 2 starts at 9 + 2 * 7 = 23. The velocity stays zero here because At
// computes it.
SceneKey KeyFromNumbers(const std::vector<float>& n, int racers)
{
    SceneKey key;
    key.camera = {{n[0], n[1], n[2]}, {n[3], n[4], n[5]}, {n[6], n[7], n[8]}};
    for (int racer = 0; racer < racers; ++racer) {
        const float* r = &n[std::size_t(CAMERA_NUMBERS + racer * RACER_NUMBERS)];
        RacerPose pose {{r[0], r[1], r[2]}, {r[3], r[4], r[5], r[6]}, {0, 0, 0}};
        // Normalises each stored quaternion, since the file rounds it to 4 decimals and slerp
        // expects unit quaternions.
        D3DXQuaternionNormalize(&pose.orientation, &pose.orientation);
        key.racers.push_back(pose);
    }
    return key;
}

bool ReadHeader(SceneLines& lines, RaceScene& scene, int& keyCount, std::string& error)
{
    std::istringstream line;
    SceneRace& race = scene.race;
    if (!lines.Next(line) || !ReadIntegerLine(line, "race", {&race.location, &race.seed, &race.trackType,
                                                             &race.trackLength, &race.racers, &race.playerScooter})) {
        error = lines.Where() + "expected \"race <location> <seed> <type> <length> <racers> <scooter>\"";
        return false;
    }
    // Bounds the racer count, which fixes how many numbers each key line must hold.
    if (race.racers < 1 || race.racers > MAX_RACERS) {
        error = lines.Where() + "racers must be 1 to " + std::to_string(MAX_RACERS);
        return false;
    }
    if (!lines.Next(line) || !ReadIntegerLine(line, "keys", {&keyCount, &scene.keyStepMs})) {
        error = lines.Where() + "expected \"keys <count> <milliseconds between keys>\"";
        return false;
    }
    // At interpolates between key b and key b + 1, so it needs two keys; keyStepMs is a divisor in
    // At and in the per-second velocity scale, so it must be at least 1.
    if (keyCount < 2 || scene.keyStepMs < 1) {
        error = lines.Where() + "a scene needs at least 2 keys, at least 1 ms apart";
        return false;
    }
    return true;
}

// Catmull-Rom through b and c with a and d beyond them, at t in [0, 1]; its slope per key step.
D3DXVECTOR3 CatmullRom(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c, const D3DXVECTOR3& d,
                       float t, D3DXVECTOR3* slope)
{
    // These are the cubic coefficients of uniform Catmull-Rom: the curve gives b at t = 0 and c at
    // t = 1, and its slope at t = 0 is (c - a) / 2.
    const D3DXVECTOR3 k1 = 0.5f * (c - a), k2 = a - 2.5f * b + 2.0f * c - 0.5f * d,
                      k3 = 0.5f * (d - a) + 1.5f * (b - c);
    if (slope)
        *slope = k1 + 2.0f * t * k2 + 3.0f * t * t * k3;
    // Evaluates b + k1 t + k2 t^2 + k3 t^3 in Horner form.
    return b + t * (k1 + t * (k2 + t * k3));
}

D3DXVECTOR3 Normalised(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    D3DXVec3Normalize(&out, &v);
    return out;
}

} // namespace

int RaceScene::DurationMs() const
{
    return keys.empty() ? 0 : int(keys.size() - 1) * keyStepMs;
}

SceneKey RaceScene::At(double ms) const
{
    const int last = int(keys.size()) - 1;
    // Example: with keys 100 ms apart, ms = 250 gives span 2.5, b = 2 and t = 0.5. Negative times
    // clamp to the first key and times past the end clamp to the last.
    const double span = std::clamp(ms / keyStepMs, 0.0, double(last));
    // Capping b at last - 1 means the last key itself gives b = last - 1 and t = 1, so b + 1 never
    // indexes past the end.
    const int b = std::min(int(span), last - 1);
    const float t = float(span - b);
    const SceneKey &keyB = keys[std::size_t(b)], &keyC = keys[std::size_t(b + 1)];
    // The curve through keys b and b + 1 of a point of the keys; past the first or the last key
    // the keys' motion goes on straight.
    const auto curve = [&](auto point, D3DXVECTOR3* slope) {
        const D3DXVECTOR3 pb = point(keyB), pc = point(keyC);
        // At the first key the missing neighbour is pb mirrored away from pc, which makes the
        // curve run straight through the ends.
        const D3DXVECTOR3 pa = b > 0 ? point(keys[std::size_t(b - 1)]) : 2.0f * pb - pc;
        const D3DXVECTOR3 pd = b + 2 <= last ? point(keys[std::size_t(b + 2)]) : 2.0f * pc - pb;
        return CatmullRom(pa, pb, pc, pd, t, slope);
    };
    SceneKey out;
    out.camera.eye = curve([](const SceneKey& key) { return key.camera.eye; }, nullptr);
    out.camera.lookAt = curve([](const SceneKey& key) { return key.camera.lookAt; }, nullptr);
    // The up vector is interpolated linearly rather than on the curve, and normalised afterwards.
    out.camera.up = Normalised(keyB.camera.up + t * (keyC.camera.up - keyB.camera.up));
    // The curve's slope is measured per key step; for example, with keys 100 ms apart it is
    // multiplied by 10 to give units per second.
    const float perSecond = 1000.0f / float(keyStepMs);
    // Takes the racer count from key b; every key read from a file has the same count.
    for (std::size_t racer = 0; racer < keyB.racers.size(); ++racer) {
        RacerPose pose;
        pose.position = curve([racer](const SceneKey& key) { return key.racers[racer].position; }, &pose.velocity);
        pose.velocity *= perSecond;
        D3DXQuaternionSlerp(&pose.orientation, &keyB.racers[racer].orientation, &keyC.racers[racer].orientation, t);
        D3DXQuaternionNormalize(&pose.orientation, &pose.orientation);
        out.racers.push_back(pose);
    }
    return out;
}

// The file is parsed into a local scene, and the caller's scene is replaced only when the whole
// file has been read without error.
bool ReadRaceScene(const std::string& path, RaceScene& scene, std::string& error)
{
    SceneLines lines(path);
    if (!lines.Opened()) {
        error = path + ": cannot be opened";
        return false;
    }
    RaceScene read;
    int keyCount = 0;
    if (!ReadHeader(lines, read, keyCount, error))
        return false;
    // Each key line must hold exactly this many numbers; for example, 12 racers need 9 + 84 = 93.
    std::vector<float> numbers(std::size_t(CAMERA_NUMBERS + RACER_NUMBERS * read.race.racers));
    std::istringstream line;
    for (int key = 0; key < keyCount; ++key) {
        if (!lines.Next(line)) {
            error = lines.Where() + "the file ends after " + std::to_string(key) + " of " + std::to_string(keyCount) +
                    " keys";
            return false;
        }
        if (!ReadNumbers(line, numbers)) {
            error = lines.Where() + "a key is " + std::to_string(numbers.size()) + " finite numbers";
            return false;
        }
        read.keys.push_back(KeyFromNumbers(numbers, read.race.racers));
    }
    // Any data line after the declared number of keys is an error, not ignored.
    if (lines.Next(line)) {
        error = lines.Where() + "more lines than " + std::to_string(keyCount) + " keys";
        return false;
    }
    scene = std::move(read);
    return true;
}

bool WriteRaceScene(const std::string& path, const RaceScene& scene)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const SceneRace& r = scene.race;
    std::fprintf(file, "# A race scene: the camera's eye, look-at point and up, then each racer's position and\n"
                       "# orientation (x y z w), per key.\n");
    // Writes the same header lines that ReadHeader expects, so a written scene can be read back.
    std::fprintf(file, "race %d %d %d %d %d %d\n", r.location, r.seed, r.trackType, r.trackLength, r.racers,
                 r.playerScooter);
    std::fprintf(file, "keys %zu %d\n", scene.keys.size(), scene.keyStepMs);
    for (const SceneKey& key : scene.keys) {
        const CameraPose& c = key.camera;
        // Positions are written with 3 decimals and directions with 4; reading the file back
        // normalises the rounded quaternions again.
        std::fprintf(file, "%.3f %.3f %.3f %.3f %.3f %.3f %.4f %.4f %.4f", c.eye.x, c.eye.y, c.eye.z, c.lookAt.x,
                     c.lookAt.y, c.lookAt.z, c.up.x, c.up.y, c.up.z);
        for (const RacerPose& p : key.racers)
            std::fprintf(file, "  %.3f %.3f %.3f %.4f %.4f %.4f %.4f", p.position.x, p.position.y, p.position.z,
                         p.orientation.x, p.orientation.y, p.orientation.z, p.orientation.w);
        std::fprintf(file, "\n");
    }
    // fclose flushes the buffered output, so a write failure can first show up here.
    return std::fclose(file) == 0;
}
