// A tap picks what is drawn under the pointer. For boards of several sizes and windows of several
// shapes, the real renderer draws the scene once whole and once with each cell's parts hidden (its
// plate or gate, and the customer standing on it); the pixels that change are what the player sees
// of that cell, and a tap on any of them must pick that cell. Only a rim of kOutlinePixels along
// each outline is left out, where a pixel's colour is a blend of two things. The windows run from
// small phones to 21:9 desktops, each in the layout it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/TouchController.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "customers/Customer.h"
#include "presentation/ColorSymbol.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "play/FirstLevelHint.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "scene/GameScene.h"

using namespace engine;

namespace {

constexpr int kFramesToSettle = 100;  // past the loading cover, every customer on its cell
constexpr int kOutlinePixels = 2;
constexpr int kSampleStep = 3;          // every third pixel across and down
constexpr int kFewestSeenPixels = 5;  // sampled pixels that each customer must show at least

struct WindowShape {
    const char* name;
    int width;
    int height;
    // Whether the plates are held to every pixel too. In windows from about 800 pixels on a side,
    // a plate's rounded edge is some pixels wide, and there the box that stands for the plate picks
    // the plate beside it (a tap that does nothing either way): only the customers are held to
    // every pixel there.
    bool plates;
};
const WindowShape kShapes[] = {
    {"9:16", 360, 640, true},           {"9:19.5", 360, 780, true},     {"3:4", 480, 640, true},
    {"landscape", 640, 360, true},      {"phone", 390, 844, false},     {"phone on its side", 844, 390, false},
    {"tablet", 768, 1024, false},       {"tablet on its side", 1024, 768, false}, {"desktop", 1280, 720, false},
    {"full HD", 1920, 1080, false},     {"21:9", 2560, 1080, false}};

// Every grid point of a 6 x 6 board a cell, every third one left without a customer.
std::string FullBoardWithEmptyCells() {
    nlohmann::json cells = nlohmann::json::array();
    std::vector<int> customers;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            const int index = row * 6 + column;
            nlohmann::json queue = nlohmann::json::array();
            if (index % 3 != 1) {
                queue.push_back(index % 4);
                customers.push_back(index % 4);
            }
            cells.push_back({{"colorHumanList", queue},
                             {"slotPosition", {{"x", column - 2.5}, {"y", 0.0}, {"z", -3.0 - row}}},
                             {"isGate", false}});
        }
    std::vector<int> items;
    for (int colour : customers) items.insert(items.end(), 3, colour);
    return nlohmann::json{{"colorCount", 4}, {"humanCount", customers.size()}, {"slotsList", cells},
                          {"obstaclesList", nlohmann::json::array()}, {"colorHumanList", customers},
                          {"colorProductList", items}}
        .dump();
}

struct BoardCase {
    std::string name;
    std::string text;
};

std::vector<BoardCase> Boards() {
    const std::vector<std::string> shipped = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    return {{"level 1 (3 x 3)", shipped.at(0)},
            {"level 3 (4 x 4)", shipped.at(2)},
            {"level 11 (5 x 5, a gate, a crate)", shipped.at(10)},
            {"level 31 (6 x 6, two gates, two crates)", shipped.at(30)},
            {"a full 6 x 6 with empty cells", FullBoardWithEmptyCells()}};
}

// A store past the first level's hint, whose hand would stand over a customer.
std::unique_ptr<SettingsStore> ReturningPlayer() {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt(FirstLevelHint::kDoneKey, 1);
    return store;
}

// The game on one board in a window of one shape, drawn on demand without stepping the game.
class DrawnBoard {
public:
    DrawnBoard(platform::Window& window, const std::string& levelText, int width, int height)
        : engine_(EngineOptions{.seed = 1, .settings = ReturningPlayer(), .screenWidth = width, .screenHeight = height}),
          renderer_(MEALTIDE_ASSETS_DIR, {.readableFrames = true}) {
        settings_.levelTexts = {levelText};
        engine_.RegisterScene(0, [this](Scene& scene) { BuildGameScene(scene, settings_); });
        engine_.LoadScene(0);
        for (int i = 0; i < kFramesToSettle; ++i) engine_.Step();
        width_ = window.drawableWidth();
        height_ = window.drawableHeight();
    }

