/*
 * Keeps a column supplied: after the initial fill, KeepFilled polls the front place and, on a gap,
 * moves the items up and refills the back. Refresh has to stop that task before a new fill, or two
 * would advance the same places.
 */
#include "shelf/ShelfColumn.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shelf/FoodItem.h"
#include "shelf/Shelf.h"
#include "shelf/ShelfPlace.h"
#include "shelf/ShelfRules.h"

void ShelfColumn::OnCreate() {
    places.clear();
    for (ShelfPlace* cell : gameObject().GetComponentsInChildren<ShelfPlace>()) places.emplace_back(cell);
}

void ShelfColumn::Refresh() {
    StopAllCoroutines();
    for (const auto& cell : places) cell->Refresh();
}

void ShelfColumn::FillAtStart(Shelf& from) {
    shelf = from;
    for (const auto& cell : places) cell->SpawnItem(shelf->TakeNextColor());
    StartCoroutine(KeepFilled());
}

engine::Task ShelfColumn::KeepFilled() {
    co_await engine::WaitSeconds(ShelfRules::kFirstCheckSeconds);
    while (true) {
        if (places.empty()) {
            engine::Log::Info("WIN LEVEL");
            co_return;
        }
        if (!places.front()->item) {
            co_await StartCoroutine(MoveItemsForward());
            // With the supply used up the colour is -1 and the back place stays empty.
            places.back()->SpawnItem(shelf->TakeNextColor());
        }
        co_await engine::WaitSeconds(ShelfRules::kCheckSeconds);
    }
}

engine::Task ShelfColumn::MoveItemsForward() {
    // Front to back, so each target is already vacated: with a gap at 0, item 1 goes to 0, then
    // item 2 to 1.
    for (size_t i = 0; i + 1 < places.size(); ++i)
        if (FoodItem* item = places[i + 1]->item.get())
            item->GlideTo(*places[i], ShelfRules::kGlideSeconds);
    co_await engine::WaitSeconds(ShelfRules::kGlideSeconds);
}
