// The sound of a race as the player hears it, recorded through OpenAL Soft's wave writer with
// the master, music and effects volumes at 100 %: the full grid starts on a course with the race
// music, the start message, the engines and the impacts, the camera behind the player's scooter.
// The mix keeps headroom below full scale, the engines are heard against the music, and the
// start message is heard over the music as the race fades in. Each recording plays in real time
// and stays in the build folder to be listened to.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "frontend/GameMenu.h"
#include "tests/race/RaceDataFixture.h"
#include "tests/support/GeneratedData.h"
#include "world/World.h"
#include "world/race/Race.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"
#include "world/track/Track.h"

namespace {

constexpr unsigned OUTPUT_RATE = 22050;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int RACERS = 9;
constexpr float RACE_SECONDS = 24.0f;
constexpr float ENGINE_SECONDS = 12.0f;
constexpr double ENGINE_FROM_MUSIC_DB = 3.0;
constexpr double MIX_PEAK_LIMIT_DB = -1.0;
constexpr const char* RACE_TRACK = "Data/Audio/TrR01.wav";
constexpr const char* START_MESSAGE = "Data/Audio/Add/Strt.wav";
constexpr float RACE_FADE_SECONDS = 2.0f;
constexpr float FADE_IN_RECORDING_SECONDS = 7.0f;
constexpr double WINDOW_SECONDS = 0.1;
constexpr double WORDS_BELOW_LOUDEST_DB = 20.0;
constexpr double MAX_VOICE_LAG_SECONDS = 2.0;

struct Level {
    double peakDb;
    double rmsDb;
    int secondsAtFullScale;
};

double Decibels(double fraction)
{
    return 20.0 * std::log10(std::max(fraction, 1e-9));
}

// Peak and RMS of 16-bit samples, from the first sound on (the device opens before anything plays).
Level LevelOf(const std::vector<std::int16_t>& samples, unsigned channels)
{
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0)
        ++first;
    double peak = 0, squares = 0;
    std::vector<bool> fullSecond(samples.size() / (OUTPUT_RATE * channels) + 1, false);
    for (std::size_t i = first; i < samples.size(); ++i) {
        const double value = std::abs(static_cast<double>(samples[i])) / 32768.0;
        peak = std::max(peak, value);
        squares += value * value;
        if (samples[i] >= 32767 || samples[i] <= -32767)
            fullSecond[i / (OUTPUT_RATE * channels)] = true;
    }
    const std::size_t count = samples.size() - first;
    int fullSeconds = 0;
    for (bool full : fullSecond)
        fullSeconds += full;
    return {Decibels(peak), Decibels(count ? std::sqrt(squares / double(count)) : 0.0), fullSeconds};
}

