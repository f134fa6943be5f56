#include "app/Screenshots.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/GameWindow.h"
#include "board/Board.h"
#include "engine/AssetPaths.h"
#include "engine/Engine.h"
#include "level/LevelList.h"
#include "play/LevelController.h"
#include "level/UnwinnableLevel.h"
#include "scene/PanelToggle.h"
#include "customers/WaitingSpot.h"
#include "screens/CompletionScreen.h"
#include "screens/CoinFlight.h"
#include "progress/ProgressStore.h"
#include "screens/ScreenSwitcher.h"
#include "sim/AutoPlayer.h"

namespace {

using Moment = std::function<bool()>;

// A shot whose moment has not come in a minute of game time fails rather than waiting for ever.
constexpr int kMostFrames = 3600;
// After the moment, the frames that let the pop-ins (0.3 s) finish.
constexpr int kSettleFrames = 24;
constexpr int kGatesAndObstaclesLevel = 25;

bool Shown(const engine::Ref<engine::GameObject>& screen) { return screen && screen->activeInHierarchy(); }

// The level's board stands and the loading cover has lifted.
bool LevelOnShow() {
    const ScreenSwitcher& screens = ScreenSwitcher::Instance();
    return LevelController::Instance().board && !screens.isLoading && Shown(screens.playScreen);
}

// Half the reward coins have landed in the coin counter, which shows their pay.
bool CoinsLanding() {
    const ScreenSwitcher& screens = ScreenSwitcher::Instance();
    if (!Shown(screens.CompletionScreen)) return false;
    const auto* complete = screens.CompletionScreen->GetComponent<CompletionScreen>();
    if (!complete || !Shown(complete->coinFlight)) return false;
    const auto* flight = complete->coinFlight->GetComponent<CoinFlight>();
    return flight && 2 * flight->landedCoins >= static_cast<int>(flight->coinObjects.size());
}

// Customers wait on three spots, each spot showing its customer's symbol.
bool SpotsTaken() {
    if (!LevelOnShow()) return false;
    int taken = 0;
    for (const WaitingSpot* spot : engine::scene().FindObjectsOfType<WaitingSpot>()) taken += spot->IsEmpty() ? 0 : 1;
    return taken >= 3;
}

bool FailureShown() { return Shown(ScreenSwitcher::Instance().failureScreen); }

// The moment comes kSettleFrames frames after `condition` first holds.
Moment Settled(std::function<bool()> condition) {
    return [condition = std::move(condition), frames = -1]() mutable {
        if (frames < 0 && condition()) frames = 0;
        return frames >= 0 && frames++ >= kSettleFrames;
    };
}

// The outcome screen holds still: the bot is taken off before it presses continue or try again.
Moment OutcomeHeld(std::function<bool()> outcome) {
    return Settled([outcome = std::move(outcome)] {
        if (!outcome()) return false;
        if (engine::GameObject* bot = engine::scene().Find("Autopilot")) bot->SetActive(false);
        return true;
    });
}

const PanelToggle& SettingsGear() {
    const PanelToggle* gear = engine::scene().FindObjectOfType<PanelToggle>();
    if (!gear) throw std::runtime_error("the settings gear is missing");
    return *gear;
}

// Once the level is on show, the gear is pressed and released through the pointer, as a player
// taps it (the click lands on the release); the moment comes once its panel has settled open.
Moment SettingsOpened() {
    return [onShow = Settled(LevelOnShow), panelOpen = Moment(), pressed = false]() mutable {
        if (panelOpen) return panelOpen();
        engine::Input& input = engine::engine().input();
        if (!pressed) {
            if (!onShow()) return false;
            input.PressPointer(AutoPlayer::CentreOf(SettingsGear().gameObject()));
            pressed = true;
        } else {
            input.ReleasePointer();
            panelOpen = Settled([] { return Shown(SettingsGear().panel); });
        }
        return false;
    };
}

struct Shot {
    const char* file;
    int level;
    bool autoplay;
    std::function<Moment()> moment;  // fresh state for every shot
    bool unwinnable = false;         // played on UnwinnableLevelText(), as the bot wins every shipped level
};


}  // namespace

int WriteScreenshots(const std::filesystem::path& folder, int width, int height, std::ostream& err) {
    std::vector<std::string> levels;
    try {
        levels = LoadLevelList(engine::AssetPaths::ForRunningProgram().levels.string());
    } catch (const std::exception& error) {
        err << "mealtide: " << error.what() << "\n";
        return 1;
    }
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        err << "mealtide: " << folder.string() << ": cannot be made: " << folderError.message() << "\n";
        return 1;
    }
    // No screen is needed: the window draws offscreen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);

    const Shot shots[] = {
        {"level-0-start.png", 0, false, [] { return Settled(LevelOnShow); }},
        {"gates-and-obstacles.png", kGatesAndObstaclesLevel, false, [] { return Settled(LevelOnShow); }},
        {"complete.png", 0, true, [] { return Moment(CoinsLanding); }},  // the card has popped in by then
        {"symbols.png", kGatesAndObstaclesLevel, true, [] { return OutcomeHeld(SpotsTaken); }},
        {"fail.png", 0, true, [] { return OutcomeHeld(FailureShown); }, /*unwinnable=*/true},
        {"settings.png", 0, false, SettingsOpened},
    };
    int status = 0;
    for (const Shot& shot : shots) {
        GameWindowOptions options;
        options.levelTexts = shot.unwinnable ? std::vector<std::string>{UnwinnableLevelText()} : levels;
        options.settings = std::make_unique<engine::MemorySettingsStore>();
        options.settings->SetInt(ProgressStore::kLevelKey, shot.level);
        options.seed = 1;
        options.window.width = width;
        options.window.height = height;
        options.autoplay = shot.autoplay;
        options.screenshot = (folder / shot.file).string();
        options.frames = kMostFrames;
        options.shootWhen = shot.moment();
        if (RunGameWindow(std::move(options), err) != 0) status = 1;
    }
    return status;
}
