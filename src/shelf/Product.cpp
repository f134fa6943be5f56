/*
 * Takes a food item through its life: set on a place, moved to another, released and hidden. Item
 * and place refer to each other, and the item is also the place's child in the hierarchy.
 * ChangeProductSlot and Release update both references, while Active and SetProductSlot set only
 * the item's side and leave the other to the caller.
 */
#include "shelf/Product.h"

#include "engine/Engine.h"
#include "presentation/EffectManager.h"
#include "shelf/ProductSlot.h"

namespace {
// The smoke shows between the item and the customer, who takes it from the -z side.
constexpr engine::Vec3 kSmokeOffset{0, 0, -0.5f};
constexpr engine::Vec3 kZero{0, 0, 0};
}  // namespace

void Product::Active(ProductSlot& _productSlot, int _colorNumber) {
    // Release leaves isWaitRelease as it was, so a reused copy would still count as busy without
    // this reset.
    isWaitRelease = false;
    isAnimate = false;
    SetColor(_colorNumber);
    SetProductSlot(_productSlot);
    gameObject().SetActive(true);
}

void Product::ActiveOnHandHuman(int _colorNumber) {
    SetColor(_colorNumber);
    gameObject().SetActive(true);
}

void Product::SetProductSlot(ProductSlot& _productSlot) {
    productSlot = &_productSlot;
    gameObject().SetParent(&_productSlot.gameObject(), true);
    // The pose is zeroed after the parent changes, because local values are measured from the new
    // parent.
    transform().SetLocalEulerAngles(kZero);
    transform().SetLocalPosition(kZero);
}

void Product::ChangeProductSlot(ProductSlot& _productSlot, float _timeAnimate) {
    // The old place is emptied before the new one is linked. The other way round, a move onto the
    // same place would leave that place without its item.
    if (ProductSlot* old = productSlot.get()) old->product.reset();
    productSlot = &_productSlot;
    _productSlot.product = this;
    gameObject().SetParent(&_productSlot.gameObject(), true);
    isAnimate = true;
    // Local zero is the new place's own position, so the glide ends exactly where SetProductSlot
    // would have put the item.
    engine::tweens().LocalMove(gameObject(), kZero, _timeAnimate).SetEase(engine::Ease::InOutSine);
    engine::tweens()
        .LocalRotate(gameObject(), kZero, _timeAnimate)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self = engine::Ref<Product>(this)] {
            // The item may be gone when the tween ends, hence the checked reference. Both tweens
            // take the same time, so one completion handler serves for the pair.
            if (self) self->isAnimate = false;
        });
}

void Product::Release() {
    if (ProductSlot* slot = productSlot.get()) slot->product.reset();
    productSlot.reset();
    // An item at z 2 gets its smoke at z 1.5.
    const engine::Vec3 smokeAt = transform().position() + kSmokeOffset;
    EffectManager::Instance().SpawnEffect(PoolManager::NameObject::Effect_SmokeBurst, smokeAt);
    Hide();
}

void Product::Hide() {
    gameObject().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

void Product::SetColor(int _colorNumber) {
    colorNumber = _colorNumber;
    for (const auto& model : modelTypeArray) model->SetActive(false);
    // at() throws std::out_of_range if the template has fewer than two variants.
    engine::GameObject& shown = *modelTypeArray.at(1);
    shown.SetActive(true);
    for (size_t i = 0; i < shown.childCount(); ++i) shown.child(i).SetActive(false);
    // The colour number is the child index itself: 0 shows the first figure, and the number must
    // stay below childCount.
    shown.child(static_cast<size_t>(colorNumber)).SetActive(true);
}
