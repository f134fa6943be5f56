/*
 * Turns the scene of the running game into the level and state that the settled model and the
 * solver work on. Both entry points take positions from the scene through Geometry and differ in
 * where the rest comes from. AtStart fills queues and supply from the level record and lets the
 * model work out the start state. Settled reads customers, items and remaining queues from the
 * live objects, and gives up as soon as it meets a sign that the board would still change without
 * a tap.
 */
#include "solver/LiveGame.h"

#include "board/Chess.h"
#include "board/Slot.h"
#include "customers/CollectSlot.h"
#include "customers/CollectSlotCtr.h"
#include "customers/Human.h"
#include "customers/HumanAnimator.h"
#include "level/MealtideGame.h"
#include "shelf/Product.h"
#include "shelf/ProductColumm.h"
#include "shelf/ProductCtr.h"
#include "shelf/ProductSlot.h"

namespace {

// Cells, spots and columns where the scene has them; queues left to the caller.
LiveGame Geometry(MealtideGame& game) {
    // Both cell lists grow together, so an index the model or a plan uses for a cell also finds
    // its Slot in live.cells.
    LiveGame live;
    for (Slot* slot : game.chess->slotList) {
        ModelLevel::Cell cell;
        cell.position = slot->transform().position();
        cell.gate = slot->eSlotType == SlotType::Slot_Gate;
        live.level.cells.push_back(cell);
        live.cells.push_back(slot);
    }
    for (const auto& spot : game.collectSlotCtr->collectSlotList) live.level.spots.push_back(spot->transform().position());
    const ProductCtr& shelf = *game.productCtr;
    for (const auto& column : shelf.productColummList) {
        live.level.frontPlaces.push_back(column->productSlotList.front()->transform().position());
        // The model keeps one count for all columns, so they are taken to be equally long.
        live.level.placesPerColumn = static_cast<int>(column->productSlotList.size());
    }
    return live;
}

// The cheap signs that something still moves, looked at before anything is read: customers walking
// or about to be served, items gliding or claimed.
bool SomethingMoves(MealtideGame& game) {
    const ProductCtr& shelf = *game.productCtr;
    for (const auto& spot : game.collectSlotCtr->collectSlotList)
        if (const Human* human = spot->human.get())
            if (human->humanAnimator->isMoving || shelf.GetProduct(human->colorNumber)) return true;
    for (const auto& column : shelf.productColummList)
        for (const auto& place : column->productSlotList)
            if (const Product* item = place->product.get(); item && item->IsBusy()) return true;
    return false;
}

}  // namespace

LiveGame LiveGame::AtStart(MealtideGame& game, const ChessData& record) {
    LiveGame live = Geometry(game);
    // Bounded by both lists: a cell without an entry in the record keeps an empty queue.
    for (size_t i = 0; i < live.level.cells.size() && i < record.slotsList.size(); ++i) {
        for (int32_t colour : record.slotsList[i].colorHumanList) live.level.cells[i].queue.push_back(colour);
    }
    live.level.supply.assign(record.colorProductList.begin(), record.colorProductList.end());
    live.level.customers = record.humanCount;
    // Start puts the first customer of each normal cell on the board and counts it in supplied;
    // the queues themselves stay whole. The model works on its own copy of the level.
    live.state = SettledModel(live.level).Start();
    return live;
}

std::optional<LiveGame> LiveGame::Settled(MealtideGame& game, int nextTapFrame) {
    // With no board, spots or shelf there is nothing to read, and with no customers left there is
    // nothing to plan.
    if (!game.chess || !game.collectSlotCtr || !game.productCtr || game.chessData.humanCount <= 0) return std::nullopt;
    // Cells make their customers 0.1 s after the board (frame 6): no tap before frame 7 can release one.
    if (nextTapFrame < SettledModel::kFirstTapFrame || SomethingMoves(game)) return std::nullopt;
    LiveGame live = Geometry(game);
    ModelLevel& level = live.level;
    ModelState& state = live.state;
    const ProductCtr& shelf = *game.productCtr;

    state.occupant.assign(level.cells.size(), kNoColour);
    // Zero for every cell, since the queues read below hold only the customers still to come;
    // AtStart instead keeps full queues and counts what was given.
    state.supplied.assign(level.cells.size(), 0);
    for (size_t i = 0; i < live.cells.size(); ++i) {
        const Slot& slot = *live.cells[i];
        for (int32_t colour : slot.slotData->colorHumanList) level.cells[i].queue.push_back(colour);
        if (slot.human) state.occupant[i] = static_cast<int8_t>(slot.human->colorNumber);
    }
    // Has to come after the cells are filled and before the gates are looked at: it finds each
    // gate's forward cell, the one at the same x and one unit further in z, or -1.
    level.Finish();
    for (size_t g = 0; g < level.cells.size(); ++g) {
        const ModelLevel::Cell& gate = level.cells[g];
        if (!gate.gate || gate.queue.empty() || gate.forward < 0) continue;
        const size_t ahead = static_cast<size_t>(gate.forward);
        // Such a gate releases at its next check, so the occupants read now would soon be out of
        // date. A forward cell with a queue of its own does not count, because the gate waits for
        // that queue to run out.
        if (state.occupant[ahead] == kNoColour && level.cells[ahead].queue.empty()) return std::nullopt;
    }

    // Columns: front-packed and still, unless empty for good.
    for (const auto& column : shelf.productColummList) {
        // Places a shorter column lacks stay without a colour, as the model expects.
        std::array<int8_t, 3> items{kNoColour, kNoColour, kNoColour};
        for (size_t p = 0; p < column->productSlotList.size() && p < items.size(); ++p) {
            const Product* item = column->productSlotList[p]->product.get();
            if (!item) continue;
            if (item->IsBusy()) return std::nullopt;
            items[p] = static_cast<int8_t>(item->colorNumber);
        }
        const bool empty = items[0] == kNoColour && items[1] == kNoColour && items[2] == kNoColour;
        // An empty front with an item behind it is about to advance, and an empty column with
        // supply left is about to be refilled. Only a column with all places empty and no supply
        // to come may pass.
        if (items[0] == kNoColour && (!empty || !shelf.colorProductList.empty())) return std::nullopt;
        state.columns.push_back(items);
    }
    level.supply.assign(shelf.colorProductList.begin(), shelf.colorProductList.end());

    // Spots: every holder stands still with nothing of its colour at a front. Their order of asking
    // the shelf is not visible from outside; the spots' order stands in for it.
    uint32_t order = 0;
    for (const auto& spot : game.collectSlotCtr->collectSlotList) {
        // A free spot is pushed as well, so that spot indexes keep matching level.spots.
        SpotCustomer holder;
        if (const Human* human = spot->human.get()) {
            if (human->humanAnimator->isMoving || shelf.GetProduct(human->colorNumber)) return std::nullopt;
            // Only active items count as taken; the array may also hold inactive ones.
            int held = 0;
            for (const auto& item : human->productArray)
                if (item->gameObject().activeSelf()) ++held;
            // The order rises only for occupied spots, so waiting customers are ranked 0, 1, 2
            // without gaps.
            holder = {human->colorNumber, held, order++};
        }
        state.spots.push_back(holder);
    }
    level.customers = game.chessData.humanCount;
    state.customersLeft = game.chessData.humanCount;
    // The model counts walks, column polls and gate checks from this frame, so it must be the
    // frame the tap lands in, not the current one.
    state.frame = nextTapFrame;
    return live;
}
