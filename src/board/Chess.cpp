/*
 * Builds a level's board and decides which customers may leave it. GenerateChess spawns cells and
 * obstacles, then marks the cells with the largest z as exits. A tap enters at TouchSlot, which
 * needs a free collect spot and an unoccupied way to an exit before the slot releases its
 * customer. GetReleasableSlot asks the same question of the cells without releasing anyone; both
 * searches write their ways to listSlotData.
 */
#include "board/Chess.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "board/Slot.h"
#include "common/ReferenceManager.h"
#include "customers/CollectSlotCtr.h"
#include "engine/Engine.h"
#include "level/MealtideGame.h"
#include "pathfinding/TileGrid.h"

// The order matters: the exit row is measured from the spawned cells, and the exit list is picked
// by that row. The lists are only appended to, so a second call would add to the first board. The
// data is kept by pointer and must outlive its use here.
void Chess::GenerateChess(ChessData& _chessData) {
    chessData = &_chessData;
    tileGrid = gameObject().GetComponent<TileGrid>();
    SpawnSlot();
    SpawnObstacle();
    SetEscapePosition();
    SetSlotEscape();
}

void Chess::SpawnSlot() {
    ReferenceManager& references = ReferenceManager::Instance();
    for (SlotData& data : chessData->slotsList) {
        Slot& slot = engine::scene().Instantiate<Slot>(references.slotTemplate, &slotContainer());
        slot.Active(data, *this);
        slotList.push_back(&slot);
    }
}

void Chess::SpawnObstacle() {
    ReferenceManager& references = ReferenceManager::Instance();
    for (const ObstacleData& data : chessData->obstaclesList) {
        engine::GameObject& obstacle = engine::scene().Instantiate(references.obstacleTemplate, &obstacleContainer());
        obstacle.transform().SetPosition(data.obstaclePosition);
        obstaclesList.push_back(&obstacle);
    }
}

void Chess::SetEscapePosition() {
    // A floor below the expected cells: rows at z 0, 1 and 2 give 2. With no cells it stays at
    // -100 and the exit list is empty.
    escapeZ = -100.0f;
    for (const Slot* slot : slotList) {
        const float z = slot->transform().position().z;
        if (z > escapeZ) escapeZ = z;
    }
}

void Chess::SetSlotEscape() {
    // Exact comparison of floats works because escapeZ was copied from one of these same
    // positions.
    for (Slot* slot : slotList)
        if (slot->transform().position().z == escapeZ) slotEscapeList.push_back(slot);
}

Slot* Chess::GetSlotForward(const Slot& _slot) const {
    const engine::Vec3 from = _slot.transform().position();
    for (Slot* slot : slotList) {
        const engine::Vec3 p = slot->transform().position();
        const float dz = p.z - from.z;
        // Forward means the same x and exactly one unit more in z, as from (2, 3) to (2, 4). The
        // comparison is exact, so cells must stand on whole steps; the front row gets null.
        if (p.x == from.x && dz == 1.0f) return slot;
    }
    return nullptr;
}

std::vector<Slot*> Chess::GetSlotList_RemoveGate() const {
    std::vector<Slot*> cells;
    for (Slot* slot : slotList)
        if (slot->eSlotType == SlotType::Slot_Normal) cells.push_back(slot);
    return cells;
}

void Chess::TouchSlot(Slot* _slot) {
    if (_slot->IsEmpty()) return;
    // Asked before any search and not reserved: the customer claims it within this tap.
    CollectSlot* collectSlot = MealtideGame::Instance().collectSlotCtr->GetEmptyCollectSlotAvailable();
    if (!collectSlot) return;
    const std::vector<Slot*> way = GetTilePathFinding(_slot);
    if (CanMove(way)) _slot->ReleaseHuman(way, collectSlot);
}

Slot* Chess::GetReleasableSlot() {
    if (!MealtideGame::Instance().collectSlotCtr->GetEmptyCollectSlotAvailable()) return nullptr;
    // The search below overwrites listSlotData, so the ways of the latest tap are saved and put
    // back before returning.
    const std::vector<ListSlotData> latestTap = listSlotData;
    Slot* releasable = nullptr;
    for (Slot* slot : slotList) {
        if (!slot->IsEmpty() && CanMove(GetTilePathFinding(slot))) {
            releasable = slot;
            break;
        }
    }
    listSlotData = latestTap;
    return releasable;
}

std::vector<Slot*> Chess::GetTilePathFinding(Slot* _slot) {
    listSlotData.clear();
    const engine::Vec3 from = _slot->transform().position();
    std::vector<std::pair<float, Slot*>> exits;
    for (Slot* exit : slotEscapeList) exits.emplace_back(glm::distance(from, exit->transform().position()), exit);
    // Nearest exit first by straight distance; this order later settles ties between equally long
    // ways.
    std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // One mirror of the board serves every exit cell: nothing moves during the decision.
    tileGrid->MirrorCells(GetSlotList_RemoveGate());
    for (const auto& [distance, exit] : exits) {
        ListSlotData candidate{tileGrid->GetTilePathFinding(_slot, exit)};
        // The grid answers an exit it cannot reach with that exit alone; such a way does not start
        // at the tapped cell and must never win, or a walled-in customer would walk through walls.
        if (candidate._ListSlot.empty() || candidate._ListSlot.front() != _slot) continue;
        listSlotData.push_back(std::move(candidate));
    }
    // Fewest cells first. The sort is stable, so ways of 7, 5 and 5 cells, listed by nearness,
    // become 5, 5, 7 with the nearer exit leading the tie.
    std::stable_sort(listSlotData.begin(), listSlotData.end(), [](const ListSlotData& a, const ListSlotData& b) {
        return a._ListSlot.size() < b._ListSlot.size();
    });
    // A longer way still wins when customers stand on the shorter ones. If all are blocked the
    // result is empty, which CanMove refuses.
    for (const ListSlotData& candidate : listSlotData)
        if (CanMove(candidate._ListSlot)) return candidate._ListSlot;
    return {};
}

bool Chess::CanMove(const std::vector<Slot*>& _slotArray) const {
    if (_slotArray.empty()) return false;
    // Starts at 1 because cell 0 is the tapped one, still holding its own customer. A customer
    // already on an exit cell has a way of one cell and passes.
    for (size_t i = 1; i < _slotArray.size(); ++i)
        if (!_slotArray[i]->IsEmpty()) return false;
    return true;
}
