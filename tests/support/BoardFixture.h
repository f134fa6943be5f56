#pragma once
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "board/Chess.h"
#include "board/Slot.h"
#include "common/ReferenceManager.h"
#include "customers/Human.h"
#include "customers/HumanAnimator.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "level/ChessData.h"
#include "pathfinding/TileGrid.h"
#include "presentation/SkinByMaterial.h"

// A fresh engine with the smallest templates a board needs: a cell (a Slot with a ground plate, a
// gate model holding the count label, and a sprite on its root that shows tile colours), a
// customer (with the body skin, animation driver and item label it sets up), an obstacle, and a board carrying Chess and TileGrid over its three containers.
class BoardFixture {
public:
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    ReferenceManager& references;
    std::deque<ChessData> levels;  // the records the boards read and consume; stable addresses

    BoardFixture() : references(engine.scene().CreateObject("References").AddComponent<ReferenceManager>()) {
        references.slotTemplate = {"Slot", [](engine::GameObject& root) {
                                       Slot& slot = root.AddComponent<Slot>();
                                       root.AddComponent<engine::SpriteRenderer>();
                                       engine::Scene& scene = root.scene();
                                       slot.slotGround = scene.CreateObject("Ground", &root);
                                       engine::GameObject& gate = scene.CreateObject("Gate", &root);
                                       slot.gateObject = gate;
                                       slot.textGateNumber =
                                           scene.CreateObject("GateNumber", &gate).AddComponent<engine::TextMesh>();
                                   }};
        references.humanTemplate = {"Human", [](engine::GameObject& root) {
                                        Human& human = root.AddComponent<Human>();
                                        root.AddComponent<engine::MeshRenderer>().sharedMaterials.resize(1);
                                        human.humanRenderer = root.AddComponent<SkinByMaterial>();
                                        human.humanAnimator = root.AddComponent<HumanAnimator>();
                                        human.productNumberText = root.scene()
                                                                      .CreateObject("ProductNumber", &root)
                                                                      .AddComponent<engine::TextMesh>();
                                    }};
        references.m_human.resize(9);  // a material for every colour number a level may use
        references.obstacleTemplate = {"Obstacle", [](engine::GameObject&) {}};
        references.chessTemplate = {"Chess", [](engine::GameObject& root) {
                                        root.AddComponent<Chess>();
                                        root.AddComponent<TileGrid>();
                                        for (const char* name : {"Slots", "Obstacles", "Humans"})
                                            root.scene().CreateObject(name, &root);
                                    }};
    }

    static SlotData Cell(float x, float z, std::vector<int32_t> colors = {}, bool isGate = false) {
        return SlotData{std::move(colors), {x, 0, z}, isGate};
    }
    static SlotData Gate(float x, float z, std::vector<int32_t> colors) { return Cell(x, z, std::move(colors), true); }

    // Builds a board from a copy of the record, as the level controller does, with the cell
    // container moved to cellContainerPosition first.
    Chess& MakeBoard(ChessData data, engine::Vec3 cellContainerPosition = {0, 0, 0}) {
        levels.push_back(std::move(data));
        Chess& chess = engine.scene().Instantiate<Chess>(references.chessTemplate);
        chess.slotContainer().transform().SetLocalPosition(cellContainerPosition);
        chess.GenerateChess(levels.back());
        return chess;
    }

    // Runs the 0.1 s after which the cells have their customers and the gates their tasks.
    void SettleBoard() { StepFrames(6); }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    static Slot& CellAt(const Chess& chess, float x, float z) {
        for (Slot* slot : chess.slotList) {
            const engine::Vec3 p = slot->transform().position();
            if (p.x == x && p.z == z) return *slot;
        }
        throw std::out_of_range("no cell at the asked position");
    }
};
