/*
 * Fills a place by drawing the next colour, fetching a pooled copy and linking the two.
 */
#include "shelf/ProductSlot.h"

#include "level/MealtideGame.h"
#include "presentation/PoolManager.h"
#include "shelf/Product.h"
#include "shelf/ProductCtr.h"

void ProductSlot::SpawnProduct() {
    const int color = MealtideGame::Instance().productCtr->GetColorNumberFromList();
    if (color == -1) return;
    engine::GameObject* copy = PoolManager::Instance().GetObject(PoolManager::NameObject::Product);
    if (!copy) return;
    // Active sets only the item's reference to the place, so the place's own reference is set
    // here.
    product = copy->GetComponent<Product>();
    product->Active(*this, color);
}