// The 16-bit samples of a WAV file and its channel count.
std::vector<std::int16_t> SamplesOf(const std::string& path, unsigned& channels)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t format = text.find("fmt ");
    const std::size_t data = text.find("data");
    std::vector<std::int16_t> samples;
    if (format == std::string::npos || data == std::string::npos)
        return samples;
    channels = static_cast<unsigned char>(bytes[format + 10]);
    samples.resize((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

Level LevelOfFile(const std::string& path)
{
    unsigned channels = 1;
    const std::vector<std::int16_t> samples = SamplesOf(path, channels);
    return LevelOf(samples, channels);
}

// A second-order filter section (low- or high-pass, Butterworth Q) run over samples in place.
void Filter(std::vector<double>& samples, double cornerHertz, bool highPass)
{
    const double w = 2.0 * M_PI * cornerHertz / OUTPUT_RATE;
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b1 = (highPass ? -(1.0 + c) : 1.0 - c) / a0;
    const double b0 = (highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0) / a0;
    const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& x : samples) {
        const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        x = y;
    }
}

// Mean square per window in the speech band (300-3400 Hz) of 16-bit samples at the output rate,
// channels mixed to one, from the first sample or from the first sound on.
std::vector<double> SpeechBandEnergies(const std::vector<std::int16_t>& samples, unsigned channels, bool fromFirstSound)
{
    std::size_t first = 0;
    while (fromFirstSound && first < samples.size() && samples[first] == 0)
        ++first;
    std::vector<double> mono;
    for (std::size_t i = first - first % channels; i + channels <= samples.size(); i += channels) {
        double sum = 0;
        for (unsigned c = 0; c < channels; ++c)
            sum += samples[i + c] / 32768.0;
        mono.push_back(sum / channels);
    }
    Filter(mono, 300.0, true);
    Filter(mono, 3400.0, false);
    const auto window = static_cast<std::size_t>(WINDOW_SECONDS * OUTPUT_RATE);
    std::vector<double> energies(mono.size() / window, 0.0);
    for (std::size_t i = 0; i < energies.size() * window; ++i)
        energies[i / window] += mono[i] * mono[i] / double(window);
    return energies;
}

std::vector<double> SpeechBandEnergiesOfFile(const std::string& path, bool fromFirstSound)
{
    unsigned channels = 1;
    const std::vector<std::int16_t> samples = SamplesOf(path, channels);
    return SpeechBandEnergies(samples, channels, fromFirstSound);
}

std::ostream& operator<<(std::ostream& out, const Level& level)
{
    return out << "peak " << level.peakDb << " dBFS, RMS " << level.rmsDb << " dBFS, " << level.secondsAtFullScale
               << " s at full scale";
}

class MixHeadroomTest : public RaceDataTest {
protected:
    static void SetUpTestSuite()
    {
        RaceDataTest::SetUpTestSuite();
        WriteGeneratedData({"sounds", "music"});
        // OpenAL Soft reads its configuration at its first call in the process.
        const std::string config = (std::filesystem::current_path() / "alsoft.conf").string();
        std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = " << OUTPUT_RATE
                              << "\nchannels = stereo\nsample-type = int16\ndither = false\n[wave]\nfile = "
                              << Recording() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    static std::string Recording() { return (std::filesystem::current_path() / "race.wav").string(); }

    static void OpenAudio(int music, int effects)
    {
        GameSettings[SLOT_AUDIO] = 1;
        GameSettings[SLOT_MASTER] = 100;
        GameSettings[SLOT_MUSIC] = music;
        GameSettings[SLOT_EFFECTS] = effects;
        audioManager.menuActive = 0;
        EXPECT_EQ(audioManager.Init(nullptr), 0);
        audioManager.LoadBanks();
    }

    // Closes the device, which ends the recording, and keeps it in the build folder under name.
    static std::string CloseAudioKeeping(const char* name)
    {
        audioManager.StopAll();
        vehicleManager.Clear();
        audioManager.ReleaseBanks();
        audioManager.Release();
        GameSettings[SLOT_AUDIO] = 0;
        GameSettings[SLOT_MASTER] = 100;
        const std::string kept = std::string(RECORDING_FOLDER) + "/" + name;
        std::filesystem::copy_file(Recording(), kept, std::filesystem::copy_options::overwrite_existing);
        return kept;
    }

    // Runs frame once per frame of seconds, in real time.
    template <typename Frame>
    static void PlayFor(float seconds, Frame frame)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < int(seconds / FRAME); ++n) {
            frame(n);
            std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t((n + 1) * FRAME * 1e6)));
        }
    }

    // Plays seconds of a race start of racers with the given volume settings, keeps the
    // recording in the build folder under the given name and returns its level.
    static Level RecordRace(const char* name, float seconds, int music, int effects, int racers)
    {
        OpenAudio(music, effects);
        EXPECT_EQ(track.BuildTrack(3, 1, 1), 1);
        track.PlaceOnGrid(racers, 0);
        vehicleManager.EnableRacers(RACE_STATE_RACING);
        playerVehicle->SetDriver(DRIVER_COMPUTER);
        track.raceStartTime = gameTimer.gameTime;
        RaceMode = RACE_MODE_QUICK;
        audioManager.PlayMusic(2, RACE_TRACK, 0.0f, 0, 80.0f);
        audioManager.PlayVoice(2, START_MESSAGE);
        PlayFor(seconds, [](int) { RaceFrame(); });
        return LevelOfFile(CloseAudioKeeping(name));
    }

    // The first seconds of a race as the menu starts it: the race music at 80 and, with voice,
    // the start message, while the fade from black raises the master volume from silence over
    // RACE_FADE_SECONDS.
    static std::string RecordFadeIn(const char* name, bool voice)
    {
        OpenAudio(100, 100);
        audioManager.SetMasterVolume(0.0f);
        audioManager.PlayMusic(2, RACE_TRACK, 0.0f, 0, 80.0f);
        if (voice)
            audioManager.PlayVoice(2, START_MESSAGE);
        PlayFor(FADE_IN_RECORDING_SECONDS, [](int frame) {
            Step(FRAME);
            const float faded = float(frame + 1) * FRAME / RACE_FADE_SECONDS;
            audioManager.SetMasterVolume(std::min(100.0f, faded * 100.0f));
            audioManager.Update();
        });
        return CloseAudioKeeping(name);
    }

    // One frame of the race as the world runs it, heard from a camera behind the player's scooter.
    static void RaceFrame()
    {
        Step(FRAME);
        const D3DXVECTOR3 front(playerVehicle->world._31, playerVehicle->world._32, playerVehicle->world._33);
        world.eye = playerVehicle->position + D3DXVECTOR3(0, 4, 0) - 6.0f * front;
        audioManager.SetListenerPosition(world.eye);
        audioManager.SetListenerOrientation(front, D3DXVECTOR3(0, 1, 0));
        world.StepPhysics();
        playerVehicle->Update();
        vehicleManager.Update();
        race.Update();
        audioManager.Update();
    }
};

