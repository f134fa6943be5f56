// Frame times of the window at 540 x 960 drawn offscreen (Mesa's software rasteriser when there is
// no GPU), each beside its floor: the bare clear, an empty frame, a loaded frame. glFinish ends every
// timed frame, or the driver would defer the work and the figure would be fiction.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "platform/Window.h"

using namespace engine;

namespace {

platform::Window OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform::Window(platform::WindowOptions{.fixedStep = true});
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

}  // namespace

BENCHMARK_MAIN();
