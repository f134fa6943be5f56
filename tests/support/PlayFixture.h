#pragma once
// A playable scene on the board templates of BoardFixture: tappable cells and a touch controller on
// the board, customers with an animator and three hand items, a main camera, the managers, the shelf
// and pool of ShelfFixture, five waiting spots at z = -1.6 (x = -2 .. 2, level locks opening at 1
// except the one at x = 2, which opens at 10) and the point outside. Levels start through the real
// level controller.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/TouchController.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "customers/Customer.h"
#include "customers/CustomerAnimator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "level/LevelFile.h"
#include "play/LevelController.h"
#include "presentation/PoolManager.h"
#include "progress/ProgressStore.h"
#include "progress/LevelLock.h"
#include "screens/ScreenSwitcher.h"
#include "shelf/FoodItem.h"
#include "shelf/Shelf.h"
#include "support/BoardFixture.h"
#include "support/ShelfFixture.h"

namespace glm {
// Readable positions in failure messages.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

// The screens controller, counting what it was asked and when.
class ScreensSpy : public ScreenSwitcher {
public:
    std::vector<uint64_t> failFrames;
    int completeRequests = 0;
    void ShowFailureScreen() override { failFrames.push_back(engine::time().frameCount()); }
    void ShowCompletionScreen() override { ++completeRequests; }

protected:
    void Start() override {}  // the tests start their levels themselves
};

// The shelf's scene parts, reached without making a shelf test.
struct ShelfParts : ShelfFixture {
    using ShelfFixture::FoodItemTemplate;
    using ShelfFixture::ShelfTemplate;
    using ShelfFixture::SmokeTemplate;
};

class PlayFixture : public ::testing::Test, public BoardFixture {
protected:
    static constexpr int kCellLayer = 8;
    static constexpr float kSpotZ = -1.6f;
    static constexpr float kSpotXs[] = {-2, -1, 0, 1, 2};
    static constexpr int kHandItems = 3;
    static constexpr int kFramesPerSecond = 60;

    PlayFixture() {
        AddToBuild(references.cellTemplate, [](engine::GameObject& root) {
            root.SetLayer(kCellLayer);
            root.AddComponent<engine::BoxCollider>().size = {0.9f, 0.2f, 0.9f};
        });
        AddToBuild(references.boardTemplate, [](engine::GameObject& root) {
            root.AddComponent<TouchController>().cellLayer = engine::LayerMask::Bit(kCellLayer);
        });
        AddToBuild(references.customerTemplate, [](engine::GameObject& root) {
            root.AddComponent<engine::Animator>();
            Customer& customer = *root.GetComponent<Customer>();
            for (int i = 0; i < kHandItems; ++i) {
                engine::GameObject& item = root.scene().CreateObject("HandItem", &root);
                ShelfParts::FoodItemTemplate().build(item);
                item.SetActive(false);
                customer.heldItems.emplace_back(item.GetComponent<FoodItem>());
            }
        });
        for (int c = 0; c < 9; ++c)
            references.spotIconColors.push_back({0.1f * static_cast<float>(c), 0.5f, 0.25f, 1});

        engine::GameObject& eye = engine.scene().CreateObject("Camera");
        eye.transform().SetPosition({0, 13, -12.5f});
        eye.transform().SetRotation(engine::LookRotation(engine::Vec3{0, 0, -2.8f} - eye.transform().position()));
        camera = &eye.AddComponent<engine::Camera>();
        camera->isMain = true;

        data = &engine.scene().CreateObject("DataManager").AddComponent<ProgressStore>();
        game = &engine.scene().CreateObject("MealtideGame").AddComponent<LevelController>();
        screens = &engine.scene().CreateObject("UIManager").AddComponent<ScreensSpy>();
        auto& pool = engine.scene().CreateObject("PoolManager").AddComponent<PoolManager>();
        AddPool(pool, ShelfParts::FoodItemTemplate(), PoolManager::NameObject::FoodItem);
        AddPool(pool, ShelfParts::SmokeTemplate(), PoolManager::NameObject::Effect_SmokeBurst);
        shelf = &engine.scene().Instantiate<Shelf>(ShelfParts::ShelfTemplate());
        spots = &engine.scene().Instantiate<WaitingSpots>(SpotsTemplate());
        engine::GameObject& outside = engine.scene().CreateObject("PointOutSide");
        outside.transform().SetPosition({6, 0, kSpotZ});
        game->pointOutside = outside;
        game->shelf = shelf;
        game->waitingSpots = spots;
        spots->onLoss.Subscribe<&ScreenSwitcher::ShowFailureScreen>(screens);
    }

