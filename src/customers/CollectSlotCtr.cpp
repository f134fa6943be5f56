/*
 * Picks the waiting spots that take part in a level, hands out free ones and watches for the loss.
 * GenerateCollectSlot rebuilds the list that the other methods read, then restarts the check.
 */
#include "customers/CollectSlotCtr.h"

#include <algorithm>

#include "customers/CollectSlot.h"
#include "customers/Human.h"
#include "engine/Engine.h"
#include "shell/UIManager.h"

namespace {
constexpr double kCheckSeconds = 0.5;
constexpr double kFailDelaySeconds = 2;
}  // namespace

void CollectSlotCtr::GenerateCollectSlot() {
    // Runs over the old list before it is dropped, so a spot left out of the new one is freed too.
    for (const auto& spot : collectSlotList) spot->Refresh();
    collectSlotList.clear();
    for (CollectSlot* spot : gameObject().GetComponentsInChildren<CollectSlot>())
        if (!spot->IsLock()) collectSlotList.emplace_back(spot);
    std::stable_sort(collectSlotList.begin(), collectSlotList.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
    // Ends the previous level's check, which might already be in its two-second delay and would
    // show the fail screen during this level.
    StopAllCoroutines();
    StartCoroutine(C_AutoCheckFail());
}

CollectSlot* CollectSlotCtr::GetEmptyCollectSlotAvailable() const {
    for (const auto& spot : collectSlotList)
        if (spot->IsEmpty() && !spot->IsLock()) return spot.get();
    return nullptr;
}

engine::Task CollectSlotCtr::C_AutoCheckFail() {
    while (true) {
        size_t stuck = 0;
        for (const auto& spot : collectSlotList)
            if (spot->human && spot->human->IsStuck()) ++stuck;
        if (stuck == collectSlotList.size()) break;
        co_await engine::WaitSeconds(kCheckSeconds);
    }
    // Once seen, the loss stands: nothing during the delay can undo it.
    co_await engine::WaitSeconds(kFailDelaySeconds);
    UIManager::Instance().Show_FailUI();
}
