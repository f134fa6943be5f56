#include "shelf/ShelfPlace.h"

#include "play/LevelController.h"
#include "presentation/PoolManager.h"
#include "shelf/FoodItem.h"
#include "shelf/Shelf.h"

void ShelfPlace::SpawnItem() {
    const int color = LevelController::Instance().shelf->TakeNextColor();
    if (color == -1) return;
    engine::GameObject* copy = PoolManager::Instance().GetObject(PoolManager::NameObject::FoodItem);
    if (!copy) return;
    item = copy->GetComponent<FoodItem>();
    item->Activate(*this, color);
}
