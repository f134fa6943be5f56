/*
 * Takes a customer from its cell to the way out. ReleaseFunction starts a chain of coroutines:
 * claim a waiting spot, follow the way across the board, walk to the spot, fetch items until every
 * place is filled, then leave. On each walk a tween moves the object while the coroutine waits for
 * the same number of seconds. An item's isWaitRelease mark keeps customers of one colour from
 * fetching the same item, and IsStuck answers the loss check.
 */
#include "customers/Human.h"

#include <glm/geometric.hpp>
#include <cstring>
#include <string>

#include "board/Slot.h"
#include "customers/CollectSlot.h"
#include "customers/HumanAnimator.h"
#include "engine/Engine.h"
#include "level/MealtideGame.h"
#include "presentation/ColorSymbol.h"
#include "presentation/SkinByMaterial.h"
#include "shell/AudioManager.h"
#include "shelf/Product.h"
#include "shelf/ProductCtr.h"

namespace {
constexpr double kTurnSeconds = 0.1;
constexpr float kPathLookAhead = 0.01f;
// A customer takes an item standing this far in front of it, on the side facing the board.
constexpr float kReachDistance = 0.75f;
constexpr engine::Vec3 kFaceBoard{0, 0, -1};

Product* FrontProduct(int colorNumber) { return MealtideGame::Instance().productCtr->GetProduct(colorNumber); }
}  // namespace

void Human::Active(Slot* _slot, int _colorNumber) {
    slot = _slot;
    colorNumber = _colorNumber;
    transform().SetPosition(_slot->transform().position());
    humanRenderer->ChangeSkin(colorNumber);
    if (colorSymbol) colorSymbol->SetColor(colorNumber);
    humanAnimator->SetHold(false);
    humanAnimator->SetMove(false);
    productNumberText->gameObject().SetActive(false);
}

void Human::ReleaseFunction(const std::vector<Slot*>& _slotArray, CollectSlot* _collectSlot) {
    StartCoroutine(C_ReleaseFunction(_slotArray, _collectSlot));
}

void Human::Hide() { engine::scene().Destroy(gameObject()); }

bool Human::IsStuck() const {
    const Product* front = FrontProduct(colorNumber);
    // A walking customer does not count as stuck even with no item on offer, as it may still be on
    // its way to the spot.
    if (humanAnimator->isMoving) return false;
    return front == nullptr;
}

void Human::ActiveProductOnHand() {
    for (size_t i = 0; i < productArray.size(); ++i) {
        Product& item = *productArray[i];
        if (item.gameObject().activeSelf()) continue;
        humanAnimator->SetHold(true);
        item.ActiveOnHandHuman(colorNumber);
        productNumberText->gameObject().SetActive(true);
        // Places fill in index order, so the first inactive one also gives the count: with places
        // 0 and 1 active, i is 2 and the text reads 3.
        productNumberText->text = std::to_string(i + 1);
        return;
    }
}

void Human::SetCollectSlot(CollectSlot* _collectSlot) {
    collectSlot = _collectSlot;
    _collectSlot->SetHuman(this);
}

bool Human::IsFullProducts() const {
    size_t held = 0;
    for (const auto& item : productArray)
        if (item->gameObject().activeSelf()) ++held;
    return held == productArray.size();
}

std::vector<engine::Vec3> Human::ConvertToPaths(const std::vector<Slot*>& _slotArray) const {
    std::vector<engine::Vec3> points;
    for (const Slot* cell : _slotArray) points.push_back(cell->transform().position());
    // The way starts with the tapped cell, where the customer already stands. Dropping it keeps
    // the duration to the steps really walked: four cells give three points, a single cell none.
    if (!points.empty() && engine::VectorsEqual(points.front(), transform().position())) points.erase(points.begin());
    return points;
}

// The way is taken by value, since this coroutine goes on after the caller's list may be gone.
engine::Task Human::C_ReleaseFunction(std::vector<Slot*> _slotArray, CollectSlot* _collectSlot) {
    // Claimed within the tap, so a second tap in the same frame already finds the spot taken.
    SetCollectSlot(_collectSlot);
    co_await StartCoroutine(C_MoveOutChess(std::move(_slotArray)));
    co_await StartCoroutine(C_MoveToCollectSlot());
    // Not awaited: collecting runs on as a task of its own while this one ends.
    StartCoroutine(C_AutomaticCollectProduct());
}

