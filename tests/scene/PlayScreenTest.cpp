// The play screen of the real scene, pressed by position as a player would: restart, undo, the
// first level's hint, the symbols switch and the coin counter during the reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "customers/WaitingSpot.h"
#include "customers/Customer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UiSystem.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "presentation/ColorSymbol.h"
#include "play/FirstLevelHint.h"
#include "scene/GameScene.h"
#include "analytics/AnalyticsBridge.h"
#include "settings/SymbolSwitch.h"
#include "screens/CompletionScreen.h"
#include "progress/ProgressStore.h"
#include "screens/CoinFlight.h"
#include "analytics/RecordingAnalyticsSdk.h"
#include "screens/ScreenSwitcher.h"
#include "sim/AutoPlayer.h"
#include "support/Fingertip.h"

namespace {

// Each test calls Start before any other helper, since engine_ is empty until then. A test may
// call it again for another store or screen size; that replaces the whole game, so references and
// pointers taken from the earlier one must not be used afterwards.
class PlayScreen : public ::testing::Test {
protected:
    // The game on a store that may already hold progress; steps past the loading cover.
    void Start(std::unique_ptr<engine::MemorySettingsStore> store = std::make_unique<engine::MemorySettingsStore>(),
               int width = 1080, int height = 1920) {
        AnalyticsBridge::SetSdk(nullptr);  // the bridge records on its own
        // Without this reset the new engine would be constructed while the old one still lives,
        // because the assignment below destroys the old one last.
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 1, .settings = std::move(store), .screenWidth = width, .screenHeight = height});
        GameSceneSettings settings;
        settings.levelTexts = LoadLevelList(std::string(MEALTIDE_ASSETS_DIR) + "/levels");
        BuildGameScene(engine_->scene(), settings);
        engine_->StepSeconds(1.5);
    }

    engine::GameObject& Find(const char* name) {
        engine::GameObject* found = engine_->scene().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Goes through the pointer at the centre of the named object instead of calling its handler,
    // so position and greying out count as they do for a player. Press and release get a step
    // each, so a call moves the game on by two steps.
    void Press(const char* name) {
        engine_->input().PressPointer(AutoPlayer::CentreOf(Find(name)));
        engine_->Step();
        engine_->input().ReleasePointer();
        engine_->Step();
    }

    // Joins the recorded calls in order, each as name, level and a closing "; ", so one comparison
    // checks order, count and level numbers together, and an unexpected extra call fails it as
    // well. The cast relies on Start having passed no SDK, which leaves the bridge on its
    // recording one.
    std::string Notifications() const {
        auto* sdk = dynamic_cast<RecordingAnalyticsSdk*>(&AnalyticsBridge::Instance->sdk());
        std::string text;
        for (const auto& call : sdk->notifications()) text += call.name + " " + std::to_string(call.level) + "; ";
        return text;
    }

    engine::UiRect RectOf(const char* name) {
        return engine_->ui().ScreenRect(*Find(name).GetComponent<engine::RectTransform>());
    }

    int SettingOf(const char* key) { return engine_->settings().GetInt(key); }
    // Looked up anew on each call, because a restart or an undo puts another board in place. Code
    // that wants to compare boards keeps the address from before.
    Board& CurrentBoard() { return *LevelController::Instance().board; }

    std::unique_ptr<engine::Engine> engine_;
};

// The loading flag is checked straight after the press, the new board once 1.5 seconds have let
// the loading pass end. The stored level stays 4, and the failed attempt is reported between the
// two starts.
TEST_F(PlayScreen, RestartReplaysTheStoredLevelAndReportsTheAttemptAsFailed) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->SetInt(ProgressStore::kLevelKey, 4);
    Start(std::move(store));
    const Board* before = &CurrentBoard();
    Press("RestartButton");
    EXPECT_TRUE(ScreenSwitcher::Instance().isLoading);
    engine_->StepSeconds(1.5);
    EXPECT_NE(&CurrentBoard(), before);
    EXPECT_EQ(ProgressStore::Instance().LevelGame(), 4);
    EXPECT_EQ(Notifications(), "NotifyLevelStarted 4; NotifyLevelFailed 4; NotifyLevelStarted 4; ");
}

