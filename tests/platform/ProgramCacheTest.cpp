// Programs kept between runs: a returning window draws from their binaries the picture it drew when
// it built them, and a damaged file is built again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "platform/ProgramCache.h"
#include "platform/ShaderProgram.h"
#include "platform/Window.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kVertex = "#version 330 core\nlayout(location = 0) in vec2 corner;\nvoid main() { gl_Position = vec4(corner, 0, 1); }\n";
constexpr const char* kFragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1, 0, 0, 1); }\n";

class ProgramCacheTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder_ = fs::temp_directory_path() / ("mealtide-programs-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<platform::Window> OpenWindow() const {
        return std::make_unique<platform::Window>(platform::WindowOptions{
            .width = 180, .height = 320, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR, .readableFrames = true,
            .programCache = folder_});
    }

    // A lit box with a label over it, the frame drawn by a fresh window: meshes, shapes and texts.
    std::vector<Color> DrawFrame() const {
        const std::unique_ptr<platform::Window> window = OpenWindow();
        Engine engine{EngineOptions{.seed = 3}};
        GameObject& eye = engine.scene().CreateObject("Camera");
        eye.transform().SetPosition({0, 0, -5});
        eye.AddComponent<Camera>().isMain = true;
        GameObject& box = engine.scene().CreateObject("Box");
        box.AddComponent<MeshFilter>().sharedMesh = {"box", MeshShape::Box, {1.5f, 1.5f, 1.5f}};
        box.AddComponent<MeshRenderer>().sharedMaterials = {{"red", {1, 0, 0, 1}, ""}};
        box.transform().SetEulerAngles({20, 30, 0});
        GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& label = engine.scene().CreateObject("Label", &canvas);
        label.AddComponent<RectTransform>().sizeDelta = {160, 60};
        label.AddComponent<Text>().text = "LEVEL 12";
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(window->RunFrame(engine));
        const platform::Screenshot shot = window->Capture();
        std::vector<Color> pixels;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) pixels.push_back(shot.Pixel(x, y));
        return pixels;
    }

    fs::path folder_;
};

bool SamePixels(const std::vector<Color>& a, const std::vector<Color>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

}  // namespace

TEST_F(ProgramCacheTest, AReturningWindowDrawsFromKeptProgramsWhatItDrewBuildingThem) {
    const std::vector<Color> built = DrawFrame();
    if (!fs::exists(folder_)) GTEST_SKIP() << "this GL driver hands out no program binaries";
    const auto kept = std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
    EXPECT_GE(kept, 3);  // at least the meshes', the shapes' and the texts' programs

    const auto lastWritten = [this] {
        std::vector<fs::file_time_type> times;
        for (const auto& file : fs::directory_iterator(folder_)) times.push_back(fs::last_write_time(file));
        std::sort(times.begin(), times.end());
        return times;
    };
    const std::vector<fs::file_time_type> before = lastWritten();
    EXPECT_TRUE(SamePixels(DrawFrame(), built));
    EXPECT_EQ(lastWritten(), before);  // every program came from its file: none was built and kept again
}

// The loading cover, one colour with texts over it, is the game's first frame: drawn without a
// program, it keeps the driver's shader compiler and code generator asleep until the level is drawn.
TEST_F(ProgramCacheTest, TheLoadingCoverIsDrawnWithoutBuildingAProgram) {
    {
        const std::unique_ptr<platform::Window> window = OpenWindow();
        if (!platform::ProgramCache::Current()) GTEST_SKIP() << "this GL driver hands out no program binaries";
        Engine engine{EngineOptions{.seed = 3}};
        GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& cover = engine.scene().CreateObject("Cover", &canvas);
        cover.AddComponent<RectTransform>().sizeDelta = {4000, 4000};
        cover.AddComponent<Image>().color = {0.98f, 0.82f, 0.42f, 1};
        GameObject& label = engine.scene().CreateObject("Label", &cover);
        label.AddComponent<RectTransform>().sizeDelta = {600, 200};
        label.AddComponent<Text>().text = "Loading...";
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(window->RunFrame(engine));
        EXPECT_TRUE(!fs::exists(folder_) || fs::is_empty(folder_));
    }
    DrawFrame();
    EXPECT_FALSE(fs::is_empty(folder_));  // the same window keeps the programs it does build
}

TEST_F(ProgramCacheTest, AKeptProgramTheDriverRefusesIsBuiltAgainAndReplaced) {
    const std::unique_ptr<platform::Window> window = OpenWindow();
    if (!platform::ProgramCache::Current()) GTEST_SKIP() << "this GL driver hands out no program binaries";
    platform::ShaderProgram("red", kVertex, kFragment).Use();
    ASSERT_NE(platform::ProgramCache::Current()->Load(kVertex, kFragment), 0u);
    const fs::path file = fs::directory_iterator(folder_)->path();

    for (const char* damage : {"", "abc", "\x01\x00\x00\x00not a program"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        EXPECT_EQ(platform::ProgramCache::Current()->Load(kVertex, kFragment), 0u);
        platform::ShaderProgram("red", kVertex, kFragment).Use();  // built from source, no throw
        EXPECT_GT(fs::file_size(file), 100u);
        EXPECT_NE(platform::ProgramCache::Current()->Load(kVertex, kFragment), 0u);
    }
}
