#include "app/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "common/ReferenceManager.h"
#include "customers/Customer.h"
#include "engine/AssetPaths.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "platform/Window.h"
#include "scene/PlayTemplates.h"
#include "scene/SceneValues.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// How an icon shows the picture: the share of its side the picture takes (the rest repeats the
// picture's edge) and whether its corners are rounded off into transparency.
struct IconShape {
    float picture = 1;
    bool rounded = true;
};
constexpr IconShape kDesktopShape{};

// The browser's icons: the page's and the manifest's own, rounded like the desktop's; a maskable
// one for launchers that cut their own shape, whose picture stays inside the middle circle of 80 %;
// and the home-screen icon of phones that round it themselves, which must be opaque.
struct WebIcon {
    const char* file;
    int size;
    IconShape shape;
};
constexpr WebIcon kWebIcons[] = {
    {"favicon.png", 32, kDesktopShape},
    {"icon-192.png", 192, kDesktopShape},
    {"icon-512.png", 512, kDesktopShape},
    {"icon-maskable-512.png", 512, {.picture = 0.66f, .rounded = false}},
    {"apple-touch-icon.png", 180, {.picture = 0.9f, .rounded = false}},
};
// Drawn once this large and averaged down to every size, so that small icons stay smooth.
constexpr int kDrawnSize = 1024;
constexpr int kFrames = 20;                // the figures' idle pose settles
constexpr float kCornerRadius = 0.18f;     // of the icon's side
constexpr int kColours[] = {0, 3, 1};      // red, yellow, blue from left to right
constexpr engine::Vec3 kEye{0, 2.6f, -3.7f};
constexpr engine::Vec3 kLookAt{0, 0.45f, 0};

void BuildIconScene(engine::Scene& scene) {
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.transform().SetPosition(kEye);
    eye.transform().SetRotation(engine::LookRotation(kLookAt - kEye));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 38;
    camera.isMain = true;
    // Customers take their colour's material from the scene's references.
    auto& references = scene.CreateObject("References").AddComponent<ReferenceManager>();
    references.cameraMain = eye;
    for (const engine::Color& c : scene_values::kCustomerColors) references.customerMaterials.push_back(engine::Material{"Customer", c, ""});
    for (int i = 0; i < 3; ++i) {
        Cell& cell = scene.Instantiate<Cell>(play_templates::CellTemplate());
        cell.transform().SetPosition({static_cast<float>(i - 1), 0, 0});
        Customer& customer = scene.Instantiate<Customer>(play_templates::CustomerTemplate());
        customer.Activate(cell.transform().position(), kColours[i]);
        customer.transform().SetLocalEulerAngles({0, 180, 0});  // facing the viewer, hands in front
        if (i == 1) {
            for (size_t item = 0; item < customer.heldItems.size(); ++item) customer.ShowOneMoreHeldItem();
            customer.heldCountText->gameObject().SetActive(false);  // a count means nothing on an icon
        }
    }
}

// The picture's pixels averaged over each pixel of a size x size icon (RGBA, top row first), in
// the icon's shape.
std::vector<unsigned char> Shrink(const platform::Screenshot& shot, int size, IconShape shape) {
    std::vector<unsigned char> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const double scale = static_cast<double>(shot.width()) / (static_cast<double>(size) * shape.picture);
    const double margin = static_cast<double>(size) * (1 - shape.picture) / 2 * scale;  // in the picture's pixels
    const auto clamp = [&](double at) { return std::clamp(static_cast<int>(at - margin), 0, shot.width() - 1); };
    const float radius = shape.rounded ? kCornerRadius * static_cast<float>(size) : 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            engine::Color sum{0, 0, 0, 0};
            int count = 0;
            for (int sy = static_cast<int>(y * scale); sy < static_cast<int>((y + 1) * scale); ++sy) {
                for (int sx = static_cast<int>(x * scale); sx < static_cast<int>((x + 1) * scale); ++sx) {
                    const engine::Color c = shot.Pixel(clamp(sx), clamp(sy));
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
                    ++count;
                }
            }
            // Distance of the pixel's centre past the corner's circle, when it lies in a corner.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, static_cast<float>(size) - radius);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, static_cast<float>(size) - radius);
            const float outside = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - radius;
            const float alpha = shape.rounded ? std::clamp(0.5f - outside, 0.0f, 1.0f) : 1.0f;
            unsigned char* pixel = &rgba[static_cast<size_t>(y * size + x) * 4];
            const float channels[] = {sum.r / static_cast<float>(count), sum.g / static_cast<float>(count), sum.b / static_cast<float>(count), alpha};
            for (int k = 0; k < 4; ++k) pixel[k] = static_cast<unsigned char>(std::lround(channels[k] * 255));
        }
    }
    return rgba;
}

void WritePng(const std::filesystem::path& file, const platform::Screenshot& shot, int size, IconShape shape) {
    std::filesystem::create_directories(file.parent_path());
    const std::vector<unsigned char> rgba = Shrink(shot, size, shape);
    if (const std::string fault = platform::WriteRgbaPng(file.string(), size, size, rgba); !fault.empty())
        throw std::runtime_error("cannot write " + file.string() + ": " + fault);
}

}  // namespace

int WriteGameIcons(const std::filesystem::path& folder, const std::filesystem::path& webFolder, std::ostream& err) {
    // No screen is needed: the window draws offscreen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    try {
        engine::Engine engine(engine::EngineOptions{.seed = 1, .screenWidth = kDrawnSize, .screenHeight = kDrawnSize});
        engine.RegisterScene(0, BuildIconScene);
        platform::Window window(platform::WindowOptions{.title = "Mealtide icon",
                                                        .width = kDrawnSize,
                                                        .height = kDrawnSize,
                                                        .fixedStep = true,
                                                        .assetsFolder = engine::AssetPaths::ForRunningProgram().root.string(),
                                                        .samples = 4,
                                                        .readableFrames = true});
        engine.LoadScene(0);
        for (int frame = 0; frame < kFrames; ++frame) window.RunFrame(engine);
        const platform::Screenshot shot = window.Capture();
        for (const int size : kSizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            WritePng(folder / name / "apps" / "mealtide.png", shot, size, kDesktopShape);
        }
        if (!webFolder.empty())
            for (const WebIcon& icon : kWebIcons) WritePng(webFolder / icon.file, shot, icon.size, icon.shape);
    } catch (const std::exception& error) {
        err << "mealtide: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
