#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Task.h"
#include "engine/Tweens.h"

class WaitingSpot;
class ColorSymbol;
class CustomerAnimator;
class FoodItem;
class SkinByMaterial;
class LevelInPlay;

// A customer of one colour. It stands on a board cell until tapped away; then it claims a waiting
// spot, walks its way off the board to the spot, fetches items of its colour from the shelf's front
// places one at a time until its hands are full, frees the spot and walks out.
class Customer : public engine::Behaviour {
public:
    int colorNumber = 0;
    // Parts of the template.
    engine::Ref<engine::TextMesh> heldCountText;  // items held; hidden until the first
    engine::Ref<CustomerAnimator> customerAnimator;
    engine::Ref<SkinByMaterial> customerRenderer;
    engine::Ref<ColorSymbol> colorSymbol;  // the colour-blind symbol on the body
    std::vector<engine::Ref<FoodItem>> heldItems;  // hand items, all hidden at first; its length fills a customer
    LevelInPlay* level = nullptr;  // set by the cell that makes it; none for a customer that never walks
    // Status.
    engine::Ref<WaitingSpot> waitingSpot;  // claimed at the release

    // Stands the new customer on its cell's position, coloured, idle and empty-handed.
    void Activate(engine::Vec3 cellPosition, int color);
    // way: the positions of the cells of the way off the board in walking order, its own cell first.
    // It is read within the call, where the walk off the board starts.
    void Release(std::span<const engine::Vec3> way, WaitingSpot* spot);
    void Hide();
    // Standing still with no item of its colour at the front of any column (claimed or moving ones count).
    bool IsStuck() const;
    // Shows the next hidden hand item and counts it on the label.
    void ShowOneMoreHeldItem();

private:
    void ClaimWaitingSpot(WaitingSpot* spot);
    bool HasAllFood() const;
    std::span<const engine::Vec3> WayPoints(std::span<const engine::Vec3> way) const;
    FoodItem* FrontFoodItem() const;
    double WalkSeconds(engine::Vec3 target) const;
    // Starts the turn to face the target, or the board when standing on it. It stops the turn
    // before: that one would set the rotation in every frame it runs, but each time before this
    // one, which ends no earlier, so nothing it sets stays.
    void TurnTowards(engine::Vec3 target);

    std::optional<engine::Tween> turn_;  // the last turn started
    // The direction last turned to and the rotation facing it: a customer waiting on its spot
    // turns to the same direction every frame.
    engine::Vec3 facedDirection_{0, 0, 0};
    engine::Quat facedRotation_{1, 0, 0, 0};

    // Both read way before their first wait.
    engine::Task WalkOutAndFetch(std::span<const engine::Vec3> way, WaitingSpot* spot);
    engine::Task WalkOffBoard(std::span<const engine::Vec3> way);
    engine::Task WalkToWaitingSpot();
    engine::Task WalkTo(engine::Vec3 target);
    engine::Task FetchFood();
    engine::Task WalkOutside();
};
