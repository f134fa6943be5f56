// The play screen of the real scene, pressed by position as a player would: restart, the first
// level's hint, the symbols switch and the coin counter during the reward.
#include <gtest/gtest.h>

#include <memory>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "board/Chess.h"
#include "board/Slot.h"
#include "customers/CollectSlot.h"
#include "customers/Human.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UiSystem.h"
#include "level/LevelList.h"
#include "level/MealtideGame.h"
#include "presentation/ColorSymbol.h"
#include "presentation/FirstLevelHint.h"
#include "scene/GameScene.h"
#include "shell/ClientQuillonManager.h"
#include "shell/ColorSymbolManager.h"
#include "shell/CompleteUI.h"
#include "shell/DataManager.h"
#include "shell/GemObject.h"
#include "shell/RecordingAnalyticsSdk.h"
#include "shell/UIManager.h"
#include "sim/AutoPlayer.h"

namespace {

// Runs the whole game scene on an in-memory store and acts on it as a player would, by pressing
// buttons at their screen position and by tapping board cells. Start builds a fresh game from the
// given progress and screen size, and a test may call it several times. Results are read from the
// scene objects, the settings and the recorded notifications. Time moves only when a test steps
// the engine, so each press or tap is followed by the frames its effect needs.
class PlayScreen : public ::testing::Test {
protected:
    // The game on a store that may already hold progress; steps past the loading cover.
    void Start(std::unique_ptr<engine::MemorySettingsStore> store = std::make_unique<engine::MemorySettingsStore>(),
               int width = 1080, int height = 1920) {
        ClientQuillonManager::SetSdk(nullptr);  // the bridge records on its own
        // Assigning directly would construct the new engine while the old one still lives, hence
        // the separate reset.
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

    // Goes through the pointer instead of calling the button's handler. The position is worked out
    // at the moment of the press, so the button must already be where the player would see it.
    void Press(const char* name) {
        engine_->input().PressPointer(AutoPlayer::CentreOf(Find(name)));
        engine_->Step();
        engine_->input().ReleasePointer();
        engine_->Step();
    }

    std::string Notifications() const {
        // The cast relies on Start having cleared the SDK, which leaves the recording one in
        // place. Calls are joined in the order they were made, each closed by a semicolon and a
        // space, so expected texts end that way too.
        auto* sdk = dynamic_cast<RecordingAnalyticsSdk*>(&ClientQuillonManager::Instance->sdk());
        std::string text;
        for (const auto& call : sdk->notifications()) text += call.name + " " + std::to_string(call.level) + "; ";
        return text;
    }

    engine::UiRect RectOf(const char* name) {
        return engine_->ui().ScreenRect(*Find(name).GetComponent<engine::RectTransform>());
    }

    int SettingOf(const char* key) { return engine_->settings().GetInt(key); }
    Chess& Board() { return *MealtideGame::Instance().chess; }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PlayScreen, RestartReplaysTheStoredLevelAndReportsTheAttemptAsFailed) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    // The level must be in the store before Start, because the scene reads its progress from
    // there.
    store->SetInt(DataManager::kLevelKey, 4);
    Start(std::move(store));
    // Kept for its address alone; after the restart it must not be dereferenced.
    const Chess* before = &Board();
    Press("RestartButton");
    // The press merely begins the reload; the new board is looked at after the wait below.
    EXPECT_TRUE(UIManager::Instance().isLoading);
    engine_->StepSeconds(1.5);
    EXPECT_NE(&Board(), before);
    EXPECT_EQ(DataManager::Instance().LevelGame(), 4);
    EXPECT_EQ(Notifications(), "NotifyLevelStarted 4; NotifyLevelFailed 4; NotifyLevelStarted 4; ");
}

TEST_F(PlayScreen, TheLevelButtonsStillMoveFreelyBesideRestart) {
    Start();
    Press("NextButton");
    // Lets the loading finish before the next press.
    engine_->StepSeconds(1.5);
    Press("NextButton");
    engine_->StepSeconds(1.5);
    Press("PreviousButton");
    engine_->StepSeconds(1.5);
    EXPECT_EQ(DataManager::Instance().LevelGame(), 1);
    // Moving by the level buttons reports starts alone, with no failed attempt in between, unlike
    // a restart.
    EXPECT_EQ(Notifications(), "NotifyLevelStarted 0; NotifyLevelStarted 1; NotifyLevelStarted 2; NotifyLevelStarted 1; ");
}

TEST_F(PlayScreen, AFreshFirstLevelPointsAtTheFirstReleasableCustomerUntilTheFirstRelease) {
    Start();
    const FirstLevelHint* hint = engine_->scene().FindObjectOfType<FirstLevelHint>();
    engine::GameObject& hand = *hint->hand;
    engine::GameObject& line = *hint->line;
    ASSERT_TRUE(hand.activeInHierarchy());
    ASSERT_TRUE(line.activeInHierarchy());
    Slot* pointed = hint->pointedSlot.get();
    ASSERT_NE(pointed, nullptr);
    // Asking which customer could leave records nothing: the latest tap's ways stay as they were.
    Slot* blocked = nullptr;
    // Finds an occupied cell with no way out. Tapping it gives the board a recorded search to
    // compare against, without releasing anybody.
    for (Slot* slot : Board().slotList)
        if (!slot->IsEmpty() && Board().GetTilePathFinding(slot).empty()) blocked = slot;
    ASSERT_NE(blocked, nullptr);
    Board().TouchSlot(blocked);
    // Copies the cells of each recorded way, so the comparison does not depend on what the board
    // does with its own list afterwards.
    auto ways = [&] {
        std::vector<std::vector<Slot*>> recorded;
        for (const ListSlotData& way : Board().listSlotData) recorded.push_back(way._ListSlot);
        return recorded;
    };
    // The snapshot, the GetReleasableSlot call and the comparison must stay in this order, and
    // ahead of the loop below, which runs path searches of its own.
    const auto afterTap = ways();
    EXPECT_EQ(pointed, Board().GetReleasableSlot());
    EXPECT_EQ(ways(), afterTap);
    // The first in board order that a tap would release: every cell before it would refuse.
    for (Slot* slot : Board().slotList) {
        if (slot == pointed) break;
        EXPECT_TRUE(slot->IsEmpty() || Board().GetTilePathFinding(slot).empty());
    }
    // Compares x and z alone, as the hand may hover at another height than the cell.
    EXPECT_EQ(glm::vec2(hand.transform().position().x, hand.transform().position().z),
              glm::vec2(pointed->transform().position().x, pointed->transform().position().z));

    Board().TouchSlot(pointed);
    engine_->Step();
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_FALSE(line.activeInHierarchy());
    // Stored as a setting, so the hint stays away in later runs as well.
    EXPECT_EQ(SettingOf(FirstLevelHint::kDoneKey), 1);
}

TEST_F(PlayScreen, TheHintShowsOnlyOnTheFirstLevelOfAnInstallThatNeverReleased) {
    struct Case {
        int level;
        bool released;
        bool shown;
    };
    // Each of the two hidden rows breaks one condition: a release already made on level 0, or
    // level 1 with none made.
    for (const Case c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
        auto store = std::make_unique<engine::MemorySettingsStore>();
        store->SetInt(DataManager::kLevelKey, c.level);
        if (c.released) store->SetInt(FirstLevelHint::kDoneKey, 1);
        Start(std::move(store));
        const FirstLevelHint* hint = engine_->scene().FindObjectOfType<FirstLevelHint>();
        EXPECT_EQ(hint->hand->activeInHierarchy(), c.shown) << c.level << " " << c.released;
        EXPECT_EQ(hint->line->activeInHierarchy(), c.shown) << c.level << " " << c.released;
    }
}

TEST_F(PlayScreen, SymbolsStartOnAndTheirSwitchHidesThemEverywhere) {
    Start();
    EXPECT_EQ(SettingOf(ColorSymbolManager::kSymbolsKey), 1);
    EXPECT_EQ(SettingOf(ColorSymbolManager::kFirstRunKey), 1);
    // Counts symbols that can really be seen: one under a switched-off parent is left out, and so
    // is a component without a symbol object.
    auto shownSymbols = [&] {
        int shown = 0;
        for (const ColorSymbol* symbol : engine_->scene().FindObjectsOfType<ColorSymbol>())
            shown += symbol->symbol && symbol->symbol->activeInHierarchy() ? 1 : 0;
        return shown;
    };
    const Human* customer = engine_->scene().FindObjectOfType<Human>();
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->colorSymbol->symbol->activeInHierarchy());
    // rfind from position 0 is a prefix test: it returns 0 just when the name starts with this
    // text.
    EXPECT_EQ(customer->colorSymbol->symbol->GetComponent<engine::SpriteRenderer>()->sprite.name.rfind("symbol_", 0), 0u);
    // Taken before the tap, so it serves as a lower bound once the symbols are back.
    const int customersAndItems = shownSymbols();
    EXPECT_GT(customersAndItems, 9);

