// A frame of a race on a fixed scene: the world over the runnable tree's packs on the shared
// device, every visual option at its maximum and the motion blur at the player's render size (at
// full strength, as at top speed), with the racers and the camera replayed from a recorded race
// scene (RaceScene.txt), so that any build, whatever its scooters' motion, draws the same frames.
// The game clock steps a fixed 20 ms a frame; one iteration is one world frame with its message
// pump, and every run draws the same frames of the scene (the game's clocks are the stepped
// clock that the benchmark advances).
//
// Reported per size: frames per second (median and 5th percentile), draw calls, GL state calls,
// render-target switches and pixels cleared and copied per frame, the CPU milliseconds per frame
// of the game's thread and of the renderer's own threads (a software rasterizer's, with audio
// off), and the milliseconds of each frame step and of each pass of the 3D scene with the CPU
// milliseconds of the renderer's threads and of the game's thread in it and the triangles of the
// heaviest passes (measured afterwards on the same frames, finishing the GL work at the end of
// each step). With LP_NUM_THREADS=0 the rasterizer works on the game's thread, whose CPU time per
// step then holds on a busy machine better than any wall time.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/render/D3DRender.h"
#include "engine/render/VertexTemplates.h"
#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/MainWindow.h"
#include "engine/shell/MessagePump.h"
#include "frontend/GameMenu.h"
#include "platform/gfx/GfxControl.h"
#include "bench/race/RaceScene.h"
#include "bench/race/SceneReplay.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/SharedDevice.h"
#include "tests/support/SharedRenderer.h"
#include "tests/support/SteppedClock.h"
#include "world/FrameSteps.h"
#include "world/World.h"
#include "world/camera/Camera.h"
#include "world/scooters/Vehicle.h"
#include "world/scooters/VehicleManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t FRAME_STEP_MS = 20;
// The first half second of the scene fills the flames and the motion blur's history.
constexpr std::uint32_t LEAD_IN_MS = 500;
// The game's random draws (flames, sparks) start from the same seed at each start of the scene.
constexpr unsigned SCENE_RANDOM_SEED = 45;
// The recording: a quick race of the full grid, from the grid on a fast clock, then its keys.
constexpr SceneRace RECORDED_RACE {1, 3, 2, 2, 12, 6};
constexpr std::uint32_t WARM_UP_GAME_MS = 2000;
constexpr float WARM_UP_CLOCK_SPEED = 2.0f;
constexpr int RECORDED_KEYS = 81;
constexpr int RECORD_FRAMES_PER_KEY = 5;

RaceScene scene;

void MaximumVisualOptions()
{
    for (SettingSlot slot : {SLOT_DISTANCE, SLOT_SHADOWS, SLOT_BUMP, SLOT_BLUR, SLOT_OSURFACE, SLOT_ATMOSPHERE})
        GameSettings[slot] = OptionMaximumOf(slot);
}

bool BringUpWorld(UINT width, UINT height, const SceneRace& race)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // RACE_FRAME_TREE names another runnable tree, to compare data sets with one binary.
    const char* tree = std::getenv("RACE_FRAME_TREE");
    if (chdir(tree ? tree : VESTRUNE_TREE) != 0)
        return false;
    FileManager = 1;
    GameSettings[SLOT_AUDIO] = 0;
    GameSettings[SLOT_DEBUG_LOG] = 0;
    GameSettings[SLOT_DEBUG_MODE] = 0;
    fileSystem.Init();
    FillVertexTemplates();
    if (!AdoptSharedDevice(width, height))
        return false;
    mainWindow = SharedDeviceOf(width, height).window;
    windowActive = 1;
    MaximumVisualOptions();
    if (world.Init() != 1)
        return false;
    gameMenu.active = 0;
    RaceMode = RACE_MODE_QUICK;
    GameSettings[SLOT_RACE_RUNNING] = 1;
    return StartSceneRace(race);
}

// One world frame on a game clock that steps FRAME_STEP_MS whatever the frame took.
void RunFrame()
{
    steppedClockMilliseconds += FRAME_STEP_MS;
    // A respawn after a fall hands the scooter back to the player.
    if (playerVehicle->GetDriver() == DRIVER_PLAYER)
        playerVehicle->SetDriver(DRIVER_COMPUTER);
    d3dRender.blurStrength = 1.0f;
    DispatchWaitingMessages();
    world.Frame();
}

