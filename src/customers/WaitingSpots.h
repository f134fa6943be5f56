#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Task.h"

class WaitingSpot;

// The waiting spots' controller: which spots take part in the level, who gets a free one, and the
// loss check (every spot in play held by a stuck customer).
class WaitingSpots : public engine::Behaviour {
public:
    // Status: the spots in play this level, the unlocked ones below this object, smallest world x first.
    std::vector<engine::Ref<WaitingSpot>> spots;
    // Fired once a loss has stood for its delay; the scene shows the failure screen on it.
    engine::Event<> onLoss;

    // Rebuilds the spots in play and restarts the loss check; once per level start.
    virtual void Rebuild();
    // The first free, open spot in list order (so the smallest x); none when every one is taken.
    WaitingSpot* FirstFreeSpot() const;
    engine::Task WatchForLoss();
};