TEST_F(PlayScreen, UndoIsGreyedOutUntilAReleaseAndTakesItBackAsNoFailedAttempt) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->SetInt(ProgressStore::kLevelKey, 4);
    Start(std::move(store));
    // This reference is used again after the undo, so the test counts on the button outliving the
    // exchange of boards.
    const engine::Button& undo = *Find("UndoButton").GetComponent<engine::Button>();
    EXPECT_FALSE(undo.interactable);
    // A press on the greyed button must do nothing. The final list proves it: two presses in this
    // test, yet a single NotifyUndoUsed.
    Press("UndoButton");
    Cell* tapped = CurrentBoard().FindReleasableCell();
    ASSERT_NE(tapped, nullptr);
    // Remembers the place in board order and not the pointer, because the undo brings in a new
    // board with cells of its own. The same index then finds the matching cell there.
    const size_t index = static_cast<size_t>(std::find(CurrentBoard().cells.begin(), CurrentBoard().cells.end(), tapped) -
                                             CurrentBoard().cells.begin());
    const int coins = ProgressStore::Instance().Coin();
    CurrentBoard().Tap(tapped);
    engine_->Step();
    EXPECT_TRUE(undo.interactable);

    const Board* before = &CurrentBoard();
    // The loop below steps on until the engine reports no steps ahead; the board is judged after
    // that.
    Press("UndoButton");
    while (engine_->stepsAhead() > 0) engine_->Step();
    EXPECT_NE(&CurrentBoard(), before);
    EXPECT_FALSE(CurrentBoard().cells[index]->IsEmpty());  // the customer stands on its cell again
    EXPECT_FALSE(ScreenSwitcher::Instance().isLoading);    // no loading pass: the play screen stays
    engine_->Step();
    EXPECT_FALSE(undo.interactable);
    EXPECT_EQ(ProgressStore::Instance().Coin(), coins);
    engine_->StepSeconds(0.1);
    // Neither NotifyLevelFailed nor a second NotifyLevelStarted may appear, which is what sets an
    // undo apart from a restart.
    EXPECT_EQ(Notifications(), "NotifyLevelStarted 4; NotifyUndoUsed 4; ");
}

TEST_F(PlayScreen, EachPressOfTheHintIsAnAnalyticsEventOfItsOwn) {
    Start();
    Press("HintButton");
    Press("HintButton");
    engine_->StepSeconds(0.1);
    EXPECT_EQ(Notifications(), "NotifyLevelStarted 0; NotifyHintUsed 0; NotifyHintUsed 0; ");
}

// Moves 0, 1, 2 and back to 1, with 1.5 seconds after each press so that one level is in place
// before the next press. Leaving a level this way reports no failed attempt, unlike the restart
// button.
TEST_F(PlayScreen, TheLevelButtonsStillMoveFreelyBesideRestart) {
    Start();
    Press("NextButton");
    engine_->StepSeconds(1.5);
    Press("NextButton");
    engine_->StepSeconds(1.5);
    Press("PreviousButton");
    engine_->StepSeconds(1.5);
    EXPECT_EQ(ProgressStore::Instance().LevelGame(), 1);
    EXPECT_EQ(Notifications(), "NotifyLevelStarted 0; NotifyLevelStarted 1; NotifyLevelStarted 2; NotifyLevelStarted 1; ");
}

