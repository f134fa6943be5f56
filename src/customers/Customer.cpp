#include "customers/Customer.h"

#include <cstring>
#include <string>
#include <utility>

#include "customers/WaitingSpot.h"
#include "customers/CustomerAnimator.h"
#include "customers/CustomerRules.h"
#include "customers/LevelInPlay.h"
#include "engine/Engine.h"
#include "presentation/ColorSymbol.h"
#include "presentation/SkinByMaterial.h"
#include "settings/AudioManager.h"
#include "shelf/FoodItem.h"
#include "shelf/Shelf.h"

namespace {
constexpr double kTurnSeconds = 0.1;
constexpr float kPathLookAhead = 0.01f;
constexpr engine::Vec3 kFaceBoard{0, 0, -1};
}  // namespace

void Customer::Activate(engine::Vec3 cellPosition, int color) {
    colorNumber = color;
    transform().SetPosition(cellPosition);
    customerRenderer->ChangeSkin(colorNumber);
    if (colorSymbol) colorSymbol->SetColor(colorNumber);
    customerAnimator->SetHold(false);
    customerAnimator->SetMove(false);
    heldCountText->gameObject().SetActive(false);
}

void Customer::Release(std::span<const engine::Vec3> way, WaitingSpot* spot) {
    StartCoroutine(WalkOutAndFetch(way, spot));
}

void Customer::Hide() { engine::scene().Destroy(gameObject()); }

bool Customer::IsStuck() const {
    const FoodItem* front = FrontFoodItem();
    if (customerAnimator->isMoving) return false;
    return front == nullptr;
}

void Customer::ShowOneMoreHeldItem() {
    for (size_t i = 0; i < heldItems.size(); ++i) {
        FoodItem& item = *heldItems[i];
        if (item.gameObject().activeSelf()) continue;
        customerAnimator->SetHold(true);
        item.ShowInHand(colorNumber);
        heldCountText->gameObject().SetActive(true);
        heldCountText->text = std::to_string(i + 1);
        return;
    }
}

void Customer::ClaimWaitingSpot(WaitingSpot* spot) {
    waitingSpot = spot;
    spot->PlaceCustomer(this);
}

bool Customer::HasAllFood() const {
    size_t held = 0;
    for (const auto& item : heldItems)
        if (item->gameObject().activeSelf()) ++held;
    return held == heldItems.size();
}

FoodItem* Customer::FrontFoodItem() const { return level->ServingShelf().FrontItemOfColor(colorNumber); }

std::span<const engine::Vec3> Customer::WayPoints(std::span<const engine::Vec3> points) const {
    if (!points.empty() && engine::VectorsEqual(points.front(), transform().position())) return points.subspan(1);
    return points;
}

engine::Task Customer::WalkOutAndFetch(std::span<const engine::Vec3> way, WaitingSpot* spot) {
    // Claimed within the tap, so a second tap in the same frame already finds the spot taken.
    ClaimWaitingSpot(spot);
    // Started at once: the walk's tween takes its own copy of the way before anything waits.
    co_await StartCoroutine(WalkOffBoard(way));
    co_await StartCoroutine(WalkToWaitingSpot());
    StartCoroutine(FetchFood());
}

engine::Task Customer::WalkOffBoard(std::span<const engine::Vec3> way) {
    const std::span<const engine::Vec3> points = WayPoints(way);
    const double duration = CustomerRules::WaySeconds(points.size());
    engine::tweens().Path(gameObject(), points, duration).SetEase(engine::Ease::Linear).SetLookAhead(kPathLookAhead);
    customerAnimator->SetMove(true);
    co_await engine::WaitSeconds(duration);
    customerAnimator->SetMove(false);
}

engine::Task Customer::WalkToWaitingSpot() {
    co_await StartCoroutine(WalkTo(waitingSpot->transform().position()));
}

double Customer::WalkSeconds(engine::Vec3 target) const {
    return CustomerRules::WalkSeconds(transform().position(), target);
}

void Customer::TurnTowards(engine::Vec3 target) {
    // Which way a customer faces is only ever seen.
    if (!engine::engine().drawn()) return;
    const engine::Vec3 position = transform().position();
    engine::Vec3 direction{target.x - position.x, 0, target.z - position.z};
    if (engine::VectorsEqual(direction, engine::Vec3{0, 0, 0})) direction = kFaceBoard;
    if (std::memcmp(&direction, &facedDirection_, sizeof direction) != 0) {
        facedDirection_ = direction;
        facedRotation_ = engine::LookRotation(direction);
    }
    if (turn_) turn_->Kill();
    turn_.emplace(engine::tweens().Rotate(gameObject(), facedRotation_, kTurnSeconds));
}

engine::Task Customer::WalkTo(engine::Vec3 target) {
    const double duration = WalkSeconds(target);
    TurnTowards(target);
    if (duration == 0) co_return;
    engine::tweens().Move(gameObject(), target, duration).SetEase(engine::Ease::Linear);
    customerAnimator->SetMove(true);
    co_await engine::WaitSeconds(duration);
    customerAnimator->SetMove(false);
}

engine::Task Customer::FetchFood() {
    while (!HasAllFood()) {
        const engine::Ref<FoodItem> item = FrontFoodItem();
        if (item && !item->isMoving && !item->isClaimed) {
            // Claimed before the walk, so no other customer of this colour goes for it.
            item->isClaimed = true;
            const engine::Vec3 at = item->transform().position();
            co_await StartCoroutine(WalkTo(CustomerRules::ReachPoint(at, transform().position().y)));
            item->isClaimed = false;
            item->Release();
            AudioManager::Play(SoundEffect::ItemTaken);
            ShowOneMoreHeldItem();
        } else if (const engine::Vec3 spot = waitingSpot->transform().position(); WalkSeconds(spot) == 0) {
            // Waiting on the spot: it asks the shelf again next frame, after the tasks started by
            // now, as a walk of no length would have it (turning it to the board as well), but
            // without starting the walk's tasks every frame.
            TurnTowards(spot);
            co_await engine::NextFrameInLine();
        } else {
            co_await StartCoroutine(WalkToWaitingSpot());
        }
    }
    co_await StartCoroutine(WalkOutside());
}

engine::Task Customer::WalkOutside() {
    waitingSpot->Refresh();
    AudioManager::Play(SoundEffect::CustomerLeaving);
    // Counted out now, before the walk away: the level may be won while it still walks.
    level->CountCustomerOut();
    co_await StartCoroutine(WalkTo(level->ExitPoint()));
    Hide();
}
