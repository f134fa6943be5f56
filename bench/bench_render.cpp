// Frame times of the window at 540 x 960 (and the empty and busy frames again at a phone's own
// 1080 x 1920) drawn offscreen (Mesa's software rasteriser when there is no GPU), each beside its
// floors measured in the same run at the same size: floor_ms is an empty frame (backdrop, present,
// an empty engine step) and x_floor the ratio to it, clear_ms a bare clear and x_clear the ratio to
// that; cpu_ms is the processor time of a frame, all threads; allocs_per_frame are the heap allocations of a frame by our code, driver_allocs_per_frame
// those by the libraries below it (the GL driver, SDL). glFinish ends every timed frame, or the
// driver would defer the work and the figure would be fiction; each timed frame is drawn even when
// nothing changed. Then whole processes side by side: the game's start-up to its first frame (its
// processor time) and its peak memory beside a program that only opens a GL window, and the
// processor time of the game waiting for a tap on level 1.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/DataPaths.h"
#include "engine/SettingsStore.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/Ui.h"
#include "level/LevelList.h"
#include "platform/Window.h"
#include "play/FirstLevelHint.h"
#include "progress/ProgressStore.h"
#include "scene/GameScene.h"
#include "screens/ScreenSwitcher.h"
#include "sim/Autopilot.h"
#include "sim/TapScript.h"

using namespace engine;

namespace {

// The window's size in pixels: the game's own, and a phone's.
struct ScreenSize {
    int width = 540, height = 960;
};
constexpr ScreenSize kPhoneScreen{1080, 1920};

// As the game opens it for play: drawn straight into the window, no frame kept; the scene at every
// pixel of the window, whatever the frames cost.
platform::Window OpenWindow(bool readableFrames = false, ScreenSize size = {}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform::Window(platform::WindowOptions{.width = size.width, .height = size.height, .fixedStep = true,
                                                    .assetsFolder = MEALTIDE_ASSETS_DIR, .readableFrames = readableFrames,
                                                    .sceneScale = 1});
}

void AddMesh(Scene& scene, MeshShape shape, Vec3 size, Vec3 position, Color color, GameObject* parent = nullptr) {
    GameObject& go = scene.CreateObject("Mesh", parent);
    go.transform().SetPosition(position);
    go.AddComponent<MeshFilter>().sharedMesh = {"mesh", shape, size};
    go.AddComponent<MeshRenderer>().sharedMaterials = {{"colour", color, ""}};
}

// About a level's worth: 30 cell plates, 15 figures (body and head: 30 meshes), 20 count labels
// and an in-game screen.
void BuildLoadedScene(Scene& scene) {
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0, 13, -12.5f});
    eye.transform().SetRotation(LookRotation(Vec3(0, 0, -2.8f) - Vec3(0, 13, -12.5f)));
    eye.AddComponent<Camera>().isMain = true;

    const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1}};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 5; ++column) {
            const Vec3 cell{static_cast<float>(column) - 2, 0, -3.0f - static_cast<float>(row)};
            AddMesh(scene, MeshShape::RoundedBox, {0.9f, 0.1f, 0.9f}, cell - Vec3(0, 0.05f, 0), {0.95f, 0.95f, 0.9f, 1});
            const int index = row * 5 + column;
            if (index % 2 == 0) {
                GameObject& figure = scene.CreateObject("Figure");
                figure.transform().SetPosition(cell);
                figure.AddComponent<Animator>();
                AddMesh(scene, MeshShape::Capsule, {0.45f, 0.8f, 0.45f}, cell + Vec3(0, 0.4f, 0), colours[index % 3], &figure);
                AddMesh(scene, MeshShape::Sphere, {0.32f, 0.32f, 0.32f}, cell + Vec3(0, 0.95f, 0), {1, 0.85f, 0.7f, 1}, &figure);
            }
            if (index < 20) {
                GameObject& label = scene.CreateObject("Count");
                label.transform().SetPosition(cell + Vec3(0, 0.1f, 0));
                auto& text = label.AddComponent<TextMesh>();
                text.text = std::to_string(index + 1);
                text.characterSize = 0.3f;
                text.color = {0.2f, 0.2f, 0.3f, 1};
            }
        }

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& bar = scene.CreateObject("TopBar", &canvas);
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {0.5f, 1};
    barRect.sizeDelta = {-40, 180};
    barRect.anchoredPosition = {0, -20};
    bar.AddComponent<Image>().color = {1, 1, 1, 0.85f};
    GameObject& level = scene.CreateObject("Level", &bar);
    auto& levelRect = level.AddComponent<RectTransform>();
    levelRect.anchorMin = {0, 0};
    levelRect.anchorMax = {1, 1};
    levelRect.sizeDelta = {0, 0};
    level.AddComponent<Text>().text = "LEVEL 12";
    GameObject& coin = scene.CreateObject("Coin", &bar);
    auto& coinRect = coin.AddComponent<RectTransform>();
    coinRect.anchorMin = coinRect.anchorMax = {0, 0.5f};
    coinRect.anchoredPosition = {110, 0};
    coinRect.sizeDelta = {110, 110};
    coin.AddComponent<Image>().sprite.name = "coin";
}