TEST_F(PlayScreen, AFreshFirstLevelPointsAtTheFirstReleasableCustomerUntilTheFirstRelease) {
    Start();
    const FirstLevelHint* hint = engine_->scene().FindObjectOfType<FirstLevelHint>();
    engine::GameObject& hand = *hint->hand;
    engine::GameObject& line = *hint->line;
    ASSERT_TRUE(hand.activeInHierarchy());
    ASSERT_TRUE(line.activeInHierarchy());
    Cell* pointed = hint->pointedCell.get();
    ASSERT_NE(pointed, nullptr);
    // Asking which customer could leave records nothing: the latest tap's ways stay as they were.
    Cell* blocked = nullptr;
    // Blocked means occupied with an empty way out. The loop keeps the last such cell, and any of
    // them would do, since the tap below only has to leave ways recorded on the board.
    for (Cell* cell : CurrentBoard().cells)
        if (!cell->IsEmpty() && CurrentBoard().FindWayOut(cell).empty()) blocked = cell;
    ASSERT_NE(blocked, nullptr);
    CurrentBoard().Tap(blocked);
    // Copies the cells of each way, so a later comparison sees what was recorded at that moment
    // and not the board's live list.
    auto ways = [&] {
        std::vector<std::vector<Cell*>> recorded;
        for (const CandidateWay& way : CurrentBoard().candidateWays) recorded.push_back(way.cells);
        return recorded;
    };
    const auto afterTap = ways();
    // This query runs between the two snapshots; were it to write to candidateWays, the comparison
    // on the next line would fail. It also shows that tapping a blocked customer does not change
    // which cell is the right one to point at.
    EXPECT_EQ(pointed, CurrentBoard().FindReleasableCell());
    EXPECT_EQ(ways(), afterTap);
    // The first in board order that a tap would release: every cell before it would refuse.
    for (Cell* cell : CurrentBoard().cells) {
        if (cell == pointed) break;
        EXPECT_TRUE(cell->IsEmpty() || CurrentBoard().FindWayOut(cell).empty());
    }
    EXPECT_EQ(CellUnderFingertip(hand), pointed);

    // A successful release ends the hint for good: hand and line go, and the stored 1 keeps them
    // away at later starts, as the next test checks with its second case.
    CurrentBoard().Tap(pointed);
    engine_->Step();
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_FALSE(line.activeInHierarchy());
    EXPECT_EQ(SettingOf(FirstLevelHint::kDoneKey), 1);
}

// Each case changes one condition from the first: level 0 without a release shows the hint, level
// 0 with a stored release hides it, and level 1 hides it even though nothing was released. Hand
// and line must agree in all three.
TEST_F(PlayScreen, TheHintShowsOnlyOnTheFirstLevelOfAnInstallThatNeverReleased) {
    struct Case {
        int level;
        bool released;
        bool shown;
    };
    for (const Case c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
        auto store = std::make_unique<engine::MemorySettingsStore>();
        store->SetInt(ProgressStore::kLevelKey, c.level);
        if (c.released) store->SetInt(FirstLevelHint::kDoneKey, 1);
        Start(std::move(store));
        const FirstLevelHint* hint = engine_->scene().FindObjectOfType<FirstLevelHint>();
        EXPECT_EQ(hint->hand->activeInHierarchy(), c.shown) << c.level << " " << c.released;
        EXPECT_EQ(hint->line->activeInHierarchy(), c.shown) << c.level << " " << c.released;
    }
}

