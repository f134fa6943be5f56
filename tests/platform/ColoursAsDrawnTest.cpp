// The customers as the real renderer draws them, lit and shaded: every pair of colours stays apart
// for every colour vision on the pixels themselves, and each colour's symbol is tall enough to read.
// The board is full, every colour standing in several rows, near the spots and far from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/Customer.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "play/FirstLevelHint.h"
#include "play/LevelController.h"
#include "presentation/ColorSymbol.h"
#include "presentation/SkinByMaterial.h"
#include "scene/GameScene.h"
#include "support/ColourVision.h"

using namespace engine;
using namespace colour_vision;

namespace {

constexpr int kColours = 9;
constexpr int kFramesToSettle = 100;      // past the loading cover, every customer on its cell
constexpr int kOutlinePixels = 2;         // left out along each outline, where colours blend
constexpr double kFloorDeltaE2000 = 10;   // below this two colours are easy to confuse at a glance
constexpr float kSymbolPixelsAt960 = 16;  // a symbol's least height in a window 960 pixels tall

// A 6 x 6 board of customers, colour by colour along the rows, so each colour stands in four rows.
std::string BoardOfEveryColour() {
    nlohmann::json cells = nlohmann::json::array();
    std::vector<int> customers;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            const int colour = (row * 6 + column) % kColours;
            customers.push_back(colour);
            cells.push_back({{"colorHumanList", {colour}},
                             {"slotPosition", {{"x", column - 2.5}, {"y", 0.0}, {"z", -3.0 - row}}},
                             {"isGate", false}});
        }
    std::vector<int> items;
    for (int colour : customers) items.insert(items.end(), 3, colour);
    return nlohmann::json{{"colorCount", kColours}, {"humanCount", customers.size()}, {"slotsList", cells},
                          {"obstaclesList", nlohmann::json::array()}, {"colorHumanList", customers},
                          {"colorProductList", items}}
        .dump();
}

// A store past the first level's hint, whose hand would stand over a customer.
std::unique_ptr<SettingsStore> ReturningPlayer() {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt(FirstLevelHint::kDoneKey, 1);
    return store;
}

// That board in a window of one size, drawn on demand without stepping the game.
class DrawnCustomers {
public:
    DrawnCustomers(int width, int height)
        : window_(platform::WindowOptions{.width = width, .height = height, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR}),
          engine_(EngineOptions{.seed = 1, .settings = ReturningPlayer(), .screenWidth = width, .screenHeight = height}),
          renderer_(MEALTIDE_ASSETS_DIR, {.readableFrames = true}) {
        settings_.levelTexts = {BoardOfEveryColour()};
        engine_.RegisterScene(0, [this](Scene& scene) { BuildGameScene(scene, settings_); });
        engine_.LoadScene(0);
        for (int i = 0; i < kFramesToSettle; ++i) engine_.Step();
        width_ = window_.drawableWidth();
        height_ = window_.drawableHeight();
    }

    int height() const { return height_; }

    std::vector<Customer*> Customers() {
        std::vector<Customer*> customers;
        for (Cell* cell : LevelController::Instance().board->cells)
            if (cell->customer) customers.push_back(cell->customer.get());
        return customers;
    }

    platform::Screenshot Draw() {
        renderer_.Render(engine_, width_, height_);
        return renderer_.Capture();
    }

