/*
 * Decides each frame whether the first level's hand and text line are shown. A change of board
 * arms or disarms the hint, a claimed waiting spot ends it for good through a saved setting, and
 * otherwise the hand bobs over a releasable customer.
 */
#include "presentation/FirstLevelHint.h"

#include <cmath>
#include <numbers>

#include "board/Chess.h"
#include "board/Slot.h"
#include "customers/CollectSlot.h"
#include "customers/CollectSlotCtr.h"
#include "engine/Engine.h"
#include "level/MealtideGame.h"
#include "presentation/MouseManager.h"
#include "shell/DataManager.h"
#include "shell/UIManager.h"

namespace {
constexpr float kBobHeight = 0.12f;
constexpr double kBobsPerSecond = 1.4;

bool AnySpotClaimed(const CollectSlotCtr& spots) {
    for (const auto& spot : spots.collectSlotList)
        if (spot && !spot->IsEmpty()) return true;
    return false;
}
}  // namespace

void FirstLevelHint::Update() {
    MealtideGame& game = MealtideGame::Instance();
    if (!(game.chess == board_)) {
        // A new attempt: the hint is for the first level until the first release ever.
        board_ = game.chess;
        pointedSlot.reset();
        // A null board disarms the hint; LevelGame counts from 0.
        armed_ = board_ && engine::settings().GetInt(kDoneKey) == 0 && DataManager::Instance().LevelGame() == 0;
    }
    if (!armed_) return Show(false);
    if (game.collectSlotCtr && AnySpotClaimed(*game.collectSlotCtr)) {
        // Written once, since clearing armed_ skips this check; later boards read 1 and stay
        // disarmed.
        engine::settings().SetInt(kDoneKey, 1);
        armed_ = false;
        return Show(false);
    }
    // The Hint button's hand takes over: two hands could point at two customers.
    if (UIManager::Instance().isLoading || MouseManager::Instance().pointing()) return Show(false);
    // The same cell is kept until it empties, so the hand does not jump between customers.
    if (!pointedSlot || pointedSlot->IsEmpty()) pointedSlot = board_->GetReleasableSlot();
    if (!pointedSlot || !hand) return Show(false);
    Show(true);
    const double phase = engine::time().time() * kBobsPerSecond * 2 * std::numbers::pi;
    // Maps the sine to 0..1, so the lift runs from 0 to 0.12 and is 0.06 at phase 0.
    const float lift = kBobHeight * static_cast<float>(0.5 + 0.5 * std::sin(phase));
    hand->transform().SetPosition(pointedSlot->transform().position() + engine::Vec3(0, lift, 0));
}

void FirstLevelHint::Show(bool shown) {
    if (hand && hand->activeSelf() != shown) hand->SetActive(shown);
    if (line && line->activeSelf() != shown) line->SetActive(shown);
}
