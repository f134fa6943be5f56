// The Hint button in a real window stepping on measured frame times, pressed as a quick click does
// it: the press and the release reach the game in the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Engine.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "platform/Window.h"
#include "play/FirstLevelHint.h"
#include "presentation/HandAnimate.h"
#include "presentation/HandPointer.h"
#include "scene/GameScene.h"
#include "progress/ProgressStore.h"
#include "screens/HintButton.h"
#include "screens/ScreenSwitcher.h"
#include "sim/AutoPlayer.h"
#include "sim/TapScript.h"
#include "solver/PlanHint.h"
#include "solver/LiveGame.h"
#include "support/Fingertip.h"

using namespace engine;

namespace {

constexpr int kMostFrames = 600;

class HintWindow {
public:
    // levelIndex 0 on a fresh store: the first level's own hand points too. Without the stored plans
    // every hint is searched for.
    explicit HintWindow(int levelIndex, bool storedPlans = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a developer may pick another driver
        const std::string levels = std::string(MEALTIDE_ASSETS_DIR) + "/levels";
        settings_.levelTexts = LoadLevelList(levels);
        if (storedPlans)
            for (const std::filesystem::path& level : ListLevelFolder(levels)) settings_.levelPlans.push_back(ReadStoredPlan(level));
        auto store = std::make_unique<MemorySettingsStore>();
        store->SetInt(ProgressStore::kLevelKey, levelIndex);
        engine_ = std::make_unique<Engine>(EngineOptions{.seed = 1, .settings = std::move(store), .screenWidth = 180, .screenHeight = 320});
        engine_->RegisterScene(0, [this](Scene& scene) { BuildGameScene(scene, settings_); });
        window_ = std::make_unique<platform::Window>(platform::WindowOptions{.width = 180, .height = 320, .assetsFolder = MEALTIDE_ASSETS_DIR});
        engine_->LoadScene(0);
        // Until the board stands still: a settled reading exists.
        RunUntil([] { return !ScreenSwitcher::Instance().isLoading && LiveGame::Settled(LevelController::Instance(), 1000); });
    }

    Engine& engine() { return *engine_; }

    void RunFrame() { ASSERT_TRUE(window_->RunFrame(*engine_)); }
    template <class Done>
    void RunUntil(Done done) {
        for (int i = 0; i < kMostFrames && !done(); ++i) RunFrame();
        ASSERT_TRUE(done()) << "not within " << kMostFrames << " frames";
    }

    void ClickHint() {
        HintButton* hint = engine_->scene().FindObjectOfType<HintButton>();
        ASSERT_NE(hint, nullptr);
        engine_->input().PressPointer(AutoPlayer::CentreOf(hint->gameObject()));
        engine_->input().ReleasePointer();
    }

    bool Answered() {
        const GameObject* note = engine_->scene().Find("NoWinNote");
        return HandPointer::Instance().pointing() || (note && note->activeInHierarchy());
    }

private:
    GameSceneSettings settings_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<platform::Window> window_;
};

// Whether a tap where the hand's fingertip is seen picks a cell of the settled board whose customer a
// tap would release now.
bool PointsAtAReleasableCustomer(const GameObject& hand) {
    LevelController& game = LevelController::Instance();
    const std::optional<LiveGame> live = LiveGame::Settled(game, 1000);
    const Cell* picked = CellUnderFingertip(hand);
    if (!live || !picked) return false;
    const SettledModel model(live->level);
    for (int cell : model.Releasable(live->state))
        if (live->cells[static_cast<size_t>(cell)] == picked) return true;
    return false;
}

}  // namespace

TEST(HintWindow, AQuickClickOnTheFirstLevelShowsTheHintsHandAlone) {
    HintWindow window(0);
    window.ClickHint();
    window.RunUntil([&] { return window.Answered(); });
    HandPointer& mouse = HandPointer::Instance();
    ASSERT_TRUE(mouse.pointing());
    window.RunFrame();
    EXPECT_TRUE(mouse.hand->gameObject().activeInHierarchy());
    EXPECT_TRUE(PointsAtAReleasableCustomer(mouse.hand->gameObject()));
    const FirstLevelHint* firstLevelHint = window.engine().scene().FindObjectOfType<FirstLevelHint>();
    ASSERT_NE(firstLevelHint, nullptr);
    EXPECT_FALSE(firstLevelHint->hand->activeSelf()) << "two hands point at once";
}

TEST(HintWindow, AStillWindowKeepsItsFrameRateWhileTheHintIsWorkedOut) {
    HintWindow window(39);  // a level whose search from the start takes several frames
    double longestSleep = 0;
    for (int i = 0; i < 10; ++i) {
        window.RunFrame();
        longestSleep = std::max(longestSleep, window.engine().SecondsUntilScheduledWork());
    }
    ASSERT_GT(longestSleep, 2.0 / 60) << "the still board should let the window sleep";

    // A slice of a frame so thin that the search spans frames on any machine.
    constexpr double kThinSlice = 0.0002;
    window.engine().scene().FindObjectOfType<HintButton>()->source = std::make_unique<PlanHint>(kThinSlice);
    window.ClickHint();
    int thinkingFrames = 0;
    for (window.RunFrame(); !window.Answered() && thinkingFrames < 30; window.RunFrame()) {
        ++thinkingFrames;
        EXPECT_EQ(window.engine().SecondsUntilScheduledWork(), 0) << "after " << thinkingFrames << " frames";
    }
    EXPECT_GT(thinkingFrames, 0);
}

TEST(HintWindow, AtTheStartOfAHardLevelTheStoredPlanAnswersAtOnce) {
    // Searched for, this level's first hint takes several frames.
    HintWindow window(39, /*storedPlans=*/true);
    window.ClickHint();
    for (int frame = 0; frame < 2 && !window.Answered(); ++frame) window.RunFrame();
    ASSERT_TRUE(HandPointer::Instance().pointing());
    EXPECT_TRUE(PointsAtAReleasableCustomer(HandPointer::Instance().hand->gameObject()));
}