    // The pixels that change by more than leastChange (summed over the channels) when these parts
    // are hidden: what is seen of them.
    std::vector<bool> PixelsOf(const std::vector<GameObject*>& parts, float leastChange) {
        const platform::Screenshot whole = Draw();
        for (GameObject* part : parts) part->SetActive(false);
        const platform::Screenshot without = Draw();
        for (GameObject* part : parts) part->SetActive(true);
        std::vector<bool> changed(static_cast<size_t>(width_ * height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Color a = whole.Pixel(x, y), b = without.Pixel(x, y);
                changed[Index(x, y)] = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > leastChange;
            }
        return changed;
    }

    // The pixels of the mask whose whole neighbourhood is in it too: clear of every outline.
    std::vector<Color> InnerPixels(const std::vector<bool>& mask, const platform::Screenshot& picture) const {
        std::vector<Color> pixels;
        for (int y = kOutlinePixels; y < height_ - kOutlinePixels; ++y)
            for (int x = kOutlinePixels; x < width_ - kOutlinePixels; ++x) {
                bool inside = true;
                for (int dy = -kOutlinePixels; dy <= kOutlinePixels && inside; ++dy)
                    for (int dx = -kOutlinePixels; dx <= kOutlinePixels && inside; ++dx) inside = mask[Index(x + dx, y + dy)];
                if (inside) pixels.push_back(picture.Pixel(x, y));
            }
        return pixels;
    }

    // The rows from the first to the last one the mask touches.
    int HeightOf(const std::vector<bool>& mask) const {
        int top = height_, bottom = -1;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (mask[Index(x, y)]) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom < top ? 0 : bottom - top + 1;
    }

    // Every waiting spot that is open shows a customer's symbol, as while a customer holds it.
    void ClaimEveryOpenSpot() {
        int colour = 0;
        for (const auto& spot : LevelController::Instance().waitingSpots->spots)
            if (!spot->IsLock()) spot->customerSymbol->SetColor(colour++);
    }

    // Each symbol drawn, with what it is shown on.
    std::vector<std::pair<GameObject*, std::string>> ShownSymbols() {
        std::vector<std::pair<GameObject*, std::string>> shown;
        for (ColorSymbol* symbol : engine_.scene().FindObjectsOfType<ColorSymbol>()) {
            GameObject* sprite = symbol->symbol.get();
            if (!sprite->activeInHierarchy() || !symbol->gameObject().activeInHierarchy()) continue;
            if (std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s.first == sprite; }) != shown.end()) continue;
            shown.emplace_back(sprite, symbol->gameObject().GetComponent<Customer>() ? "a customer"
                                       : symbol->gameObject().GetComponent<WaitingSpot>() ? "a waiting spot" : "a food item");
        }
        return shown;
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }

    platform::Window window_;
    GameSceneSettings settings_;
    Engine engine_;
    platform::Renderer renderer_;
    int width_ = 0;
    int height_ = 0;
};

GameObject* SymbolOf(Customer& customer) { return customer.colorSymbol->symbol.get(); }

// A colour as its customers' bodies show it: a lit pixel and a shaded one, a quarter from the
// lightest and a quarter from the darkest of the body pixels.
struct DrawnColour {
    Color lit, shaded;
};
DrawnColour Representative(std::vector<Color> pixels) {
    auto lightness = [](const Color& c) { return SeenAs(c, kNormal).L; };
    std::sort(pixels.begin(), pixels.end(), [&](const Color& a, const Color& b) { return lightness(a) < lightness(b); });
    return {pixels[pixels.size() * 3 / 4], pixels[pixels.size() / 4]};
}

}  // namespace

TEST(ColoursAsDrawn, EveryPairOfCustomerColoursStaysApartLitAndShadedUnderEveryColourVision) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
    DrawnCustomers drawn(540, 960);
    const std::vector<Customer*> customers = drawn.Customers();
    for (Customer* customer : customers) SymbolOf(*customer)->SetActive(false);
    const platform::Screenshot picture = drawn.Draw();

    std::vector<DrawnColour> colours;
    for (int colour = 0; colour < kColours; ++colour) {
        std::vector<GameObject*> bodies;
        for (Customer* customer : customers)
            if (customer->colorNumber == colour) bodies.push_back(&customer->customerRenderer->gameObject());
        const std::vector<Color> pixels = drawn.InnerPixels(drawn.PixelsOf(bodies, 0), picture);
        ASSERT_GE(pixels.size(), 100u) << kColourNames[colour] << " is hardly drawn";
        colours.push_back(Representative(pixels));
    }

    for (const Vision& vision : kVisions) {
        for (int i = 0; i < kColours; ++i)
            for (int j = i + 1; j < kColours; ++j)
                for (auto light : {&DrawnColour::lit, &DrawnColour::shaded}) {
                    const double distance = DeltaE2000(SeenAs(colours[i].*light, vision), SeenAs(colours[j].*light, vision));
                    EXPECT_GE(distance, kFloorDeltaE2000) << kColourNames[i] << " and " << kColourNames[j] << (light == &DrawnColour::lit ? " lit" : " shaded")
                                                          << " under " << vision.name;
                }
    }
}

TEST(ColoursAsDrawn, EverySymbolIsTallEnoughToReadAndGrowsWithTheWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const int height : {960, 1440}) {
        SCOPED_TRACE(std::to_string(height) + " pixels tall");
        DrawnCustomers drawn(height * 9 / 16, height);
        drawn.ClaimEveryOpenSpot();
        const float least = kSymbolPixelsAt960 * static_cast<float>(drawn.height()) / 960;
        for (const auto& [symbol, owner] : drawn.ShownSymbols())
            EXPECT_GE(static_cast<float>(drawn.HeightOf(drawn.PixelsOf({symbol}, 0.3f))), least) << "a symbol of " << owner;
    }
}
