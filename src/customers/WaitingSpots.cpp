/*
 * Rebuild gathers the open spots, orders them by x and starts a single watcher. FirstFreeSpot
 * searches that same list, and WatchForLoss polls it until the stuck customers number as many as
 * the spots.
 */
#include "customers/WaitingSpots.h"

#include <algorithm>

#include "customers/WaitingSpot.h"
#include "customers/Customer.h"
#include "customers/CustomerRules.h"
#include "engine/Engine.h"

namespace {
constexpr double kFailDelaySeconds = 2;
}  // namespace

void WaitingSpots::Rebuild() {
    for (const auto& spot : spots) spot->Refresh();
    spots.clear();
    for (WaitingSpot* spot : gameObject().GetComponentsInChildren<WaitingSpot>())
        if (!spot->IsLock()) spots.emplace_back(spot);
    std::stable_sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
    // Ends the previous watcher, which may already be in its delay and would otherwise fire onLoss
    // into the new level.
    StopAllCoroutines();
    // The first check runs within this call, so the list must be complete by now.
    StartCoroutine(WatchForLoss());
}

WaitingSpot* WaitingSpots::FirstFreeSpot() const {
    for (const auto& spot : spots)
        if (spot->IsEmpty() && !spot->IsLock()) return spot.get();
    return nullptr;
}

engine::Task WaitingSpots::WatchForLoss() {
    while (true) {
        size_t stuck = 0;
        for (const auto& spot : spots)
            if (spot->customer && spot->customer->IsStuck()) ++stuck;
        if (stuck == spots.size()) break;
        co_await engine::WaitSeconds(CustomerRules::kLossCheckSeconds);
    }
    // Once seen, the loss stands: nothing during the delay can undo it.
    co_await engine::WaitSeconds(kFailDelaySeconds);
    onLoss.Invoke();
}
