// Frame times of the window at 540 x 960 drawn offscreen (Mesa's software rasteriser when there is
// no GPU), each beside its floor: the bare clear, an empty frame, a loaded frame. glFinish ends every
// timed frame, or the driver would defer the work and the figure would be fiction. Then the start-up
// of the game to its first presented frame, beside a process that only opens a GL window.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/Ui.h"
#include "level/LevelList.h"
#include "platform/Window.h"
#include "scene/GameScene.h"
#include "shell/UIManager.h"
#include "sim/Autopilot.h"

using namespace engine;

namespace {

// As the game opens it for play: drawn straight into the window, no frame kept.
platform::Window OpenWindow(bool readableFrames = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform::Window(platform::WindowOptions{.fixedStep = true, .readableFrames = readableFrames});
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

// The GL floor: clear the window's buffer and wait for it.
void BM_ClearAndFinish(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_ClearAndFinish)->Unit(benchmark::kMillisecond);

void RunFrames(benchmark::State& state, Engine& engine, platform::Window& window) {
    for (int i = 0; i < 3; ++i) window.RunFrame(engine);  // warm caches: shaders, meshes, glyphs
    for (auto _ : state) {
        window.RunFrame(engine);
        glFinish();
    }
}

// Backdrop, resolve, present and an engine step with nothing in the scene.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow();
    RunFrames(state, engine, window);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_LoadedFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.seed = 1}};
    platform::Window window = OpenWindow();
    BuildLoadedScene(engine.scene());
    RunFrames(state, engine, window);
}
BENCHMARK(BM_LoadedFrame)->Unit(benchmark::kMillisecond);

// The real scene on shipped level 40 with the bot at the controls, from the lifting of the loading
// cover on: 600 frames of the board are 10 s of play, about the whole level. Frames behind the
// loading cover (after a loss the level loads again) draw only the cover and are not counted.
void BM_GameFrameAutoplay(benchmark::State& state) {
    GameSceneSettings settings;
    settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("LevelGame", 40);
    Engine engine{EngineOptions{.seed = 1, .settings = std::move(store), .screenWidth = 540, .screenHeight = 960}};
    engine.RegisterScene(0, [&](Scene& scene) {
        BuildGameScene(scene, settings);
        Autopilot::AddTo(scene);
    });
    platform::Window window = OpenWindow();
    engine.LoadScene(0);
    do window.RunFrame(engine);
    while (UIManager::Instance().isLoading);
    for (auto _ : state) {
        if (UIManager::Instance().isLoading) {
            state.PauseTiming();
            while (UIManager::Instance().isLoading) window.RunFrame(engine);
            glFinish();
            state.ResumeTiming();
        }
        window.RunFrame(engine);
        glFinish();
    }
}
BENCHMARK(BM_GameFrameAutoplay)->Unit(benchmark::kMillisecond)->Iterations(600);

// Runs a program to its end with its output discarded; its exit status.
int RunChild(const std::vector<std::string>& arguments) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TimeChild(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state)
        if (RunChild(arguments) != 0) state.SkipWithError(("cannot run " + arguments[0]).c_str());
}

// A start-up takes a tenth of a second and the machine's other work moves it by as much as a
// third, so each figure is the median of several rounds.
void StartUpRounds(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Process start to exit of `mealtide --frames 1` for a returning player: the level list, the
// SQLite store, the window, the loading screen's first frame drawn and presented (the level files
// are checked meanwhile), and the shutdown. An untimed first start makes the store.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mealtide-bench-start-up";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> start{MEALTIDE_BINARY, "--data-dir", folder.string(), "--seed", "1", "--frames", "1"};
    if (RunChild(start) != 0) state.SkipWithError("cannot run " MEALTIDE_BINARY);
    TimeChild(state, start);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpToFirstFrame)->Apply(StartUpRounds);

// The floor: a process that opens a GL window, presents one cleared frame and exits.
void BM_StartUpEmptyWindow(benchmark::State& state) { TimeChild(state, {EMPTY_WINDOW_BINARY}); }
BENCHMARK(BM_StartUpEmptyWindow)->Apply(StartUpRounds);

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
