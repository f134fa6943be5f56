#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class ProductSlot;

// A food item of one colour: a pooled copy on the shelf, or a figure in a customer's hands.
class Product : public engine::Behaviour {
public:
    bool isWaitRelease = false;  // claimed: a customer is walking to it
    bool isAnimate = false;      // moving to another place
    int colorNumber = 0;
    engine::Ref<ProductSlot> productSlot;  // empty for hand items and once released
    // Part of the template: model variants, each with one child figure per colour number. Only the
    // variant at index 1 is ever shown.
    std::vector<engine::Ref<engine::GameObject>> modelTypeArray;

    // Puts a pooled copy on a place (the place already refers to it), coloured and active.
    void Active(ProductSlot& _productSlot, int _colorNumber);
    void ActiveOnHandHuman(int _colorNumber);
    // Stands the item on the place at once, turned like the place.
    void SetProductSlot(ProductSlot& _productSlot);
    // Belongs to the new place at once and glides there over the time.
    void ChangeProductSlot(ProductSlot& _productSlot, float _timeAnimate);
    // Taken by a customer: leaves its place with a smoke burst and goes back to the pool.
    void Release();
    // Top level and inactive: free for the pool to hand out again.
    void Hide();
    bool IsBusy() const { return isAnimate || isWaitRelease; }

private:
    void SetColor(int _colorNumber);
};