// A bare clear of the window's buffer, waited for.
void ClearAndFinish() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

// The GL floor.
void BM_ClearAndFinish(benchmark::State& state, ScreenSize size) {
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow(false, size);
    for (auto _ : state) ClearAndFinish();
}
BENCHMARK_CAPTURE(BM_ClearAndFinish, 540x960, ScreenSize{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClearAndFinish, 1080x1920, kPhoneScreen)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One timed frame: drawn even if nothing changed, and finished.
void TimedFrame(Engine& engine, platform::Window& window) {
    window.Invalidate();
    window.RunFrame(engine);
    glFinish();
}

// The floors beside each figure, the means of runs in a window of their own just before it: an
// empty frame, and a bare clear, which no change to the game's drawing moves.
struct Floors {
    double emptyFrame = 0, clear = 0;
};

Floors MeasureFloors(ScreenSize size = {}) {
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow(false, size);
    auto milliseconds = [](auto&& run) {
        for (int i = 0; i < 10; ++i) run();
        constexpr int kRuns = 200;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kRuns; ++i) run();
        return Milliseconds(Clock::now() - start) / kRuns;
    };
    return {milliseconds([&] { TimedFrame(engine, window); }), milliseconds(ClearAndFinish)};
}

// Frames drawn before timing: the game's caches (meshes, glyphs) fill in the first, the driver
// compiles its shader variants over the first few dozen.
void WarmUp(Engine& engine, platform::Window& window) {
    for (int i = 0; i < 40; ++i) TimedFrame(engine, window);
}

// Processor time of the whole process, the driver's rasteriser threads too: on a busy machine it
// moves much less than the time on the clock.
double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Times the loop's frames itself, so that it can put them beside the floor.
class FrameFigures {
public:
    explicit FrameFigures(Floors floors) : floors_(floors) {}
    void Begin() {
        start_ = Clock::now();
        processorStart_ = ProcessorMilliseconds();
        allocations_ = bench::allocations.load();
        driverAllocations_ = bench::driverAllocations.load();
    }
    void Pause() { pauseStart_ = Clock::now(); }
    void Resume() { paused_ += Clock::now() - pauseStart_; }
    void Report(benchmark::State& state) const {
        // Read before the counters' names are made: those are the report's allocations, not the frames'.
        const long long allocations = bench::allocations.load() - allocations_;
        const long long driverAllocations = bench::driverAllocations.load() - driverAllocations_;
        const auto frames = static_cast<double>(state.iterations());
        const double frame = Milliseconds(Clock::now() - start_ - paused_) / frames;
        state.counters["frame_ms"] = frame;
        state.counters["cpu_ms"] = (ProcessorMilliseconds() - processorStart_) / frames;
        state.counters["floor_ms"] = floors_.emptyFrame;
        state.counters["x_floor"] = frame / floors_.emptyFrame;
        state.counters["clear_ms"] = floors_.clear;
        state.counters["x_clear"] = frame / floors_.clear;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["driver_allocs_per_frame"] = static_cast<double>(driverAllocations) / frames;
    }

private:
    Floors floors_;
    Clock::time_point start_, pauseStart_;
    double processorStart_ = 0;
    Clock::duration paused_{};
    long long allocations_ = 0, driverAllocations_ = 0;
};

