#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class ShelfPlace;

// A food item of one colour: a pooled copy on the shelf, or a figure in a customer's hands.
class FoodItem : public engine::Behaviour {
public:
    bool isClaimed = false;  // claimed: a customer is walking to it
    bool isMoving = false;      // moving to another place
    int colorNumber = 0;
    engine::Ref<ShelfPlace> place;  // empty for hand items and once released
    // Part of the template: model variants, each with one child figure per colour number. Only the
    // variant at index 1 is ever shown.
    std::vector<engine::Ref<engine::GameObject>> modelTypeArray;

    // Puts a pooled copy on a place (the place already refers to it), coloured and active.
    void Activate(ShelfPlace& target, int color);
    void ShowInHand(int color);
    // Stands the item on the place at once, turned like the place.
    void PlaceOn(ShelfPlace& target);
    // Belongs to the new place at once and glides there over the time.
    void GlideTo(ShelfPlace& target, float timeAnimate);
    // Taken by a customer: leaves its place with a smoke burst and goes back to the pool.
    void Release();
    // Top level and inactive: free for the pool to hand out again.
    void Hide();
    bool IsBusy() const { return isMoving || isClaimed; }

private:
    void SetColor(int color);
};