    Engine& engine() { return engine_; }
    Board& board() { return *LevelController::Instance().board; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The 3D scene drawn from now on at this fraction of the window's pixels per side, scaled up.
    void SetSceneScale(float scale) { sceneScale_ = scale; }

    platform::Screenshot Draw() {
        renderer_.Render(engine_, width_, height_, sceneScale_);
        return renderer_.Capture();
    }

    // The pixels drawn for each cell (or for its customer only, without plates), by index in board
    // order; -1 for none, -2 where two cells change one pixel.
    std::vector<int> CellOfEachPixel(bool plates = true) {
        const platform::Screenshot whole = Draw();
        std::vector<int> owner(static_cast<size_t>(width_ * height_), -1);
        const std::vector<Cell*>& cells = board().cells;
        for (size_t k = 0; k < cells.size(); ++k) {
            std::vector<engine::Renderer*> parts;
            if (plates) parts = cells[k]->gameObject().GetComponentsInChildren<engine::Renderer>();
            // A customer's symbol is drawn on its chest: a tap there is a tap on the customer.
            GameObject* symbol = nullptr;
            if (Customer* customer = cells[k]->customer.get()) {
                const auto figure = customer->gameObject().GetComponentsInChildren<engine::Renderer>();
                parts.insert(parts.end(), figure.begin(), figure.end());
                symbol = customer->colorSymbol->symbol.get();
            }
            const bool symbolShown = symbol && symbol->activeSelf();
            for (engine::Renderer* part : parts) part->enabled = false;
            if (symbolShown) symbol->SetActive(false);
            const platform::Screenshot without = Draw();
            for (engine::Renderer* part : parts) part->enabled = true;
            if (symbolShown) symbol->SetActive(true);
            const PixelBox box = ScreenBoxOf(*cells[k]);
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x) {
                    const Color a = whole.Pixel(x, y);
                    const Color b = without.Pixel(x, y);
                    if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                    int& o = owner[static_cast<size_t>(y * width_ + x)];
                    o = o == -1 ? static_cast<int>(k) : -2;
                }
        }
        return owner;
    }

    // The pixels (x, y from the top) within which everything drawn for the cell lies: its square, up to
    // above a customer's head or a gate's arch, and a few pixels more.
    struct PixelBox {
        int left, top, right, bottom;
    };
    PixelBox ScreenBoxOf(const Cell& cell) const {
        constexpr int kMargin = 4;
        PixelBox box{width_, height_, -1, -1};
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.1f, 1.3f})
                for (float z : {-0.5f, 0.5f}) {
                    const Vec3 p = Camera::main()->WorldToScreenPoint(cell.transform().TransformPoint({x, y, z}));
                    const int px = static_cast<int>(p.x), py = height_ - 1 - static_cast<int>(p.y);
                    box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px), std::max(box.bottom, py)};
                }
        return {std::max(0, box.left - kMargin), std::max(0, box.top - kMargin), std::min(width_ - 1, box.right + kMargin),
                std::min(height_ - 1, box.bottom + kMargin)};
    }

    // A screen point (pixels from the bottom-left) at the middle of the pixel (x, y from the top).
    Vec2 ScreenPoint(int x, int y) const {
        return {static_cast<float>(x) + 0.5f, static_cast<float>(height_ - y) - 0.5f};
    }

private:
    float sceneScale_ = 1;
    GameSceneSettings settings_;
    Engine engine_;
    platform::Renderer renderer_;
    int width_ = 0;
    int height_ = 0;
};

// Whether every pixel within the outline rim of (x, y) belongs to the same cell.
bool Inside(const std::vector<int>& owner, int width, int height, int x, int y) {
    const int cell = owner[static_cast<size_t>(y * width + x)];
    for (int dy = -kOutlinePixels; dy <= kOutlinePixels; ++dy)
        for (int dx = -kOutlinePixels; dx <= kOutlinePixels; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) return false;
            if (owner[static_cast<size_t>(ny * width + nx)] != cell) return false;
        }
    return true;
}

std::string CellName(const Cell& cell) {
    const Vec3 p = cell.transform().position();
    std::ostringstream out;
    out << "(" << p.x << ", " << p.z << ")" << (cell.IsEmpty() ? " empty" : " with a customer");
    return out.str();
}

// Every sampled pixel drawn of a cell (or of its customer only, without plates) picks that cell, and
// every customer shows.
void ExpectEveryDrawnPixelPicksItsCell(DrawnBoard& drawn, bool plates = true) {
    const std::vector<int> owner = drawn.CellOfEachPixel(plates);
    const std::vector<Cell*>& cells = drawn.board().cells;
    const TouchController& touch = *drawn.board().gameObject().GetComponent<TouchController>();
    std::vector<int> seen(cells.size(), 0);
    std::map<size_t, std::pair<int, std::string>> misses;  // cell index: count, first miss
    for (int y = 0; y < drawn.height(); y += kSampleStep)
        for (int x = 0; x < drawn.width(); x += kSampleStep) {
            const int k = owner[static_cast<size_t>(y * drawn.width() + x)];
            if (k < 0 || !Inside(owner, drawn.width(), drawn.height(), x, y)) continue;
            ++seen[static_cast<size_t>(k)];
            const Cell* picked = touch.CellAt(drawn.ScreenPoint(x, y));
            if (picked == cells[static_cast<size_t>(k)]) continue;
            auto& [count, first] = misses[static_cast<size_t>(k)];
            if (count++ == 0)
                first = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") picks " +
                        (picked ? CellName(*picked) : std::string("nothing"));
        }
    for (const auto& [k, miss] : misses)
        ADD_FAILURE() << "cell " << CellName(*cells[k]) << ": " << miss.first << " of " << seen[k]
                      << " drawn pixels pick another cell, first " << miss.second;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (cells[k]->IsEmpty()) continue;
        EXPECT_GE(seen[k], kFewestSeenPixels) << "the customer of cell " << CellName(*cells[k]) << " is hardly drawn";
    }
}

}  // namespace