// How many frames are measured: from the end of the lead-in to the scene's last key.
int MeasuredFrames()
{
    return (scene.DurationMs() - int(LEAD_IN_MS)) / int(FRAME_STEP_MS) + 1;
}

std::uint32_t SceneMsOfFrame(int frame)
{
    return LEAD_IN_MS + std::uint32_t(frame) * FRAME_STEP_MS;
}

void RunSceneFrame(std::uint32_t sceneMs)
{
    PinSceneKey(scene.At(sceneMs));
    RunFrame();
}

// The race released from its grid and the scene's lead-in drawn: the next frame is the first
// measured one.
void StartScene()
{
    ReleaseGrid();
    std::srand(SCENE_RANDOM_SEED);
    for (std::uint32_t ms = 0; ms < LEAD_IN_MS; ms += FRAME_STEP_MS)
        RunSceneFrame(ms);
}

bool PrepareRace(benchmark::State& state)
{
    const auto width = static_cast<UINT>(state.range(0)), height = static_cast<UINT>(state.range(1));
    static const bool worldUp = BringUpWorld(width, height, scene.race); // one size per process, see main
    if (!worldUp) {
        state.SkipWithError("the world did not come up (no GL device, no data or another grid)");
        return false;
    }
    StartScene();
    if (!d3dRender.MotionBlurRuns())
        state.SkipWithError("the motion blur did not start");
    return d3dRender.MotionBlurRuns();
}

double CpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU time of the process's threads other than the game's own: the renderer's.
double RendererThreadSeconds()
{
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// Frame-step times: the GL work of each step is finished before its end is taken.
std::array<double, FRAME_STEPS> stepSeconds {};
std::array<double, FRAME_STEPS> stepRendererSeconds {};
std::array<double, FRAME_STEPS> stepGameThreadSeconds {};
std::array<double, FRAME_STEPS> stepFaces {};
Clock::time_point stepStart;
double rendererSecondsAtStepStart = 0.0;
double gameThreadSecondsAtStepStart = 0.0;
int facesAtStepStart = 0;

void TimeFrameStep(FrameStep step)
{
    glFinish();
    const double rendererSeconds = RendererThreadSeconds();
    stepRendererSeconds[step] += rendererSeconds - rendererSecondsAtStepStart;
    rendererSecondsAtStepStart = rendererSeconds;
    const double gameThreadSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    stepGameThreadSeconds[step] += gameThreadSeconds - gameThreadSecondsAtStepStart;
    gameThreadSecondsAtStepStart = gameThreadSeconds;
    const Clock::time_point now = Clock::now();
    stepSeconds[step] += std::chrono::duration<double>(now - stepStart).count();
    stepStart = now;
    // The renderer's face count starts from 0 at each present.
    stepFaces[step] += d3dRender.facesDrawn - facesAtStepStart;
    facesAtStepStart = d3dRender.facesDrawn;
}

// The measured frames once more from the scene's start, with the time of each step.
void ReportFrameSplit(benchmark::State& state)
{
    StartScene();
    stepSeconds = {};
    stepRendererSeconds = {};
    stepGameThreadSeconds = {};
    stepFaces = {};
    frameStepDone = TimeFrameStep;
    const int frames = MeasuredFrames();
    for (int frame = 0; frame < frames; ++frame) {
        PinSceneKey(scene.At(SceneMsOfFrame(frame)));
        stepStart = Clock::now();
        rendererSecondsAtStepStart = RendererThreadSeconds();
        gameThreadSecondsAtStepStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        facesAtStepStart = d3dRender.facesDrawn;
        RunFrame();
    }
    frameStepDone = nullptr;
    static constexpr const char* NAMES[FRAME_STEPS] = {
        "ms_w_course",  "ms_w_course_transp", "ms_w_scooters", "ms_w_shadows",  "ms_w_course_fx", "ms_w_scooter_fx",
        "ms_w_flames",  "ms_w_glows",         "ms_w_blur",     "ms_menu_hud",   "ms_simulation",  "ms_audio",
        "ms_present"};
    double world = 0.0;
    for (int step = 0; step < FRAME_STEPS; ++step) {
        state.counters[NAMES[step]] = stepSeconds[step] * 1000.0 / frames;
        state.counters[std::string("rast_") + NAMES[step]] = stepRendererSeconds[step] * 1000.0 / frames;
        state.counters[std::string("cpu_") + NAMES[step]] = stepGameThreadSeconds[step] * 1000.0 / frames;
        if (step <= FRAME_STEP_WORLD_DRAWING)
            world += state.counters[NAMES[step]];
    }
    state.counters["ms_world"] = world;
    // Triangles drawn by the passes that carry the most geometry.
    for (const auto& [step, name] : {std::pair {FRAME_STEP_COURSE, "tris_course"}, {FRAME_STEP_SCOOTERS, "tris_scooters"},
                                     {FRAME_STEP_SHADOWS, "tris_shadows"}, {FRAME_STEP_SCOOTER_EFFECTS, "tris_scooter_fx"}})
        state.counters[name] = stepFaces[step] / frames;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
    return values[index];
}

void BM_RaceFrame(benchmark::State& state)
{
    if (!PrepareRace(state))
        return;
    IDirect3DDevice9* device = d3dRender.device;
    const DeviceCounters before = CountersOf(device);
    const std::uint64_t stateCallsBefore = GlStateCallCount(device);
    const double gameThreadBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), rendererBefore = RendererThreadSeconds();
    std::vector<double> framesPerSecond;
    int frame = 0;
    for (auto _ : state) {
        PinSceneKey(scene.At(SceneMsOfFrame(frame++)));
        const Clock::time_point begin = Clock::now();
        RunFrame();
        framesPerSecond.push_back(1.0 / std::chrono::duration<double>(Clock::now() - begin).count());
    }
    const DeviceCounters after = CountersOf(device);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms_game_thread"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gameThreadBefore) * 1000.0 / frames;
    state.counters["cpu_ms_renderer_threads"] = (RendererThreadSeconds() - rendererBefore) * 1000.0 / frames;
    state.counters["fps_median"] = Percentile(framesPerSecond, 0.5);
    state.counters["fps_p5"] = Percentile(framesPerSecond, 0.05);
    state.counters["draws"] = double(after.draws - before.draws) / frames;
    state.counters["gl_state_calls"] = double(GlStateCallCount(device) - stateCallsBefore) / frames;
    state.counters["target_switches"] = double(after.targetSwitches - before.targetSwitches) / frames;
    state.counters["Mpx_cleared"] = double(after.pixelsCleared - before.pixelsCleared) / frames * 1e-6;
    state.counters["Mpx_copied"] = double(after.pixelsCopied - before.pixelsCopied) / frames * 1e-6;
    ReportFrameSplit(state);
}

// The saved race frames: the 3D scene, read back before the head-up display is drawn, drawn
// again with the race standing still until the motion blur shows only this moment.
constexpr int SAVED_FRAMES_SIZE[2] = {800, 600};
constexpr int STILL_SCENES = 24;

void SaveScene(const ContactSheet& sheet, const std::string& name)
{
    for (int still = 0; still < STILL_SCENES; ++still) {
        d3dRender.device->BeginScene();
        world.Render();
        d3dRender.device->EndScene();
    }
    sheet.Add(name, ReadRenderTarget(d3dRender.device, 0, 0, SAVED_FRAMES_SIZE[0], SAVED_FRAMES_SIZE[1]),
              SAVED_FRAMES_SIZE[0], SAVED_FRAMES_SIZE[1]);
}