TEST_F(PlayScreen, SymbolsStartOnAndTheirSwitchHidesThemEverywhere) {
    Start();
    EXPECT_EQ(SettingOf(SymbolSwitch::kSymbolsKey), 1);
    EXPECT_EQ(SettingOf(SymbolSwitch::kFirstRunKey), 1);
    // Counts symbols that are in sight, not components: one without a symbol object, or with an
    // inactive one or an inactive parent, adds nothing.
    auto shownSymbols = [&] {
        int shown = 0;
        for (const ColorSymbol* symbol : engine_->scene().FindObjectsOfType<ColorSymbol>())
            shown += symbol->symbol && symbol->symbol->activeInHierarchy() ? 1 : 0;
        return shown;
    };
    const Customer* customer = engine_->scene().FindObjectOfType<Customer>();
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->colorSymbol->symbol->activeInHierarchy());
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // the prefix "symbol_".
    EXPECT_EQ(customer->colorSymbol->symbol->GetComponent<engine::SpriteRenderer>()->sprite.name.rfind("symbol_", 0), 0u);
    const int customersAndItems = shownSymbols();
    EXPECT_GT(customersAndItems, 9);

    // A claimed spot shows its customer's symbol.
    CurrentBoard().Tap(CurrentBoard().FindReleasableCell());
    engine_->Step();
    const WaitingSpot* claimed = nullptr;
    for (const WaitingSpot* spot : engine_->scene().FindObjectsOfType<WaitingSpot>())
        if (!spot->IsEmpty()) claimed = spot;
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->customerSymbol->colorNumber, claimed->customer->colorNumber);
    EXPECT_TRUE(claimed->customerSymbol->symbol->activeInHierarchy());

    Press("SettingsButton");
    Press("SymbolsButton");
    EXPECT_EQ(SettingOf(SymbolSwitch::kSymbolsKey), 0);
    EXPECT_EQ(shownSymbols(), 0);
    EXPECT_EQ(Find("SymbolsButtonState").GetComponent<engine::Text>()->text, "OFF");
    // The sound switch must keep its own state when the symbols are turned off.
    EXPECT_EQ(Find("SoundButtonState").GetComponent<engine::Text>()->text, "ON");
    Press("SymbolsButton");
    // At least as many, not exactly: the first count was taken before the tap, and the claimed
    // spot has since gained a symbol of its own.
    EXPECT_GE(shownSymbols(), customersAndItems);
    EXPECT_EQ(Find("SymbolsButtonState").GetComponent<engine::Text>()->text, "ON");
}

