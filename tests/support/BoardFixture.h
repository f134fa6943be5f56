#pragma once
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "common/ReferenceManager.h"
#include "customers/Customer.h"
#include "customers/CustomerAnimator.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "level/LevelData.h"
#include "pathfinding/TileGrid.h"
#include "presentation/SkinByMaterial.h"

// A fresh engine with the smallest templates a board needs: a cell (a Cell with a ground plate, a
// gate model holding the count label, and a sprite on its root that shows tile colours), a
// customer (with the body skin, animation driver and item label it sets up), an obstacle, and a board carrying Board and TileGrid over its three containers.
class BoardFixture {
public:
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    ReferenceManager& references;
    std::deque<LevelData> levels;  // the records the boards read and consume; stable addresses

    BoardFixture() : references(engine.scene().CreateObject("References").AddComponent<ReferenceManager>()) {
        references.cellTemplate = {"Slot", [](engine::GameObject& root) {
                                       Cell& cell = root.AddComponent<Cell>();
                                       root.AddComponent<engine::SpriteRenderer>();
                                       engine::Scene& scene = root.scene();
                                       cell.ground = scene.CreateObject("Ground", &root);
                                       engine::GameObject& gate = scene.CreateObject("Gate", &root);
                                       cell.gateObject = gate;
                                       cell.textGateNumber =
                                           scene.CreateObject("GateNumber", &gate).AddComponent<engine::TextMesh>();
                                   }};
        references.customerTemplate = {"Human", [](engine::GameObject& root) {
                                        Customer& customer = root.AddComponent<Customer>();
                                        root.AddComponent<engine::MeshRenderer>().sharedMaterials.resize(1);
                                        customer.customerRenderer = root.AddComponent<SkinByMaterial>();
                                        customer.customerAnimator = root.AddComponent<CustomerAnimator>();
                                        customer.heldCountText = root.scene()
                                                                      .CreateObject("ProductNumber", &root)
                                                                      .AddComponent<engine::TextMesh>();
                                    }};
        references.customerMaterials.resize(9);  // a material for every colour number a level may use
        references.obstacleTemplate = {"Obstacle", [](engine::GameObject&) {}};
        references.boardTemplate = {"Chess", [](engine::GameObject& root) {
                                        root.AddComponent<Board>();
                                        root.AddComponent<TileGrid>();
                                        for (const char* name : {"Slots", "Obstacles", "Humans"})
                                            root.scene().CreateObject(name, &root);
                                    }};
    }

    static CellData CellRecord(float x, float z, std::vector<int32_t> colors = {}, bool isGate = false) {
        return CellData{std::move(colors), {x, 0, z}, isGate};
    }
    static CellData Gate(float x, float z, std::vector<int32_t> colors) { return CellRecord(x, z, std::move(colors), true); }

    // Builds a board from a copy of the record, as the level controller does, with the cell
    // container moved to cellContainerPosition first.
    Board& MakeBoard(LevelData data, engine::Vec3 cellContainerPosition = {0, 0, 0}) {
        levels.push_back(std::move(data));
        Board& board = engine.scene().Instantiate<Board>(references.boardTemplate);
        board.cellContainer().transform().SetLocalPosition(cellContainerPosition);
        board.Build(levels.back());
        return board;
    }

    // Runs the 0.1 s after which the cells have their customers and the gates their tasks.
    void SettleBoard() { StepFrames(6); }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    static Cell& CellAt(const Board& board, float x, float z) {
        for (Cell* cell : board.cells) {
            const engine::Vec3 p = cell->transform().position();
            if (p.x == x && p.z == z) return *cell;
        }
        throw std::out_of_range("no cell at the asked position");
    }
};
