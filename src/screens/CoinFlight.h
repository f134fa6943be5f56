#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Ui.h"

class CompletionScreen;

// The coin flight of the completion screen: its children fly one after another to the coin counter
// and each adds its share of the reward to the counter when it lands, so the shown balance steps up
// as they arrive. The stored balance already holds the reward from the moment the level was won.
class CoinFlight : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> target;  // reference: the coin counter's icon, where the coins land
    // Status, taken at the first activation: the coins (the direct children, in order) and where
    // the first one stood.
    std::vector<engine::Ref<engine::GameObject>> coinObjects;
    engine::Vec3 startPos{0, 0, 0};
    engine::Ref<CompletionScreen> completionScreen;  // looked up at each activation
    int landedCoins = 0;                 // coins of the current flight that have landed

    // A coin has landed: the coin label counts its share in (the reward was stored with the win) and
    // the coin hides.
    void CoinLanded(engine::GameObject& go, int coinEarn);
    engine::Task Fly();
    // Where a coin of the flight lands, as a position of its own transform: on the target's centre
    // on the screen, wherever the counter and the card stand and however each is scaled.
    engine::Vec3 LandingPoint(const engine::GameObject& coin) const;

protected:
    void OnEnable() override;

private:
    bool coinsTaken_ = false;
};