TEST_F(MixHeadroomTest, RaceMixStaysBelowFullScaleAndTheEngineIsHeardAgainstTheMusic)
{
    const Level mix = RecordRace("race_mix.wav", RACE_SECONDS, 100, 100, RACERS);
    // The music volume at 0 and the player's scooter alone on the course: its engine as the
    // player hears it through a race, away from the pack.
    const Level engine = RecordRace("race_engine.wav", ENGINE_SECONDS, 0, 100, 1);
    const Level music = LevelOfFile(RACE_TRACK);
    std::cout << "race mix: " << mix << "\nown engine alone: " << engine << "\nrace music file: " << music << "\n";
    EXPECT_LT(mix.peakDb, MIX_PEAK_LIMIT_DB);
    EXPECT_NEAR(engine.rmsDb, music.rmsDb, ENGINE_FROM_MUSIC_DB) << "the engine is heard against the music";
}

// Where the message's words lie in a recording: the lag in windows (up to MAX_VOICE_LAG_SECONDS)
// at which the shape of the message's level best matches what the voice adds to the music (the
// cosine of the two, so that the music rising once the voice is over does not count).
std::size_t VoiceLag(const std::vector<double>& message, const std::vector<double>& added)
{
    std::size_t best = 0;
    double bestMatch = -1;
    for (std::size_t lag = 0; lag <= std::size_t(MAX_VOICE_LAG_SECONDS / WINDOW_SECONDS); ++lag) {
        double product = 0, addedEnergy = 1e-12;
        for (std::size_t w = 0; w < message.size() && w + lag < added.size(); ++w) {
            product += std::sqrt(message[w] * added[w + lag]);
            addedEnergy += added[w + lag];
        }
        if (product / std::sqrt(addedEnergy) > bestMatch)
            bestMatch = product / std::sqrt(addedEnergy), best = lag;
    }
    return best;
}

// The start message plays as the race fades in from black; its words are heard over the race
// music: in the speech band, nearly every window of the message's words (all but the quietest
// tenth) is louder in the mix than the music alone, by what the voice adds.
TEST_F(MixHeadroomTest, StartMessageIsHeardOverTheMusicAsTheRaceFadesIn)
{
    const std::vector<double> mix = SpeechBandEnergiesOfFile(RecordFadeIn("fade_in_mix.wav", true), true);
    const std::vector<double> music = SpeechBandEnergiesOfFile(RecordFadeIn("fade_in_music.wav", false), true);
    const std::vector<double> message = SpeechBandEnergiesOfFile(START_MESSAGE, false);
    ASSERT_FALSE(message.empty());
    std::vector<double> added(std::min(mix.size(), music.size()));
    for (std::size_t w = 0; w < added.size(); ++w)
        added[w] = std::max(mix[w] - music[w], 0.0);
    const std::size_t lag = VoiceLag(message, added);
    const double loudest = *std::max_element(message.begin(), message.end());
    std::vector<double> voiceOverMusicDb;
    for (std::size_t w = 0; w < message.size() && w + lag < added.size(); ++w)
        if (Decibels(std::sqrt(message[w] / loudest)) > -WORDS_BELOW_LOUDEST_DB)
            voiceOverMusicDb.push_back(Decibels(std::sqrt(added[w + lag] / music[w + lag])));
    ASSERT_FALSE(voiceOverMusicDb.empty());
    std::sort(voiceOverMusicDb.begin(), voiceOverMusicDb.end());
    const double quietestTenth = voiceOverMusicDb[voiceOverMusicDb.size() / 10];
    std::cout << "start message over the music in the speech band, " << voiceOverMusicDb.size() << " windows from "
              << double(lag) * WINDOW_SECONDS << " s: lowest " << voiceOverMusicDb.front() << " dB, tenth "
              << quietestTenth << " dB, median " << voiceOverMusicDb[voiceOverMusicDb.size() / 2] << " dB\n";
    EXPECT_GT(quietestTenth, 0.0);
}

} // namespace

