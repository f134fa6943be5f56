#include "sim/AutoPlayer.h"

#include <cmath>
#include <algorithm>
#include <utility>
#include <vector>

#include "board/Chess.h"
#include "board/Slot.h"
#include "customers/CollectSlot.h"
#include "customers/CollectSlotCtr.h"
#include "customers/Human.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "level/MealtideGame.h"
#include "shell/CompleteUI.h"
#include "shelf/ProductCtr.h"
#include "shell/UIManager.h"

std::optional<engine::Vec2> AutoPlayer::ChooseTap(MealtideGame& game) {
    Chess* chess = game.chess.get();
    CollectSlotCtr* spots = game.collectSlotCtr.get();
    ProductCtr* shelf = game.productCtr.get();
    if (!chess || !spots || !shelf || !spots->GetEmptyCollectSlotAvailable()) return std::nullopt;

    auto awaited = [&](int colour) {
        for (const auto& spot : spots->collectSlotList)
            if (spot && spot->human && spot->human->colorNumber == colour) return true;
        return false;
    };
    // Rank the customers first (not wanted at a front, already awaited, board order), then ask the
    // board for a clear way in that order: the way search is the costly part.
    int freeSpots = 0;
    bool anyoneServed = false;  // a waiting customer that can still get food, so waiting helps
    for (const auto& spot : spots->collectSlotList) {
        if (spot && spot->IsEmpty() && !spot->IsLock()) ++freeSpots;
        if (spot && spot->human && !spot->human->IsStuck()) anyoneServed = true;
    }
    std::vector<std::pair<std::pair<int, int>, Slot*>> ranked;
    for (Slot* slot : chess->slotList) {
        if (slot->IsEmpty()) continue;
        const int colour = slot->human->colorNumber;
        const int unwanted = shelf->GetProduct(colour) ? 0 : 1;
        const int waiting = awaited(colour) ? 1 : 0;
        // Spots are the scarce thing: the more doubtful the customer, the more spots must stay free,
        // unless nobody waiting can be served, when only a new customer can change anything.
        if (anyoneServed && freeSpots < 1 + waiting + 2 * unwanted) continue;
        ranked.push_back({{unwanted, waiting}, slot});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Slot* chosen = nullptr;
    for (const auto& [rank, slot] : ranked) {
        if (chess->CanMove(chess->GetTilePathFinding(slot))) {
            chosen = slot;
            break;
        }
    }
    if (!chosen) return std::nullopt;
    const engine::Vec3 p = chosen->transform().position();
    return engine::Vec2{p.x, p.z};
}

engine::Vec2 AutoPlayer::ScreenPointOf(engine::Vec2 at) {
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({at.x, 0, at.y});
    return {screen.x, screen.y};
}

engine::GameObject* AutoPlayer::OutcomeButton(UIManager& screens) {
    if (screens.CompleteUI && screens.CompleteUI->activeInHierarchy()) {
        const auto* complete = screens.CompleteUI->GetComponent<CompleteUI>();
        return complete && complete->nextButton && complete->nextButton->activeInHierarchy() ? complete->nextButton.get() : nullptr;
    }
    if (screens.FailUI && screens.FailUI->activeInHierarchy())
        if (auto* retry = screens.FailUI->GetComponentInChildren<engine::Button>()) return &retry->gameObject();
    return nullptr;
}

engine::Vec2 AutoPlayer::CentreOf(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return {0, 0};
    const engine::UiRect area = engine::engine().ui().ScreenRect(*rect);
    return (area.min + area.max) * 0.5f;
}