    // A claimed spot shows its customer's symbol.
    Board().TouchSlot(Board().GetReleasableSlot());
    engine_->Step();
    const CollectSlot* claimed = nullptr;
    // The board was fresh before this single tap, so an occupied spot is the one the released
    // customer claimed.
    for (const CollectSlot* spot : engine_->scene().FindObjectsOfType<CollectSlot>())
        if (!spot->IsEmpty()) claimed = spot;
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->humanSymbol->colorNumber, claimed->human->colorNumber);
    EXPECT_TRUE(claimed->humanSymbol->symbol->activeInHierarchy());

    // The settings panel has to be open before its switch can be pressed.
    Press("SettingsButton");
    Press("SymbolsButton");
    EXPECT_EQ(SettingOf(ColorSymbolManager::kSymbolsKey), 0);
    EXPECT_EQ(shownSymbols(), 0);
    EXPECT_EQ(Find("SymbolsButtonState").GetComponent<engine::Text>()->text, "OFF");
    // The neighbouring switch must not react to the press.
    EXPECT_EQ(Find("SoundButtonState").GetComponent<engine::Text>()->text, "ON");
    Press("SymbolsButton");
    // At least as many rather than equal, since the claimed spot has added its symbol to the first
    // count.
    EXPECT_GE(shownSymbols(), customersAndItems);
    EXPECT_EQ(Find("SymbolsButtonState").GetComponent<engine::Text>()->text, "ON");
}

