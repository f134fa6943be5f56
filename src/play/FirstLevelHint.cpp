#include "play/FirstLevelHint.h"

#include <cmath>
#include <numbers>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "engine/Engine.h"
#include "play/LevelController.h"
#include "presentation/HandPointer.h"
#include "progress/ProgressStore.h"
#include "screens/ScreenSwitcher.h"

namespace {
constexpr float kBobHeight = 0.12f;
constexpr double kBobsPerSecond = 1.4;

bool AnySpotClaimed(const WaitingSpots& spots) {
    for (const auto& spot : spots.spots)
        if (spot && !spot->IsEmpty()) return true;
    return false;
}
}  // namespace

void FirstLevelHint::Update() {
    LevelController& game = LevelController::Instance();
    if (!(game.board == board_)) {
        // A new attempt: the hint is for the first level until the first release ever.
        board_ = game.board;
        pointedCell.reset();
        armed_ = board_ && engine::settings().GetInt(kDoneKey) == 0 && ProgressStore::Instance().LevelGame() == 0;
    }
    if (!armed_) return Show(false);
    if (game.waitingSpots && AnySpotClaimed(*game.waitingSpots)) {
        engine::settings().SetInt(kDoneKey, 1);
        armed_ = false;
        return Show(false);
    }
    if (ScreenSwitcher::Instance().isLoading) return Show(false);
    // The Hint button's hand takes over the pointing, as two hands could point at two customers; the
    // line stays until the first release.
    const HandPointer& hints = HandPointer::Instance();
    if (hints.pointing()) return Show(false, true);
    if (!pointedCell || pointedCell->IsEmpty()) pointedCell = board_->FindReleasableCell();
    if (!pointedCell || !hand) return Show(false);
    Show(true);
    const double phase = engine::time().time() * kBobsPerSecond * 2 * std::numbers::pi;
    const float lift = kBobHeight * static_cast<float>(0.5 + 0.5 * std::sin(phase));
    hand->transform().SetPosition(hints.HandPositionFor(pointedCell->transform().position()) + engine::Vec3(0, lift, 0));
}

void FirstLevelHint::Show(bool handShown, bool lineShown) {
    if (hand && hand->activeSelf() != handShown) hand->SetActive(handShown);
    if (line && line->activeSelf() != lineShown) line->SetActive(lineShown);
}