// Play starts from an empty store, so the counter runs from 0 to exactly the earned amount and its
// text can be compared with the reward directly.
TEST_F(PlayScreen, TheCoinCounterStaysInSightAndCountsUpAsTheRewardLands) {
    Start();
    engine::GameObject& counter = Find("CoinCounter");
    const engine::Text& coins = *Find("CoinText").GetComponent<engine::Text>();
    // Win the level by letting every customer go.
    auto& complete = *ScreenSwitcher::Instance().CompletionScreen;
    // Taps one releasable customer per step when there is one. The limit of 3600 steps ends the
    // loop if the level cannot be won, and the assertion after it reports that.
    for (int frames = 0; frames < 60 * 60 && !complete.activeInHierarchy(); ++frames) {
        if (Cell* cell = CurrentBoard().FindReleasableCell()) CurrentBoard().Tap(cell);
        engine_->Step();
    }
    ASSERT_TRUE(complete.activeInHierarchy());
    const engine::Text& reward = *Find("RewardText").GetComponent<engine::Text>();
    const int earned = ScreenSwitcher::Instance().coinEarn;
    EXPECT_EQ(reward.text, "+" + std::to_string(earned) + " coins");
    const CoinFlight* flight = engine_->scene().FindObjectsOfType<CoinFlight>(true).front();
    int lastShown = 0;
    bool sawPart = false;
    // Runs until the next button appears and reads the counter after every step. It may pause but
    // not drop, and sawPart needs a value strictly between 0 and the reward, so a counter that
    // jumps straight to the total fails.
    while (!ScreenSwitcher::Instance().CompletionScreen->GetComponent<CompletionScreen>()->nextButton->activeInHierarchy()) {
        engine_->Step();
        ASSERT_TRUE(counter.activeInHierarchy());
        const int shown = std::stoi(coins.text);
        EXPECT_GE(shown, lastShown);
        sawPart = sawPart || (shown > 0 && shown < earned);
        lastShown = shown;
    }
    EXPECT_TRUE(sawPart);
    EXPECT_EQ(lastShown, earned);
    EXPECT_EQ(flight->landedCoins, static_cast<int>(flight->coinObjects.size()));
    EXPECT_EQ(reward.text, "+" + std::to_string(earned) + " coins");
    EXPECT_TRUE(reward.gameObject().activeInHierarchy());
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x = 10
// and one starting at x = 10 count as apart.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The width stays at 1080 while the height varies, and a new game is built for each size. The
// settings panel is opened first so that it is measured in its open state along with the rest.
TEST_F(PlayScreen, ButtonsAndTheOpenPanelKeepClearOfEachOtherOnTallAndShortScreens) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1080, 1440}}) {
        Start(std::make_unique<engine::MemorySettingsStore>(), width, height);
        Press("SettingsButton");
        const char* const shown[] = {"CoinCounter", "LevelText", "PreviousButton", "RestartButton", "NextButton",
                                     "SettingsButton", "Panel", "UnlockButton", "UndoButton", "FirstLevelHintLine"};
        // Starting j after i compares each pair once and no element with itself: ten names give 45
        // pairs.
        for (size_t i = 0; i < std::size(shown); ++i)
            for (size_t j = i + 1; j < std::size(shown); ++j)
                EXPECT_FALSE(Overlap(RectOf(shown[i]), RectOf(shown[j])))
                    << shown[i] << " and " << shown[j] << " at " << width << "x" << height;
        // The bottom-left corner stays free for a button of the play screen's own.
        const float scale = engine_->ui().ScaleFactor(*engine_->scene().FindObjectOfType<engine::Canvas>());
        // The corner is given in canvas units and scaled to the screen, where the other rectangles
        // are measured. At a scale of 0.5 it would span 20 to 150 across and 30 to 90 up.
        const engine::UiRect corner{{40 * scale, 60 * scale}, {300 * scale, 180 * scale}};
        for (const char* name : shown) EXPECT_FALSE(Overlap(RectOf(name), corner)) << name << " at " << width << "x" << height;
        // Each label of the buy button stands inside it.
        engine::GameObject& buy = Find("UnlockButton");
        const engine::UiRect button = RectOf("UnlockButton");
        for (size_t i = 0; i < buy.childCount(); ++i) {
            const engine::UiRect inside = engine_->ui().ScreenRect(*buy.child(i).GetComponent<engine::RectTransform>());
            if (buy.child(i).name() == "NeedCoins") continue;  // the refusal stands above
            EXPECT_TRUE(inside.min.x >= button.min.x && inside.max.x <= button.max.x) << buy.child(i).name();
        }
    }
}

// Compares heights on the screen, not in the world, since what matters is whether the camera sees
// the counter cover the customer on the next cell.
TEST_F(PlayScreen, GateCountersStandClearOfTheCustomerAhead) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->SetInt(ProgressStore::kLevelKey, 25);  // a level with gates
    Start(std::move(store));
    const engine::Camera& camera = *engine::Camera::main();
    int gates = 0;
    for (Cell* cell : CurrentBoard().cells) {
        // A gate with no cell ahead has nobody its counter could cover, so it is left out and not
        // counted either.
        if (cell->cellType != CellType::Gate || !cell->cellAhead) continue;
        ++gates;
        const engine::Vec3 label = cell->textGateNumber->transform().position();
        // Takes the label's position as its middle and goes up half its size along the camera's
        // own up direction, which gives the upper edge as seen: with a characterSize of 2, one
        // unit above the position.
        const float halfHeight = 0.5f * cell->textGateNumber->characterSize;
        const engine::Vec3 top = camera.WorldToScreenPoint(label + camera.transform().up() * halfHeight);
        const engine::Vec3 aheadFeet = camera.WorldToScreenPoint(cell->cellAhead->transform().position());
        EXPECT_LT(top.y, aheadFeet.y) << "the counter reaches over the cell ahead";
    }
    // Without this check a level that has no gates would pass with nothing compared.
    EXPECT_GT(gates, 0);
}

}  // namespace
