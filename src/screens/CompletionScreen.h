#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Ui.h"

// The completion screen: shows the coin reward of the won level each time it opens, lets the coin
// flight bring it to the counter, then offers the continue button.
class CompletionScreen : public engine::Behaviour {
public:
    // References.
    engine::Ref<engine::GameObject> coinEarnObject;  // the group showing the reward
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> nextImageButton;
    engine::Ref<engine::Text> coinEarnText;  // "$" and the coins not yet launched
    engine::Ref<engine::GameObject> moneyIMG;
    engine::Ref<engine::GameObject> coinFlight;  // carries the CoinFlight, whose activation starts the flight

    int CurrentCoinEarn() const { return currentCoinEarn; }
    void CurrentCoinEarn(int value);

    void ShowContinueButton();
    // Loads the now-current level and closes the screen.
    void NextLevel();
    void NextLevelAfterUpgrade();

    engine::Task PayReward();

    // A won level's reward: 150 to 299 coins. Drawn at the win, so that it is stored with the level.
    static int DrawReward();

protected:
    void OnEnable() override;

private:
    int currentCoinEarn = 0;  // status: reward coins not yet launched
};