    static void AddToBuild(engine::Template& recipe, std::function<void(engine::GameObject&)> more) {
        recipe.build = [base = recipe.build, more](engine::GameObject& root) {
            base(root);
            more(root);
        };
    }

    static void AddPool(PoolManager& pool, engine::Template recipe, PoolManager::NameObject name) {
        PoolManager::ObjectPool entry;
        entry.objectTemplate = std::move(recipe);
        entry.nameObject = name;
        pool.ObjectPools.push_back(std::move(entry));
    }

    static engine::Template SpotsTemplate() {
        return {"CollectSlotCtr", [](engine::GameObject& root) {
                    root.AddComponent<WaitingSpots>();
                    int id = 1;
                    for (float x : kSpotXs) {
                        engine::GameObject& spotObject = root.scene().CreateObject("CollectSlot", &root);
                        spotObject.transform().SetPosition({x, 0, kSpotZ});
                        auto& spot = spotObject.AddComponent<WaitingSpot>();
                        spot.customerIcon = &spotObject.AddComponent<engine::SpriteRenderer>();
                        auto& lock = root.scene().CreateObject("Lock", &spotObject).AddComponent<LevelLock>();
                        lock.MyID = id++;
                        lock.TargetLevel = x == 2 ? 10 : 1;
                        spot.lockByLevel = lock;
                    }
                }};
    }

    // One level start of the level controller with this record as the only level text; the spots and
    // the shelf follow one frame later, so this returns with both ready and the cells still empty.
    void StartLevel(LevelData record, int storedLevel = 0) {
        if (engine.time().frameCount() == 0) engine.Step();  // the pool makes its copies on the first frame
        data->LevelGame(storedLevel);
        game->levelTexts = {WriteLevelText(record)};
        game->GenerateLevel();
        engine.Step();
        levelStartFrame = engine.time().frameCount();
    }
public:
    // A level of cells and a shelf supply; customerCount counts the cells' customers. Without a supply
    // the shelf holds three items per customer, in the cells' order.
    static LevelData Level(std::vector<CellData> cells, std::vector<int32_t> supply = {}) {
        LevelData record;
        for (const CellData& cell : cells) {
            record.customerCount += static_cast<int32_t>(cell.customerColors.size());
            for (int32_t color : cell.customerColors) record.supply.insert(record.supply.end(), 3, color);
        }
        if (!supply.empty()) record.supply = std::move(supply);
        record.cells = std::move(cells);
        return record;
    }
protected:
    // A level start, returning in the frame in which the cells got their customers (0.1 s after the
    // board, which came a frame before the spots).
    void PlayLevel(LevelData record, int storedLevel = 0) {
        StartLevel(std::move(record), storedLevel);
        StepFrames(FramesOf(0.1) - 1);
    }

    Board& board() const { return *game->board; }
    Cell& CellAt(float x, float z) const { return BoardFixture::CellAt(board(), x, z); }
    WaitingSpot& Spot(size_t index) const { return *spotObjects().at(index)->GetComponent<WaitingSpot>(); }
    std::vector<engine::GameObject*> spotObjects() const {
        std::vector<engine::GameObject*> objects;
        for (size_t i = 0; i < spots->gameObject().childCount(); ++i) objects.push_back(&spots->gameObject().child(i));
        return objects;
    }

    // One frame with the pointer going down over a world point.
    void TapAt(const engine::Vec3& world) {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        engine.input().PressPointer({screen.x, screen.y});
        engine.Step();
        engine.input().ReleasePointer();
    }
    // Taps the customer on a cell; returns it (empty if the cell had none).
    engine::Ref<Customer> Tap(float x, float z) {
        engine::Ref<Customer> customer = CellAt(x, z).customer;
        TapAt(CellAt(x, z).transform().position());
        return customer;
    }

    // Steps until done holds (checked after every frame); returns the frames taken, or -1 after maxFrames.
    int FramesUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
        for (int frames = 1; frames <= maxFrames; ++frames) {
            engine.Step();
            if (done()) return frames;
        }
        return -1;
    }
    // The fixed-step frames a wait or tween of this many seconds takes.
    static int FramesOf(double seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6)); }
    static bool At(const Customer& customer, const engine::Vec3& point) {
        return engine::VectorsEqual(customer.transform().position(), point);
    }

    engine::Camera* camera = nullptr;
    ProgressStore* data = nullptr;
    LevelController* game = nullptr;
    ScreensSpy* screens = nullptr;
    Shelf* shelf = nullptr;
    WaitingSpots* spots = nullptr;
    uint64_t levelStartFrame = 0;  // the frame in which the spots were rebuilt
};
