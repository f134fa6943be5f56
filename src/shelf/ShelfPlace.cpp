/*
 * Fills a place from the pool, linking place and item both ways; without a copy the place stays
 * unchanged.
 */
#include "shelf/ShelfPlace.h"

#include "presentation/PoolManager.h"
#include "shelf/FoodItem.h"

void ShelfPlace::SpawnItem(int color) {
    if (color == -1) return;
    engine::GameObject* copy = PoolManager::Instance().GetObject(PoolManager::NameObject::FoodItem);
    if (!copy) return;
    item = copy->GetComponent<FoodItem>();
    item->Activate(*this, color);
}