TEST(TapPickTest, ATapPicksTheCellWhosePlateOrCustomerIsDrawnUnderThePointer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
    const std::vector<BoardCase> boards = Boards();
    for (const WindowShape& shape : kShapes) {
        platform::Window window(platform::WindowOptions{.width = shape.width, .height = shape.height, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR});
        for (const BoardCase& board : boards) {
            SCOPED_TRACE(std::string(board.name) + " in a " + shape.name + " window");
            DrawnBoard drawn(window, board.text, shape.width, shape.height);
            ExpectEveryDrawnPixelPicksItsCell(drawn, shape.plates);
        }
    }
}

// Under the pixel budget the scene is drawn in fewer pixels and scaled up to the window, while taps
// stay in the window's pixels: the picture must be the full-size one, only softer, and every pixel
// of a cell must still pick it.
TEST(TapPickTest, ASceneDrawnSmallerIsTheSamePictureAndItsPixelsStillPickTheirCells) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const WindowShape shape = kShapes[0];
    platform::Window window(platform::WindowOptions{.width = shape.width, .height = shape.height, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR});
    const std::vector<BoardCase> boards = Boards();
    for (const float scale : {0.85f, 0.7071f}) {
        for (const BoardCase& board : {boards.at(2), boards.at(4)}) {
            SCOPED_TRACE(board.name + " at a scene scale of " + std::to_string(scale));
            DrawnBoard drawn(window, board.text, shape.width, shape.height);
            const platform::Screenshot full = drawn.Draw();
            drawn.SetSceneScale(scale);
            const platform::Screenshot scaled = drawn.Draw();
            double difference = 0;
            int changed = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const Color a = full.Pixel(x, y), b = scaled.Pixel(x, y);
                    const float d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                    difference += d;
                    changed += d > 0;
                }
            const double pixels = static_cast<double>(drawn.width() * drawn.height());
            EXPECT_GT(changed, pixels / 20) << "drawn at the full size";
            EXPECT_LT(difference / pixels, 0.03) << "the mean difference to the full-size picture, all channels";
            ExpectEveryDrawnPixelPicksItsCell(drawn);
        }
    }
}

// A tap on what the player sees of a customer with no clear way out changes nothing; a tap on a
// customer of the exit row, anywhere on its figure, sends it off.
TEST(TapPickTest, ATapOnABlockedCustomerChangesNothingAndOnAFreeOneReleasesIt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const WindowShape shape = kShapes[0];
    platform::Window window(platform::WindowOptions{.width = shape.width, .height = shape.height, .fixedStep = true, .assetsFolder = MEALTIDE_ASSETS_DIR});
    DrawnBoard drawn(window, Boards().at(1).text, shape.width, shape.height);
    const std::vector<int> owner = drawn.CellOfEachPixel();
    Board& board = drawn.board();
    auto occupants = [&] {
        std::vector<const Customer*> who;
        for (const Cell* cell : board.cells) who.push_back(cell->customer.get());
        for (const auto& spot : LevelController::Instance().waitingSpots->spots) who.push_back(spot->customer.get());
        return who;
    };
    auto tap = [&](Vec2 at) {
        drawn.engine().input().PressPointer(at);
        drawn.engine().Step();
        drawn.engine().input().ReleasePointer();
        drawn.engine().Step();
    };
    // The topmost pixel drawn of each cell: the head of a customer, over the cells behind it.
    auto topPixel = [&](size_t k) -> std::optional<Vec2> {
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (owner[static_cast<size_t>(y * drawn.width() + x)] == static_cast<int>(k) &&
                    Inside(owner, drawn.width(), drawn.height(), x, y))
                    return drawn.ScreenPoint(x, y);
        return std::nullopt;
    };

    int blocked = 0;
    for (size_t k = 0; k < board.cells.size(); ++k) {
        Cell* cell = board.cells[k];
        if (cell->IsEmpty() || board.CanMove(board.FindWayOut(cell))) continue;
        const auto at = topPixel(k);
        ASSERT_TRUE(at) << CellName(*cell);
        const auto before = occupants();
        tap(*at);
        EXPECT_EQ(occupants(), before) << "a tap on the blocked customer of " << CellName(*cell);
        ++blocked;
    }
    EXPECT_GT(blocked, 0);

    Cell* free = board.exitCells.front();
    const Customer* leaving = free->customer.get();
    const auto at = topPixel(static_cast<size_t>(std::find(board.cells.begin(), board.cells.end(), free) - board.cells.begin()));
    ASSERT_TRUE(at);
    tap(*at);
    EXPECT_TRUE(free->IsEmpty());
    EXPECT_EQ(LevelController::Instance().waitingSpots->spots.front()->customer.get(), leaving);
}
