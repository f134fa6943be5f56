/*
 * Moves a food figure on, along and off the shelf while keeping two links in step: the item's
 * place and the place's item. Activate and PlaceOn set only the item's side; GlideTo rewrites
 * both, and Release clears both before the object is hidden for reuse.
 */
#include "shelf/FoodItem.h"

#include "engine/Engine.h"
#include "presentation/EffectManager.h"
#include "shelf/ShelfPlace.h"

namespace {
// The smoke shows between the item and the customer, who takes it from the -z side.
constexpr engine::Vec3 kSmokeOffset{0, 0, -0.5f};
constexpr engine::Vec3 kZero{0, 0, 0};
}  // namespace

void FoodItem::Activate(ShelfPlace& target, int color) {
    // Release leaves isClaimed as it was, so a reused copy would stay busy without this reset.
    isClaimed = false;
    isMoving = false;
    SetColor(color);
    PlaceOn(target);
    gameObject().SetActive(true);
}

void FoodItem::ShowInHand(int color) {
    SetColor(color);
    gameObject().SetActive(true);
}

void FoodItem::PlaceOn(ShelfPlace& target) {
    place = &target;
    gameObject().SetParent(&target.gameObject(), true);
    transform().SetLocalEulerAngles(kZero);
    transform().SetLocalPosition(kZero);
}

void FoodItem::GlideTo(ShelfPlace& target, float timeAnimate) {
    // Cleared before the new link is set, so that a glide to the place it already holds keeps the
    // link.
    if (ShelfPlace* old = place.get()) old->item.reset();
    place = &target;
    target.item = this;
    gameObject().SetParent(&target.gameObject(), true);
    isMoving = true;
    engine::tweens().LocalMove(gameObject(), kZero, timeAnimate).SetEase(engine::Ease::InOutSine);
    engine::tweens()
        .LocalRotate(gameObject(), kZero, timeAnimate)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self = engine::Ref<FoodItem>(this)] {
            if (self) self->isMoving = false;
        });
}

void FoodItem::Release() {
    if (ShelfPlace* cell = place.get()) cell->item.reset();
    place.reset();
    const engine::Vec3 smokeAt = transform().position() + kSmokeOffset;
    EffectManager::Instance().SpawnEffect(PoolManager::NameObject::Effect_SmokeBurst, smokeAt);
    Hide();
}

void FoodItem::Hide() {
    gameObject().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

void FoodItem::SetColor(int color) {
    colorNumber = color;
    // Everything is switched off first, as a reused copy still shows its last colour: for colour
    // 2, only child 2 of variant 1 ends up active.
    for (const auto& model : modelTypeArray) model->SetActive(false);
    engine::GameObject& shown = *modelTypeArray.at(1);
    shown.SetActive(true);
    for (size_t i = 0; i < shown.childCount(); ++i) shown.child(i).SetActive(false);
    shown.child(static_cast<size_t>(colorNumber)).SetActive(true);
}