TEST_F(PlayScreen, TheCoinCounterStaysInSightAndCountsUpAsTheRewardLands) {
    Start();
    engine::GameObject& counter = Find("CoinCounter");
    const engine::Text& coins = *Find("CoinText").GetComponent<engine::Text>();
    // Win the level by letting every customer go.
    auto& complete = *UIManager::Instance().CompleteUI;
    // Taps a customer on each frame on which one can leave. The limit of 3600 frames, one minute
    // of play, turns a level that cannot be won into a failed assertion instead of an endless
    // loop.
    for (int frames = 0; frames < 60 * 60 && !complete.activeInHierarchy(); ++frames) {
        if (Slot* slot = Board().GetReleasableSlot()) Board().TouchSlot(slot);
        engine_->Step();
    }
    ASSERT_TRUE(complete.activeInHierarchy());
    const engine::Text& reward = *Find("RewardText").GetComponent<engine::Text>();
    const int earned = UIManager::Instance().coinEarn;
    EXPECT_EQ(reward.text, "+" + std::to_string(earned) + " coins");
    // Inactive objects are included in the search, so the flight is found whether or not it is
    // showing.
    const GemObject* flight = engine_->scene().FindObjectsOfType<GemObject>(true).front();
    int lastShown = 0;
    bool sawPart = false;
    // Checks every frame until the next button appears, so a counter that vanished or dropped for
    // a moment would be caught.
    while (!UIManager::Instance().CompleteUI->GetComponent<CompleteUI>()->nextButton->activeInHierarchy()) {
        engine_->Step();
        ASSERT_TRUE(counter.activeInHierarchy());
        const int shown = std::stoi(coins.text);
        EXPECT_GE(shown, lastShown);
        // True once some amount strictly between 0 and the reward was on screen; a jump straight
        // to the total fails.
        sawPart = sawPart || (shown > 0 && shown < earned);
        lastShown = shown;
    }
    EXPECT_TRUE(sawPart);
    // The store began without coins, so the balance shown at the end equals the reward.
    EXPECT_EQ(lastShown, earned);
    EXPECT_EQ(flight->landedCoins, static_cast<int>(flight->listGem.size()));
    EXPECT_EQ(reward.text, "+" + std::to_string(earned) + " coins");
    EXPECT_TRUE(reward.gameObject().activeInHierarchy());
}

