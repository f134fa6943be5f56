#include "sim/AutoPlayer.h"

#include <cmath>
#include <algorithm>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "customers/Customer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "play/LevelController.h"
#include "scene/SceneValues.h"
#include "screens/CompletionScreen.h"
#include "shelf/Shelf.h"
#include "screens/ScreenSwitcher.h"

std::optional<engine::Vec2> AutoPlayer::ChooseTap(LevelController& game) {
    Board* board = game.board.get();
    WaitingSpots* spots = game.waitingSpots.get();
    Shelf* shelf = game.shelf.get();
    if (!board || !spots || !shelf || !spots->FirstFreeSpot()) return std::nullopt;

    auto awaited = [&](int colour) {
        for (const auto& spot : spots->spots)
            if (spot && spot->customer && spot->customer->colorNumber == colour) return true;
        return false;
    };
    // Rank the customers first (not wanted at a front, already awaited, board order), then ask the
    // board for a clear way in that order: the way search is the costly part.
    int freeSpots = 0;
    bool anyoneServed = false;  // a waiting customer that can still get food, so waiting helps
    for (const auto& spot : spots->spots) {
        if (spot && spot->IsEmpty() && !spot->IsLock()) ++freeSpots;
        if (spot && spot->customer && !spot->customer->IsStuck()) anyoneServed = true;
    }
    std::vector<std::pair<std::pair<int, int>, Cell*>> ranked;
    for (Cell* cell : board->cells) {
        if (cell->IsEmpty()) continue;
        const int colour = cell->customer->colorNumber;
        const int unwanted = shelf->FrontItemOfColor(colour) ? 0 : 1;
        const int waiting = awaited(colour) ? 1 : 0;
        // Spots are the scarce thing: the more doubtful the customer, the more spots must stay free,
        // unless nobody waiting can be served, when only a new customer can change anything.
        if (anyoneServed && freeSpots < 1 + waiting + 2 * unwanted) continue;
        ranked.push_back({{unwanted, waiting}, cell});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Cell* chosen = nullptr;
    for (const auto& [rank, cell] : ranked) {
        if (board->CanMove(board->FindWayOut(cell))) {
            chosen = cell;
            break;
        }
    }
    if (!chosen) return std::nullopt;
    const engine::Vec3 p = chosen->transform().position();
    return engine::Vec2{p.x, p.z};
}

engine::Vec2 AutoPlayer::ScreenPointOf(engine::Vec2 at) {
    float height = 0;
    if (const Board* board = LevelController::Instance().board.get())
        for (const Cell* cell : board->cells) {
            const engine::Vec3 p = cell->transform().position();
            if (p.x == at.x && p.z == at.y && !cell->IsEmpty()) height = scene_values::kCustomerBody.center.y;
        }
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint({at.x, height, at.y});
    return {screen.x, screen.y};
}

engine::GameObject* AutoPlayer::OutcomeButton(ScreenSwitcher& screens) {
    if (screens.CompletionScreen && screens.CompletionScreen->activeInHierarchy()) {
        const auto* complete = screens.CompletionScreen->GetComponent<CompletionScreen>();
        return complete && complete->nextButton && complete->nextButton->activeInHierarchy() ? complete->nextButton.get() : nullptr;
    }
    if (screens.failureScreen && screens.failureScreen->activeInHierarchy())
        if (auto* retry = screens.failureScreen->GetComponentInChildren<engine::Button>()) return &retry->gameObject();
    return nullptr;
}

engine::Vec2 AutoPlayer::CentreOf(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return {0, 0};
    const engine::UiRect area = engine::engine().ui().ScreenRect(*rect);
    return (area.min + area.max) * 0.5f;
}