void RunFrames(benchmark::State& state, Engine& engine, platform::Window& window, Floors floors) {
    WarmUp(engine, window);
    FrameFigures figures(floors);
    figures.Begin();
    for (auto _ : state) TimedFrame(engine, window);
    figures.Report(state);
}

// Backdrop, resolve, present and an engine step with nothing in the scene: the floor itself.
void BM_EmptyFrame(benchmark::State& state, ScreenSize size) {
    const Floors floors = MeasureFloors(size);
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow(false, size);
    RunFrames(state, engine, window, floors);
}
BENCHMARK_CAPTURE(BM_EmptyFrame, 540x960, ScreenSize{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EmptyFrame, 1080x1920, kPhoneScreen)->Unit(benchmark::kMillisecond);

void BM_LoadedFrame(benchmark::State& state) {
    const Floors floors = MeasureFloors();
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow();
    BuildLoadedScene(engine.scene());
    RunFrames(state, engine, window, floors);
}
BENCHMARK(BM_LoadedFrame)->Unit(benchmark::kMillisecond);

// The real scene on shipped level 40 with the bot at the controls, from the lifting of the loading
// cover on: 600 frames of the board are 10 s of play, about the whole level. Frames behind the
// loading cover (after a loss the level loads again) draw only the cover and are not counted. The
// allocations are the whole frame's, the game's own (taps, tweens, tasks) with the drawing's. The
// bot follows the level's stored plan, as the window's demo does. At a phone's own size every
// pixel is drawn: the scene is not drawn smaller and scaled up. With secondAttempt the level is
// first played for 600 frames untimed and then loaded again: the frames counted are those of a
// player's next attempt, after every mesh, glyph and list of the level has been made once.
void BM_GameFrameAutoplay(benchmark::State& state, ScreenSize size, bool secondAttempt) {
    const Floors floors = MeasureFloors(size);
    GameSceneSettings settings;
    const std::vector<LevelFileText> levels = ReadLevelFolder(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    for (const LevelFileText& level : levels) settings.levelPlans.push_back(ReadStoredPlan(level.path));
    settings.levelTexts = TextsOf(levels);
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("LevelGame", 40);
    Engine engine{EngineOptions{.seed = 1, .settings = std::move(store), .screenWidth = size.width, .screenHeight = size.height}};
    engine.RegisterScene(0, [&](Scene& scene) {
        BuildGameScene(scene, settings);
        Autopilot::AddTo(scene);
    });
    platform::Window window = OpenWindow(false, size);
    engine.LoadScene(0);
    do window.RunFrame(engine);
    while (ScreenSwitcher::Instance().isLoading);
    if (secondAttempt) {
        for (int frame = 0; frame < 600; ++frame) window.RunFrame(engine);
        ProgressStore::Instance().LevelGame(40);  // the same level, won or not
        ScreenSwitcher::Instance().ShowLoadingCover();
        do window.RunFrame(engine);
        while (ScreenSwitcher::Instance().isLoading);
    }
    // The triangles sent, the backdrop's and the UI's quads with the meshes'.
    GLuint triangleQuery = 0;
    glGenQueries(1, &triangleQuery);
    uint64_t triangles = 0;
    FrameFigures figures(floors);
    figures.Begin();
    for (auto _ : state) {
        if (ScreenSwitcher::Instance().isLoading) {
            state.PauseTiming();
            figures.Pause();
            while (ScreenSwitcher::Instance().isLoading) window.RunFrame(engine);
            glFinish();
            figures.Resume();
            state.ResumeTiming();
        }
        glBeginQuery(GL_PRIMITIVES_GENERATED, triangleQuery);
        TimedFrame(engine, window);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint64 drawn = 0;
        glGetQueryObjectui64v(triangleQuery, GL_QUERY_RESULT, &drawn);
        triangles += drawn;
    }
    figures.Report(state);
    state.counters["triangles_per_frame"] = static_cast<double>(triangles) / static_cast<double>(state.iterations());
    glDeleteQueries(1, &triangleQuery);
}
BENCHMARK_CAPTURE(BM_GameFrameAutoplay, 540x960, ScreenSize{}, false)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_GameFrameAutoplay, 1080x1920, kPhoneScreen, false)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_GameFrameAutoplay, 540x960_second_attempt, ScreenSize{}, true)->Unit(benchmark::kMillisecond)->Iterations(600);

