/*
 * Translates the running game's scene objects into the level and state that SettledModel works on.
 * ReadGeometry supplies positions, gates and column sizes for both ways in: AtStart adds queues
 * and supply from a level record, while ReadSettled takes what is left from the live cells, shelf
 * and spots. ReadSettled gives up as soon as it meets something unsettled, so after a false return
 * its LiveGame may be half filled. It refills the same lists on every call, and Settled wraps it
 * for a single read into a fresh object.
 */
#include "solver/LiveGame.h"

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "customers/Customer.h"
#include "customers/CustomerAnimator.h"
#include "play/LevelController.h"
#include "shelf/FoodItem.h"
#include "shelf/ShelfColumn.h"
#include "shelf/Shelf.h"
#include "shelf/ShelfPlace.h"
#include "solver/SpotArrivals.h"

namespace {

// Cells, spots and columns where the scene has them, into live's lists as they are; queues left
// empty for the caller.
void ReadGeometry(LevelController& game, LiveGame& live) {
    const std::vector<Cell*>& boardCells = game.board->cells;
    live.level.cells.resize(boardCells.size());  // each cell keeps its queue's room
    // Index i means the same cell here and in level.cells; ReadSettled relies on that when it
    // pairs the two lists.
    live.cells.assign(boardCells.begin(), boardCells.end());
    for (size_t i = 0; i < boardCells.size(); ++i) {
        ModelLevel::Cell& cell = live.level.cells[i];
        cell.position = boardCells[i]->transform().position();
        cell.gate = boardCells[i]->cellType == CellType::Gate;
        cell.queue.clear();
        // A negative forward means no cell ahead; ReadSettled skips gates that still have it after
        // level.Finish().
        cell.forward = -1;
    }
    live.level.spots.clear();
    for (const auto& spot : game.waitingSpots->spots) live.level.spots.push_back(spot->transform().position());
    live.level.frontPlaces.clear();
    // Back to the default first, so that a reused live does not keep an old count when the shelf
    // has no columns.
    live.level.placesPerColumn = ModelLevel{}.placesPerColumn;
    const Shelf& shelf = *game.shelf;
    for (const auto& column : shelf.columns) {
        live.level.frontPlaces.push_back(column->places.front()->transform().position());
        // One number serves the whole level: the last column's size wins, so the columns are taken
        // to be equally deep.
        live.level.placesPerColumn = static_cast<int>(column->places.size());
    }
}

// The cheap signs that something still moves, looked at before anything is read: customers walking
// or about to be served, items gliding or claimed.
bool SomethingMoves(LevelController& game) {
    const Shelf& shelf = *game.shelf;
    for (const auto& spot : game.waitingSpots->spots)
        if (const Customer* customer = spot->customer.get())
            if (customer->customerAnimator->isMoving || shelf.FrontItemOfColor(customer->colorNumber)) return true;
    for (const auto& column : shelf.columns)
        for (const auto& place : column->places)
            if (const FoodItem* item = place->item.get(); item && item->IsBusy()) return true;
    return false;
}

}  // namespace

LiveGame LiveGame::AtStart(LevelController& game, const LevelData& record) {
    LiveGame live;
    // Has to run before the queues are filled, because it sizes the cell list and empties each
    // queue.
    ReadGeometry(game, live);
    for (size_t i = 0; i < live.level.cells.size() && i < record.cells.size(); ++i) {
        for (int32_t colour : record.cells[i].customerColors) live.level.cells[i].queue.push_back(colour);
    }
    live.level.supply.assign(record.supply.begin(), record.supply.end());
    live.level.customers = record.customerCount;
    // Comes last, since the start state is derived from the queues, supply and customer count set
    // above.
    live.state = SettledModel(live.level).Start();
    return live;
}

std::optional<LiveGame> LiveGame::Settled(LevelController& game, int nextTapFrame, const SpotArrivals* arrivals) {
    LiveGame live;
    if (!ReadSettled(game, nextTapFrame, live, arrivals)) return std::nullopt;
    return live;
}

