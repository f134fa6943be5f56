// The in-game button that buys the coin lock by the shelf, pressed through the UI.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "level/LevelList.h"
#include "scene/GameScene.h"
#include "progress/ProgressStore.h"
#include "progress/CoinLock.h"
#include "sim/AutoPlayer.h"

namespace {

// Two moments in one result: coinsBefore and lookedPayable hold from before the press, the other
// fields from after the release. coinsBefore repeats the balance asked for and is not read back
// from the store.
struct Bought {
    int coinsBefore;
    int coinsAfter;
    bool open;
    std::string said;     // the refusal shown after the press, empty when none
    bool lookedPayable;   // the button's face before the press
};

// Builds a whole game for each call, so no coins or opened lock carry over from one balance to the
// next. The balance goes into the store before the engine takes it over, so the scene is built
// with it in place.
Bought PressUnlockWith(int coins) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->SetInt(ProgressStore::kCoinKey, coins);
    engine::Engine engine{engine::EngineOptions{.seed = 1, .settings = std::move(store)}};
    GameSceneSettings settings;
    settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
    BuildGameScene(engine.scene(), settings);
    engine.StepSeconds(1.5);  // past the loading cover
    engine::GameObject* button = engine.scene().Find("UnlockButton");
    EXPECT_NE(button, nullptr);
    const bool payable = button->GetComponent<engine::Image>()->color.r > 0.9f;  // orange, not grey
    engine.input().PressPointer(AutoPlayer::CentreOf(*button));
    engine.Step();
    engine.input().ReleasePointer();
    engine.Step();
    const auto* lock = engine.scene().FindObjectsOfType<CoinLock>(true).front();
    const engine::GameObject* refusal = engine.scene().Find("NeedCoins");
    const std::string said = refusal && refusal->activeInHierarchy() ? refusal->GetComponent<engine::Text>()->text : "";
    // Open takes both signs: the lock reports itself unlocked and its button has switched itself
    // off.
    return {coins, engine.settings().GetInt(ProgressStore::kCoinKey), !lock->IsLock() && !button->activeSelf(), said, payable};
}

}  // namespace

// The two balances stand on either side of the price of 200: 199 is one coin short and stays
// untouched, 250 pays and leaves 50.
TEST(CoinLockButton, OpensTheShelfLockOnlyWhenTheBalanceCoversThePrice) {
    const Bought poor = PressUnlockWith(199);
    EXPECT_EQ(poor.coinsAfter, 199);
    EXPECT_FALSE(poor.open);
    EXPECT_FALSE(poor.lookedPayable);
    EXPECT_EQ(poor.said, "Need 200 coins");
    const Bought rich = PressUnlockWith(250);
    EXPECT_EQ(rich.coinsAfter, 50);
    EXPECT_TRUE(rich.open);
    EXPECT_TRUE(rich.lookedPayable);
    EXPECT_EQ(rich.said, "");
}
