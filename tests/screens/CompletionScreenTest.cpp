// The completion screen and its coin flight: the reward stored with the win, the coins counting it in,
// the continue button, and a later opening reusing the same coins.
#include "screens/CompletionScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "screens/CoinFlight.h"
#include "support/ShellFixture.h"

namespace {

class Completion : public ShellFixture {
protected:
    // Wins the loaded level and steps to the frame in which the completion screen opens.
    void WinAndOpen() {
        WinLevel();
        ASSERT_GT(FramesUntil([&] { return ui->CompletionScreen->activeSelf(); }), 0);
    }
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object->activeSelf(); }
    bool Landed(size_t coin) const { return gems->coinObjects[coin]->transform().localScale() == engine::Vec3{0, 0, 0}; }
};

TEST_F(Completion, AWinStoresTheLevelWithItsRewardOf150To299AtOnce) {
    LoadFirstLevel();
    for (int win = 0; win < 300; ++win) {
        const int level = StoredLevel();
        const int coins = Coins();
        game->levelData.customerCount = 1;
        game->CountCustomerOut();
        // Stored in the frame of the win, long before any coin flies.
        ASSERT_EQ(StoredLevel(), level + 1);
        ASSERT_GE(ui->coinEarn, 150);
        ASSERT_LE(ui->coinEarn, 299);
        ASSERT_EQ(Coins(), coins + ui->coinEarn);
        ui->CompletionScreen->SetActive(false);
        ui->CompletionScreen->SetActive(true);
        ASSERT_EQ(completionScreen->CurrentCoinEarn(), ui->coinEarn);
        ASSERT_EQ(completionScreen->coinEarnText->text, "$" + std::to_string(ui->coinEarn));
    }
}

TEST_F(Completion, LandingCoinsCountTheStoredRewardIntoTheCounterShareByShare) {
    for (int coins : {1, 3, 10}) {
        SCOPED_TRACE(::testing::Message() << coins << " coins");
        coinCount = coins;
        Reload();
        LoadFirstLevel();
        const int before = Coins();
        WinAndOpen();
        const int reward = ui->coinEarn;
        const int share = reward / coins;
        EXPECT_EQ(Coins(), before + reward);
        EXPECT_EQ(coinText->text, ProgressStore::CoinFixedText(before));
        EXPECT_TRUE(Shown(completionScreen->coinEarnObject));
        EXPECT_TRUE(Shown(completionScreen->moneyIMG));
        EXPECT_FALSE(Shown(completionScreen->coinFlight));
        EXPECT_FALSE(Shown(completionScreen->nextButton));
        EXPECT_FALSE(Shown(completionScreen->nextImageButton));

        // The flight starts 0.4 s after the screen opened. From then on, every frame, the counter
        // rises by the shares of the coins that landed in it; the stored balance stays as it was.
        StepFrames(FramesOf(0.4) - 1);
        EXPECT_FALSE(Shown(completionScreen->coinFlight));
        std::vector<std::string> labels{completionScreen->coinEarnText->text};
        std::vector<bool> landed(static_cast<size_t>(coins), false);
        int counted = before;
        while (!Shown(completionScreen->nextButton)) {
            StepFrames(1);
            ASSERT_TRUE(Shown(completionScreen->coinFlight));
            for (size_t i = 0; i < landed.size(); ++i) {
                if (landed[i] || !Landed(i)) continue;
                landed[i] = true;
                counted += i + 1 == landed.size() ? reward - share * (coins - 1) : share;
            }
            ASSERT_EQ(coinText->text, ProgressStore::CoinFixedText(counted));
            ASSERT_EQ(Coins(), before + reward);
            if (labels.back() != completionScreen->coinEarnText->text) labels.push_back(completionScreen->coinEarnText->text);
        }
        EXPECT_EQ(counted, before + reward);

        // The label drops by one share at each launch and reads $0 from the last one on.
        std::vector<std::string> expectedLabels;
        for (int i = 0; i < coins; ++i) expectedLabels.push_back("$" + std::to_string(reward - i * share));
        expectedLabels.push_back("$0");
        EXPECT_EQ(labels, expectedLabels);
        EXPECT_FALSE(Shown(completionScreen->coinEarnObject));
        EXPECT_TRUE(Shown(completionScreen->nextImageButton));
    }
}

TEST_F(Completion, EveryFlightLaunchesTheSameCoinsFromTheFirstCoinsPlace) {
    LoadFirstLevel();
    const engine::Vec3 start{1, 1, 0};  // where the fixture puts the first coin
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        if (opening == 1) {
            WinAndOpen();
        } else {
            ui->CompletionScreen->SetActive(false);
            ui->CompletionScreen->SetActive(true);
        }
        ASSERT_GT(FramesUntil([&] { return Shown(completionScreen->coinFlight); }), 0);
        ASSERT_EQ(gems->coinObjects.size(), static_cast<size_t>(coinCount));
        EXPECT_EQ(gems->startPos, start);
        // The first coin has just been launched; the others wait where the last flight left them.
        EXPECT_EQ(gems->coinObjects[0]->transform().position(), start);
        EXPECT_EQ(gems->coinObjects[0]->transform().localScale(), (engine::Vec3{1, 1, 1}));
        ASSERT_GT(FramesUntil([&] { return Shown(completionScreen->nextButton); }), 0);
        for (size_t i = 0; i < gems->coinObjects.size(); ++i) {
            EXPECT_EQ(gems->coinObjects[i]->transform().position(), coinCounter->transform().position()) << i;
            EXPECT_TRUE(Landed(i)) << i;
        }
    }
}

TEST_F(Completion, AFlightWithoutCoinsIsReportedAndStillOffersContinue) {
    coinCount = 0;
    Reload();
    LoadFirstLevel();
    engine::LogCapture log;
    WinAndOpen();
    EXPECT_GT(FramesUntil([&] { return Shown(completionScreen->nextButton); }), 0);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
}

TEST_F(Completion, ContinueLoadsTheNextLevel) {
    LoadFirstLevel();
    WinAndOpen();
    ASSERT_GT(FramesUntil([&] { return Shown(completionScreen->nextButton); }), 0);
    completionScreen->NextLevel();
    EXPECT_FALSE(ui->CompletionScreen->activeSelf());
    EXPECT_TRUE(ui->isLoading);
    EXPECT_EQ(ScreensShown(), "Loading");
    EXPECT_EQ(BoardLevel(), 1);
    EXPECT_EQ(sdk.notifications().back().name, "NotifyLevelStarted");
    EXPECT_EQ(sdk.notifications().back().level, 1);
}

}  // namespace