// The scene's first and last measured frames and a close-up of the player's scooter from its
// right-hand side at the last, as PNGs in the folder and on its contact sheet "race_frames".
int SaveRaceFrames(const std::string& folder)
{
    if (!BringUpWorld(SAVED_FRAMES_SIZE[0], SAVED_FRAMES_SIZE[1], scene.race)) {
        std::fprintf(stderr, "the world did not come up (no GL device, no data or another grid)\n");
        return 1;
    }
    const ContactSheet sheet(folder);
    StartScene();
    SaveScene(sheet, "1_scene_start");
    const int frames = MeasuredFrames();
    for (int frame = 1; frame < frames; ++frame)
        RunSceneFrame(SceneMsOfFrame(frame));
    SaveScene(sheet, "2_scene_end");
    const D3DXMATRIX& placement = playerVehicle->world;
    const D3DXVECTOR3 right(placement._11, placement._12, placement._13), up(placement._21, placement._22, placement._23),
        forward(placement._31, placement._32, placement._33), centre(placement._41, placement._42, placement._43);
    world.activeCamera->SetPosition(centre + right * 3.5f + up * 1.6f + forward * 1.5f, centre + up * 0.5f, up);
    SaveScene(sheet, "3_close_up");
    return sheet.Write("race_frames", 3) ? 0 : 1;
}

// A new scene: the race from its grid, driven by the computer drivers (the player's scooter
// too) after a warm-up, a key every RECORD_FRAMES_PER_KEY frames.
int RecordScene(const std::string& path)
{
    if (!BringUpWorld(SAVED_FRAMES_SIZE[0], SAVED_FRAMES_SIZE[1], RECORDED_RACE)) {
        std::fprintf(stderr, "the world did not come up (no GL device or no data)\n");
        return 1;
    }
    ReleaseGrid();
    gameTimer.timeSpeed = WARM_UP_CLOCK_SPEED;
    for (std::uint32_t ms = 0; ms < WARM_UP_GAME_MS; ms += std::uint32_t(FRAME_STEP_MS * WARM_UP_CLOCK_SPEED))
        RunFrame();
    gameTimer.timeSpeed = 1.0f;
    RaceScene recorded;
    recorded.race = RECORDED_RACE;
    recorded.keyStepMs = int(FRAME_STEP_MS) * RECORD_FRAMES_PER_KEY;
    for (int key = 0; key < RECORDED_KEYS; ++key) {
        for (int frame = 0; frame < RECORD_FRAMES_PER_KEY; ++frame)
            RunFrame();
        recorded.keys.push_back(CaptureSceneKey());
    }
    if (!WriteRaceScene(path, recorded)) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return 1;
    }
    return 0;
}

// The value of --NAME=VALUE among the arguments, or null.
const char* OptionValue(int argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0)
            return argv[i] + length;
    return nullptr;
}

} // namespace

// Each screen size in a process of its own, since the world comes up once per process (its
// meshes live in the device's default pool, so the back buffer cannot be reset to another size).
// --size=WIDTHxHEIGHT measures that size alone; --race_frames=FOLDER saves the race frames there
// instead of measuring; --record_scene=FILE records a new scene; --scene=FILE replays another
// scene than RaceScene.txt.
int main(int argc, char** argv)
{
    if (const char* path = OptionValue(argc, argv, "--record_scene="))
        return RecordScene(path);
    const char* scenePath = OptionValue(argc, argv, "--scene=");
    std::string error;
    if (!ReadRaceScene(scenePath ? scenePath : RACE_SCENE_FILE, scene, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (scene.DurationMs() < int(LEAD_IN_MS)) {
        std::fprintf(stderr, "the scene is shorter than its lead-in of %u ms\n", LEAD_IN_MS);
        return 1;
    }
    if (const char* folder = OptionValue(argc, argv, "--race_frames="))
        return SaveRaceFrames(folder);

    std::vector<std::array<int, 2>> sizes {{800, 600}, {1280, 1024}};
    if (const char* size = OptionValue(argc, argv, "--size=")) {
        std::array<int, 2> only {};
        char end = 0;
        if (std::sscanf(size, "%dx%d%c", &only[0], &only[1], &end) != 2 || only[0] < 1 || only[1] < 1) {
            std::fprintf(stderr, "--size=%s: expected WIDTHxHEIGHT\n", size);
            return 1;
        }
        sizes = {only};
    }
    int result = 0;
    for (const auto& size : sizes) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            benchmark::RegisterBenchmark("BM_RaceFrame", BM_RaceFrame)
                ->Args({size[0], size[1]})
                ->Iterations(MeasuredFrames())
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            std::fflush(stdout);
            _exit(0); // the figures are out; the world is not released
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            result = 1;
    }
    return result;
}