engine::Task Human::C_MoveOutChess(std::vector<Slot*> _slotArray) {
    const std::vector<engine::Vec3> points = ConvertToPaths(_slotArray);
    // Here ratioMoveSpeed is seconds per point, in WalkSeconds seconds per unit of distance; the
    // pace is the same where cells lie one unit apart.
    const double duration = ratioMoveSpeed * static_cast<float>(points.size());
    engine::tweens().Path(gameObject(), points, duration).SetEase(engine::Ease::Linear).SetLookAhead(kPathLookAhead);
    humanAnimator->SetMove(true);
    co_await engine::WaitSeconds(duration);
    humanAnimator->SetMove(false);
}

engine::Task Human::C_MoveToCollectSlot() {
    co_await StartCoroutine(C_MoveTo(collectSlot->transform().position()));
}

double Human::WalkSeconds(engine::Vec3 _target) const {
    // At 0.2 seconds per unit, a walk of 3 units takes 0.6 s. A result of exactly 0 is what
    // callers take to mean that the customer is already there.
    return glm::distance(transform().position(), _target) * ratioMoveSpeed;
}

void Human::TurnTowards(engine::Vec3 _target) {
    const engine::Vec3 position = transform().position();
    // Height is left out, so the customer turns without tilting.
    engine::Vec3 direction{_target.x - position.x, 0, _target.z - position.z};
    if (engine::VectorsEqual(direction, engine::Vec3{0, 0, 0})) direction = kFaceBoard;
    // The rotation is worked out again only when the direction changes; a customer waiting on its
    // spot asks for the same one every frame.
    if (std::memcmp(&direction, &facedDirection_, sizeof direction) != 0) {
        facedDirection_ = direction;
        facedRotation_ = engine::LookRotation(direction);
    }
    // The earlier turn is stopped first, or two tweens would set the rotation at once.
    if (turn_) turn_->Kill();
    turn_.emplace(engine::tweens().Rotate(gameObject(), facedRotation_, kTurnSeconds));
}

engine::Task Human::C_MoveTo(engine::Vec3 _target) {
    const double duration = WalkSeconds(_target);
    TurnTowards(_target);
    // Checked after the turn, so a customer already in place still turns to the board but starts
    // no walk.
    if (duration == 0) co_return;
    engine::tweens().Move(gameObject(), _target, duration).SetEase(engine::Ease::Linear);
    humanAnimator->SetMove(true);
    co_await engine::WaitSeconds(duration);
    humanAnimator->SetMove(false);
}

engine::Task Human::C_AutomaticCollectProduct() {
    while (!IsFullProducts()) {
        const engine::Ref<Product> product = FrontProduct(colorNumber);
        // An item that is still animating or claimed by another customer is passed over, and the
        // customer waits or walks back to its spot meanwhile.
        if (product && !product->isAnimate && !product->isWaitRelease) {
            // Claimed before the walk, so no other customer of this colour goes for it.
            product->isWaitRelease = true;
            const engine::Vec3 at = product->transform().position();
            // The customer keeps its own height and stops short of the item: for an item at z 5 it
            // stands at z 4.25.
            co_await StartCoroutine(C_MoveTo({at.x, transform().position().y, at.z - kReachDistance}));
            product->isWaitRelease = false;
            product->Release();
            AudioManager::Play(SoundEffect::ItemTaken);
            ActiveProductOnHand();
        } else if (const engine::Vec3 spot = collectSlot->transform().position(); WalkSeconds(spot) == 0) {
            // Waiting on the spot: it asks the shelf again next frame, after the tasks started by
            // now, as a walk of no length would have it (turning it to the board as well), but
            // without starting the walk's tasks every frame.
            TurnTowards(spot);
            co_await engine::NextFrameInLine();
        } else {
            // Reached when no item is ready and the customer is away from its spot, usually after
            // a fetch. While items are ready it goes from one to the next without returning.
            co_await StartCoroutine(C_MoveToCollectSlot());
        }
    }
    co_await StartCoroutine(C_MoveOut());
}

engine::Task Human::C_MoveOut() {
    // The spot is freed before the walk out, so the next customer can claim it at once.
    collectSlot->Refresh();
    AudioManager::Play(SoundEffect::CustomerLeaving);
    // Counted out now, before the walk away: the level may be won while it still walks.
    MealtideGame::Instance().CheckComplete();
    co_await StartCoroutine(C_MoveTo(MealtideGame::Instance().pointOutSide->transform().position()));
    // Destroys the customer's object, so it has to wait until the walk is over.
    Hide();
}