bool LiveGame::ReadSettled(LevelController& game, int nextTapFrame, LiveGame& live, const SpotArrivals* arrivals) {
    if (!game.board || !game.waitingSpots || !game.shelf || game.levelData.customerCount <= 0) return false;
    // Cells make their customers 0.1 s after the board (frame 6): no tap before frame 7 can release one.
    if (nextTapFrame < SettledModel::kFirstTapFrame || SomethingMoves(game)) return false;
    ReadGeometry(game, live);
    ModelLevel& level = live.level;
    ModelState& state = live.state;
    const Shelf& shelf = *game.shelf;

    state.occupant.assign(level.cells.size(), kNoColour);
    // Nothing counts as handed out yet: the queues read below hold only what is left. supplyNext
    // starts at 0 for the same reason, as the supply is also just the remainder.
    state.supplied.assign(level.cells.size(), 0);
    state.spots.clear();
    state.columns.clear();
    state.supplyNext = 0;
    for (size_t i = 0; i < live.cells.size(); ++i) {
        const Cell& boardCell = *live.cells[i];
        for (int32_t colour : boardCell.cellData->customerColors) level.cells[i].queue.push_back(colour);
        if (boardCell.customer) state.occupant[i] = static_cast<int8_t>(boardCell.customer->colorNumber);
    }
    // Needs the complete queues, and has to run before the gate check below reads forward.
    level.Finish();
    for (size_t g = 0; g < level.cells.size(); ++g) {
        const ModelLevel::Cell& gate = level.cells[g];
        if (!gate.gate || gate.queue.empty() || gate.forward < 0) continue;
        const size_t ahead = static_cast<size_t>(gate.forward);
        // A gate with colours left and a bare cell ahead is about to release. If gate 4 faces cell
        // 7, and cell 7 has neither an occupant nor a queue, the board is not settled yet.
        if (state.occupant[ahead] == kNoColour && level.cells[ahead].queue.empty()) return false;
    }

    // Columns: front-packed and still, unless empty for good.
    for (const auto& column : shelf.columns) {
        std::array<int8_t, 3> items{kNoColour, kNoColour, kNoColour};
        for (size_t p = 0; p < column->places.size() && p < items.size(); ++p) {
            const FoodItem* item = column->places[p]->item.get();
            // A missing item leaves kNoColour in its place instead of ending the scan, so that
            // items behind a gap are still seen by the check below.
            if (!item) continue;
            if (item->IsBusy()) return false;
            items[p] = static_cast<int8_t>(item->colorNumber);
        }
        const bool empty = items[0] == kNoColour && items[1] == kNoColour && items[2] == kNoColour;
        // An empty front is accepted only when the whole column is empty and the supply has run
        // out. With an item behind it the column still has to advance, and with supply left it
        // still has to be filled.
        if (items[0] == kNoColour && (!empty || !shelf.supply.empty())) return false;
        state.columns.push_back(items);
    }
    level.supply.assign(shelf.supply.begin(), shelf.supply.end());

    // Spots: every holder stands still with nothing of its colour at a front. Their order of asking
    // the shelf is not visible on the board; without the arrivals the spots' order stands in for it.
    std::vector<uint32_t> asking;
    if (arrivals) asking = arrivals->AskingOrder(game);
    uint32_t order = 0;
    for (const auto& spot : game.waitingSpots->spots) {
        SpotCustomer holder;
        if (const Customer* customer = spot->customer.get()) {
            if (customer->customerAnimator->isMoving || shelf.FrontItemOfColor(customer->colorNumber)) return false;
            int held = 0;
            for (const auto& item : customer->heldItems)
                if (item->gameObject().activeSelf()) ++held;
            // asking is indexed by spot, and state.spots.size() is this spot's index because one
            // entry is pushed per spot. The fallback order counts holders only: with spots taken,
            // free, taken, the holders get 0 and 1.
            holder = {customer->colorNumber, held, arrivals ? asking[state.spots.size()] : order};
            ++order;
        }
        // Free spots are pushed too, as default entries, to keep the list in step with
        // level.spots.
        state.spots.push_back(holder);
    }
    level.customers = game.levelData.customerCount;
    // Equal to level.customers, because the level read here begins at the present moment.
    state.customersLeft = game.levelData.customerCount;
    // The state carries the frame in which the next tap would land, not the current one.
    state.frame = nextTapFrame;
    return true;
}
