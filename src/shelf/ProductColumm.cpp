/*
 * Keeps a column moving forward as a queue. SpawnProductAtStart fills the places and starts a loop
 * that polls the front place; once that is empty, the loop runs one advance, waits for it and
 * refills the back. Refresh ends the loop, so each level start needs SpawnProductAtStart again.
 */
#include "shelf/ProductColumm.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shelf/Product.h"
#include "shelf/ProductSlot.h"

namespace {
constexpr double kFirstCheckSeconds = 1;
constexpr double kCheckSeconds = 0.1;
constexpr float kGlideSeconds = 0.5f;
}  // namespace

void ProductColumm::OnCreate() {
    productSlotList.clear();
    for (ProductSlot* slot : gameObject().GetComponentsInChildren<ProductSlot>()) productSlotList.emplace_back(slot);
}

void ProductColumm::Refresh() {
    // A loop left running would take the cleared front place for a fetched item and draw new
    // colours.
    StopAllCoroutines();
    for (const auto& slot : productSlotList) slot->Refresh();
}

void ProductColumm::SpawnProductAtStart() {
    for (const auto& slot : productSlotList) slot->SpawnProduct();
    StartCoroutine(C_AutoSortAndSpawn());
}

engine::Task ProductColumm::C_AutoSortAndSpawn() {
    co_await engine::WaitSeconds(kFirstCheckSeconds);
    while (true) {
        if (productSlotList.empty()) {
            engine::Log::Info("WIN LEVEL");
            co_return;
        }
        if (!productSlotList.front()->product) {
            co_await StartCoroutine(C_SortColumm());
            productSlotList.back()->SpawnProduct();
        }
        co_await engine::WaitSeconds(kCheckSeconds);
    }
}

engine::Task ProductColumm::C_SortColumm() {
    // Front to back, so each target has already been vacated. With three places, item 1 goes to 0,
    // then item 2 to 1, leaving place 2 for the new item; in reverse, item 2 would overwrite the
    // place's reference to item 1. Writing i + 1 < size also keeps an empty list from wrapping
    // below zero.
    for (size_t i = 0; i + 1 < productSlotList.size(); ++i)
        if (Product* item = productSlotList[i + 1]->product.get())
            item->ChangeProductSlot(*productSlotList[i], kGlideSeconds);
    co_await engine::WaitSeconds(kGlideSeconds);
}