// Two rectangles overlap when they do so on both axes. The comparisons are strict, so shared edges
// do not count: 0 to 10 and 10 to 20 are apart.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(PlayScreen, ButtonsAndTheOpenPanelKeepClearOfEachOtherOnTallAndShortScreens) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1080, 1440}}) {
        // An empty store gives level 0 with no release yet, which is what puts the hint line on
        // screen for the comparison.
        Start(std::make_unique<engine::MemorySettingsStore>(), width, height);
        Press("SettingsButton");
        // Nine names make 36 pairs for each screen size; the panel is among them because it was
        // just opened.
        const char* const shown[] = {"CoinCounter", "LevelText", "PreviousButton", "RestartButton", "NextButton",
                                     "SettingsButton", "Panel", "UnlockButton", "FirstLevelHintLine"};
        for (size_t i = 0; i < std::size(shown); ++i)
            for (size_t j = i + 1; j < std::size(shown); ++j)
                EXPECT_FALSE(Overlap(RectOf(shown[i]), RectOf(shown[j])))
                    << shown[i] << " and " << shown[j] << " at " << width << "x" << height;
        // The bottom-left corner stays free for a button of the play screen's own.
        const float scale = engine_->ui().ScaleFactor(*engine_->scene().FindObjectOfType<engine::Canvas>());
        // Written in canvas units and multiplied by the canvas scale, because the rectangles it is
        // compared with are in screen pixels.
        const engine::UiRect corner{{40 * scale, 60 * scale}, {300 * scale, 180 * scale}};
        for (const char* name : shown) EXPECT_FALSE(Overlap(RectOf(name), corner)) << name << " at " << width << "x" << height;
        // Each label of the buy button stands inside it.
        engine::GameObject& buy = Find("UnlockButton");
        const engine::UiRect button = RectOf("UnlockButton");
        for (size_t i = 0; i < buy.childCount(); ++i) {
            const engine::UiRect inside = engine_->ui().ScreenRect(*buy.child(i).GetComponent<engine::RectTransform>());
            if (buy.child(i).name() == "NeedCoins") continue;  // the refusal stands above
            // Checks the sideways extent alone: a label may not stick out to the left or right.
            EXPECT_TRUE(inside.min.x >= button.min.x && inside.max.x <= button.max.x) << buy.child(i).name();
        }
    }
}

TEST_F(PlayScreen, GateCountersStandClearOfTheCustomerAhead) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    store->SetInt(DataManager::kLevelKey, 25);  // a level with gates
    Start(std::move(store));
    const engine::Camera& camera = *engine::Camera::main();
    int gates = 0;
    for (Slot* slot : Board().slotList) {
        // A gate with no cell ahead has nobody to cover, so it is skipped.
        if (slot->eSlotType != SlotType::Slot_Gate || !slot->slotForward) continue;
        ++gates;
        const engine::Vec3 label = slot->textGateNumber->transform().position();
        const float halfHeight = 0.5f * slot->textGateNumber->characterSize;
        // The label's position is taken as its middle. Half its height along the camera's own up
        // direction gives the upper edge as seen on screen, whatever the camera's tilt.
        const engine::Vec3 top = camera.WorldToScreenPoint(label + camera.transform().up() * halfHeight);
        const engine::Vec3 aheadFeet = camera.WorldToScreenPoint(slot->slotForward->transform().position());
        // Screen y grows upward, so a smaller value means the label ends below the feet of whoever
        // stands ahead.
        EXPECT_LT(top.y, aheadFeet.y) << "the counter reaches over the cell ahead";
    }
    // Without a single gate the loop would pass having checked nothing.
    EXPECT_GT(gates, 0);
}

}  // namespace
