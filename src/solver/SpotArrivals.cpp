/*
 * Each frame the watch compares every spot's customer with the holder it remembers and stamps the
 * frames where a walk begins or ends. AskingOrder later sorts those stamps into ranks, latest
 * arrival first. Both index by the spot's place in the board's list, so the ranks hold for that
 * board only.
 */
#include "solver/SpotArrivals.h"

#include <algorithm>
#include <numeric>

#include "board/Board.h"
#include "customers/Customer.h"
#include "customers/CustomerAnimator.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "play/LevelController.h"

void SpotArrivals::Watch(LevelController& game) {
    if (!game.waitingSpots) return;
    if (game.board.get() != board_) {
        board_ = game.board.get();
        // Holders are matched by pointer alone, and a new board's customer could sit at an old
        // one's address.
        holders_.clear();
    }
    ++frame_;
    const auto& spots = game.waitingSpots->spots;
    holders_.resize(spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        Holder& holder = holders_[i];
        const Customer* customer = spots[i]->customer.get();
        // A newcomer counts as walking, so one already standing gets its arrival stamped on this
        // same frame.
        if (customer != holder.customer) holder = {customer, true, 0, frame_};
        if (!customer) continue;
        const bool moving = customer->customerAnimator->isMoving;
        if (moving && !holder.moving) holder.setOut = frame_;
        if (!moving && holder.moving) holder.arrived = frame_;
        holder.moving = moving;
    }
}

std::vector<uint32_t> SpotArrivals::AskingOrder(LevelController& game) const {
    const size_t spots = game.waitingSpots ? game.waitingSpots->spots.size() : 0;
    std::vector<size_t> held;
    for (size_t i = 0; i < spots; ++i)
        if (game.waitingSpots->spots[i]->customer) held.push_back(i);
    const auto seen = [&](size_t spot) -> const Holder* {
        if (game.board.get() != board_ || spot >= holders_.size()) return nullptr;
        const Holder& holder = holders_[spot];
        return holder.customer == game.waitingSpots->spots[spot]->customer.get() ? &holder : nullptr;
    };
    std::stable_sort(held.begin(), held.end(), [&](size_t a, size_t b) {
        const Holder* ha = seen(a);
        const Holder* hb = seen(b);
        const uint64_t arrivedA = ha ? ha->arrived : 0, arrivedB = hb ? hb->arrived : 0;
        // Arrivals at frames 5, 9, 9 with set-outs 3, 7, 6 get ranks 2, 1, 0.
        if (arrivedA != arrivedB) return arrivedA > arrivedB;
        return (ha ? ha->setOut : 0) < (hb ? hb->setOut : 0);
    });
    std::vector<uint32_t> order(spots, 0);
    for (size_t rank = 0; rank < held.size(); ++rank) order[held[rank]] = static_cast<uint32_t>(rank);
    return order;
}