// The game on level 1 waiting for a tap, drawn every frame: what a steady frame of the real scene
// allocates.
void BM_GameFrameWaiting(benchmark::State& state) {
    const Floors floors = MeasureFloors();
    GameSceneSettings settings;
    settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    Engine engine{EngineOptions{.seed = 1, .screenWidth = 540, .screenHeight = 960}};
    engine.RegisterScene(0, [&](Scene& scene) { BuildGameScene(scene, settings); });
    platform::Window window = OpenWindow();
    engine.LoadScene(0);
    for (int i = 0; i < 150; ++i) window.RunFrame(engine);  // past the loading cover and the pop-ins
    WarmUp(engine, window);
    FrameFigures figures(floors);
    figures.Begin();
    for (auto _ : state) TimedFrame(engine, window);
    figures.Report(state);
}
BENCHMARK(BM_GameFrameWaiting)->Unit(benchmark::kMillisecond);

// Starts a program with its errors discarded and its output into outputFd (-1: discarded), its
// environment this one's with the settings of addedEnvironment ("NAME=value") added.
pid_t Spawn(const std::vector<std::string>& arguments, int outputFd = -1, const std::vector<std::string>& addedEnvironment = {}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> environment;
    for (const std::string& setting : addedEnvironment) environment.push_back(const_cast<char*>(setting.c_str()));
    for (char** setting = environ; *setting; ++setting) environment.push_back(*setting);
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

struct ChildRun {
    bool succeeded = false;
    double milliseconds = 0;   // start to exit
    double peakMegabytes = 0;  // the most memory it held (resident)
    double firstFrameProcessorMs = 0;  // up to its first frame presented and finished, all threads
};

// The program run to its end through peak_memory, which reports its peak; with timeFirstFrame,
// first_frame_probe preloaded as well, which reports the processor time up to its first frame.
ChildRun RunChild(std::vector<std::string> arguments, bool timeFirstFrame = false) {
    arguments.insert(arguments.begin(), PEAK_MEMORY_BINARY);
    const std::filesystem::path probeFile =
        std::filesystem::temp_directory_path() / ("mealtide-first-frame-" + std::to_string(getpid()));
    std::filesystem::remove(probeFile);
    int output[2];
    if (pipe(output) != 0) return {};
    const Clock::time_point start = Clock::now();
    std::vector<std::string> probe;
    if (timeFirstFrame) probe = {"LD_PRELOAD=" FIRST_FRAME_PROBE_LIBRARY, "FIRST_FRAME_PROBE_FILE=" + probeFile.string()};
    const pid_t child = Spawn(arguments, output[1], probe);
    close(output[1]);
    int status = -1;
    if (child > 0) waitpid(child, &status, 0);
    const double milliseconds = Milliseconds(Clock::now() - start);
    char text[32] = {};
    const ssize_t length = read(output[0], text, sizeof text - 1);
    close(output[0]);
    double firstFrameSeconds = 0;
    const bool probed = !timeFirstFrame || static_cast<bool>(std::ifstream(probeFile) >> firstFrameSeconds);
    std::filesystem::remove(probeFile);
    const bool succeeded = child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && length > 0 && probed;
    return {succeeded, milliseconds, succeeded ? std::atof(text) / 1024.0 : 0, firstFrameSeconds * 1000};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs the game and the empty window in turns, as often as the benchmark iterates, so that the
// machine's other work touches both alike, and reports the medians of their peak memory and, with
// times, of their processor time up to the first frame and their run times, each beside the empty
// window's. beforeEachRun, when given, sets the game's data up before each of its runs.
void RunBesideEmptyWindow(benchmark::State& state, const std::vector<std::string>& game, bool times,
                          const std::function<void()>& beforeEachRun = {}) {
    std::vector<double> gameMs, floorMs, gameFirstFrameCpu, floorFirstFrameCpu, gamePeak, floorPeak;
    for (auto _ : state) {
        if (beforeEachRun) beforeEachRun();
        const ChildRun run = RunChild(game, times);
        const ChildRun empty = RunChild({EMPTY_WINDOW_BINARY}, times);
        if (!run.succeeded || !empty.succeeded) state.SkipWithError("a run failed");
        gameMs.push_back(run.milliseconds);
        floorMs.push_back(empty.milliseconds);
        gameFirstFrameCpu.push_back(run.firstFrameProcessorMs);
        floorFirstFrameCpu.push_back(empty.firstFrameProcessorMs);
        gamePeak.push_back(run.peakMegabytes);
        floorPeak.push_back(empty.peakMegabytes);
    }
    if (times) {
        state.counters["first_frame_cpu_ms"] = Median(gameFirstFrameCpu);
        state.counters["floor_first_frame_cpu_ms"] = Median(floorFirstFrameCpu);
        state.counters["first_frame_cpu_x_floor"] = Median(gameFirstFrameCpu) / Median(floorFirstFrameCpu);
        state.counters["start_ms"] = Median(gameMs);
        state.counters["floor_ms"] = Median(floorMs);
        state.counters["x_floor"] = Median(gameMs) / Median(floorMs);
    }
    state.counters["peak_MB"] = Median(gamePeak);
    state.counters["floor_peak_MB"] = Median(floorPeak);
    state.counters["peak_x_floor"] = Median(gamePeak) / Median(floorPeak);
}

// The start-up of `mealtide --frames 1` for a returning player (the level list, the SQLite store,
// the window, the loading screen's first frame) beside the floor, a process that opens a GL window
// and presents one cleared frame: first_frame_cpu_ms is the processor time, all threads, from the
// process's start to its first frame presented and finished by the driver, taken the same way in
// both; start_ms the wall time from start to exit, shutdown included. And the peak memory of each.
// A start-up takes a tenth of a second, so the figures are medians. An untimed first start makes
// the store.
void BM_StartUpBesideEmptyWindow(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mealtide-bench-start-up";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> start{MEALTIDE_BINARY, "--data-dir", folder.string(), "--seed", "1", "--frames", "1"};
    if (!RunChild(start).succeeded) state.SkipWithError("cannot run " MEALTIDE_BINARY);
    RunBesideEmptyWindow(state, start, true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpBesideEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The peak memory of ten seconds of the bot playing level 40 in the window (600 frames), beside the
// empty window's: a returning player's, whose programs were kept by an untimed first run; each run
// starts the level afresh (no attempt to resume).
void BM_LevelFortyPlayMemoryBesideEmptyWindow(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mealtide-bench-level-40";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const DataPaths paths = DataPaths::Resolve(folder.string());
    const auto startLevelForty = [&] {
        SqliteSettingsStore(paths.settingsFile).SetInt(ProgressStore::kLevelKey, 39);
        std::filesystem::remove(paths.attemptFile);
    };
    const std::vector<std::string> play{MEALTIDE_BINARY, "--data-dir", folder.string(), "--seed", "1", "--autoplay", "--frames", "600"};
    startLevelForty();
    if (!RunChild(play).succeeded) state.SkipWithError("cannot run " MEALTIDE_BINARY);
    RunBesideEmptyWindow(state, play, false, startLevelForty);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelFortyPlayMemoryBesideEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The peak memory of `mealtide sim --autoplay --play N`, which writes its report as the run goes,
// beside the same run of a few attempts: what a long run holds more is what the report kept.
void BM_SimLongRunMemoryBesideShortRun(benchmark::State& state) {
    const auto sim = [](int attempts) {
        return std::vector<std::string>{MEALTIDE_BINARY, "sim", "--autoplay", "--seed", "1", "--play",
                                        std::to_string(attempts), "--out", "/dev/null"};
    };
    for (auto _ : state) {
        const ChildRun shortRun = RunChild(sim(50));
        const ChildRun longRun = RunChild(sim(static_cast<int>(state.range(0))));
        if (!shortRun.succeeded || !longRun.succeeded) state.SkipWithError("a run failed");
        state.counters["peak_MB"] = longRun.peakMegabytes;
        state.counters["floor_peak_MB"] = shortRun.peakMegabytes;
        state.counters["peak_x_floor"] = longRun.peakMegabytes / shortRun.peakMegabytes;
    }
}
BENCHMARK(BM_SimLongRunMemoryBesideShortRun)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Processor seconds a process has used, all its threads (the driver's too), from /proc.
double ProcessorSeconds(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));  // the name may hold spaces
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// With a display, the game is measured in a desktop window, as a player has it: there only the
// changed part of a frame is presented. Offscreen every redraw copies the whole kept frame.
bool IdleInDesktopWindow() { return std::getenv("DISPLAY") != nullptr; }

// Processor time of the game as a share of one core over 10 s, once the loading cover has lifted.
double CorePercentOfTenSeconds(const std::filesystem::path& dataFolder) {
    std::vector<std::string> environment;
    if (IdleInDesktopWindow()) environment.push_back("SDL_VIDEODRIVER=x11");
    const pid_t game = Spawn({MEALTIDE_BINARY, "--data-dir", dataFolder.string(), "--seed", "1"}, -1, environment);
    if (game <= 0) return -1;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double before = ProcessorSeconds(game);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = ProcessorSeconds(game) - before;
    kill(game, SIGTERM);  // closes the window as the player would
    waitpid(game, nullptr, 0);
    return used / 10 * 100;
}

// The game on a fresh install's level 1 waiting for a tap, the first level's hint hand bobbing (only
// the hand is redrawn, at its own rate), beside its floor: the same board once the hint is done,
// drawn once while the window sleeps. The two run in turns, in a desktop window where there is a
// display (in_desktop_window).
void BM_IdleLevelOneCpu(benchmark::State& state) {
    const std::filesystem::path fresh = std::filesystem::temp_directory_path() / "mealtide-bench-idle";
    const std::filesystem::path still = std::filesystem::temp_directory_path() / "mealtide-bench-idle-still";
    for (const auto& folder : {fresh, still}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    SqliteSettingsStore(DataPaths::Resolve(still.string()).settingsFile).SetInt(FirstLevelHint::kDoneKey, 1);
    std::vector<double> hint, floor;
    for (auto _ : state) {
        hint.push_back(CorePercentOfTenSeconds(fresh));
        floor.push_back(CorePercentOfTenSeconds(still));
        if (hint.back() < 0 || floor.back() < 0) state.SkipWithError("cannot run " MEALTIDE_BINARY);
    }
    state.counters["core_percent"] = Median(hint);
    state.counters["floor_core_percent"] = Median(floor);
    state.counters["x_floor"] = Median(hint) / std::max(Median(floor), 0.01);
    state.counters["in_desktop_window"] = IdleInDesktopWindow();
    for (const auto& folder : {fresh, still}) std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IdleLevelOneCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// What `--screenshot` adds after its frame: reading back and encoding a 540 x 960 PNG.
void BM_WriteScreenshot(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow(true);
    BuildLoadedScene(engine.scene());
    for (int i = 0; i < 3; ++i) window.RunFrame(engine);
    const std::string file = (std::filesystem::temp_directory_path() / "mealtide-bench-shot.png").string();
    for (auto _ : state) window.WriteScreenshot(file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
