#pragma once
// The game shell's scene, built as scene 0 on a fresh in-memory store (seed 1): the managers, the
// analytics bridge on a recording service, the sound and vibration switches (scene values off), the
// six screens as plain objects (the completion screen with its reward group, buttons, money picture
// and a flight of coinCount coins towards the coin counter) and the real level controller on a list
// of kLevels levels of one customer each. The spots and the shelf stay idle: the tests win a level
// by counting its customers out and lose it by asking for the failure screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ReferenceManager.h"
#include "customers/WaitingSpots.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "level/LevelFile.h"
#include "play/LevelController.h"
#include "presentation/ShakeManager.h"
#include "shelf/Shelf.h"
#include "settings/AudioManager.h"
#include "analytics/AnalyticsBridge.h"
#include "screens/CompletionScreen.h"
#include "progress/ProgressStore.h"
#include "play/GameSetup.h"
#include "screens/CoinFlight.h"
#include "analytics/RecordingAnalyticsSdk.h"
#include "screens/ScreenSwitcher.h"
#include "settings/VibrationManager.h"
#include "support/BoardFixture.h"

class IdleSpots : public WaitingSpots {
public:
    void Rebuild() override {}
};

class IdleShelf : public Shelf {
public:
    void Refresh() override {}
    void SetSupply(const std::vector<int>&) override {}
    void FillColumns() override {}
};

class ShellFixture : public ::testing::Test {
protected:
    static constexpr int kLevels = 3;
    static constexpr int kFramesPerSecond = 60;
    const engine::Sprite kSoundOn{"sound_on"}, kSoundOff{"sound_off"};
    const engine::Sprite kVibrationOn{"vibration_on"}, kVibrationOff{"vibration_off"};

    ShellFixture() {
        // The board templates outlive BoardFixture's holder, which the first load destroys.
        cellTemplate = board.references.cellTemplate;
        customerTemplate = board.references.customerTemplate;
        boardTemplate = board.references.boardTemplate;
        AnalyticsBridge::SetSdk(&sdk);
        engine.RegisterScene(0, [this](engine::Scene& scene) { scene.Build([&] { BuildScene(scene); }); });
        engine.LoadScene(0);
    }
    ~ShellFixture() override { AnalyticsBridge::SetSdk(nullptr); }

    // Builds the scene anew between frames; the stored settings stay.
    void Reload() { engine.LoadScene(0); }

    void StepFrames(int frames) { board.StepFrames(frames); }
    // The fixed-step frames a wait of this many seconds takes.
    static int FramesOf(double seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6)); }
    // Steps until done holds (checked after every frame); returns the frames taken, or -1.
    int FramesUntil(const std::function<bool()>& done, int maxFrames = kFramesPerSecond * 10) {
        for (int frames = 1; frames <= maxFrames; ++frames) {
            engine.Step();
            if (done()) return frames;
        }
        return -1;
    }
    // Runs the first frame's loading pass to its end.
    void LoadFirstLevel() { ASSERT_GT(FramesUntil([&] { return !ui->isLoading; }), 0); }

    // Every customer of the level leaves, as the customers would count themselves out.
    void WinLevel() {
        for (int left = game->levelData.customerCount; left > 0; --left) game->CountCustomerOut();
    }
    // The level the current board was read from.
    int BoardLevel() const { return game->levelData.colorCount; }
    int StoredLevel() const { return engine.settings().GetInt("LevelGame"); }
    int Coins() const { return engine.settings().GetInt("Coin"); }

    // Service calls as "name@frame", notifications with their level: "NotifyLevelStarted 0@61".
    static std::string CallsText(const std::vector<RecordingAnalyticsSdk::Call>& calls) {
        std::string text;
        for (const auto& call : calls) {
            if (!text.empty()) text += ", ";
            text += call.name;
            if (call.name.starts_with("Notify")) text += " " + std::to_string(call.level);
            text += "@" + std::to_string(std::lround(call.time * kFramesPerSecond));
        }
        return text;
    }

    // The shown screens by name, in field order, such as "InGame Setting".
    std::string ScreensShown() const {
        const std::pair<const char*, engine::GameObject*> screens[] = {
            {"MainMenu", ui->mainMenuScreen.get()}, {"InGame", ui->playScreen.get()},   {"Complete", ui->CompletionScreen.get()},
            {"Fail", ui->failureScreen.get()},         {"Setting", ui->settingsPanel.get()}, {"Loading", ui->loadingCover.get()}};
        std::string shown;
        for (const auto& [name, screen] : screens)
            if (screen->activeSelf()) shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown;
    }

    RecordingAnalyticsSdk sdk;  // outlives the scene's bridges
    BoardFixture board;
    engine::Engine& engine = board.engine;
    // Scene values of the next build.
    int coinCount = 10;
    bool debugKeys = false;
    int sceneBuilds = 0;

    // The current build's parts.
    ScreenSwitcher* ui = nullptr;
    ProgressStore* data = nullptr;
    LevelController* game = nullptr;
    AnalyticsBridge* bridge = nullptr;
    AudioManager* audio = nullptr;
    VibrationManager* vibration = nullptr;
    GameSetup* gameManager = nullptr;
    ShakeManager* shake = nullptr;
    CompletionScreen* completionScreen = nullptr;
    CoinFlight* gems = nullptr;
    engine::GameObject* coinCounter = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Image* soundButton = nullptr;
    engine::Image* vibrationButton = nullptr;

private:
    static std::string LevelText(int level) {
        LevelData record;
        record.colorCount = level;  // tells the levels apart
        record.customerCount = 1;
        record.cells = {BoardFixture::CellRecord(0, -3, {0})};
        record.customerColors = {0};
        record.supply = {0, 0, 0};
        return WriteLevelText(record);
    }

    static engine::GameObject& Child(engine::GameObject& parent, const char* name, bool active = true) {
        engine::GameObject& go = parent.scene().CreateObject(name, &parent);
        go.SetActive(active);
        return go;
    }

    void BuildScene(engine::Scene& scene) {
        ++sceneBuilds;
        engine::GameObject& camera = scene.CreateObject("Camera");
        camera.AddComponent<engine::Camera>().isMain = true;
        auto& references = scene.CreateObject("References").AddComponent<ReferenceManager>();
        references.cameraMain = camera;
        references.cellTemplate = cellTemplate;
        references.customerTemplate = customerTemplate;
        references.boardTemplate = boardTemplate;
        references.customerMaterials.resize(9);

        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& mainMenu = Child(canvas, "MainMenuUI");
        engine::GameObject& inGame = Child(canvas, "InGameUI");
        engine::GameObject& complete = Child(canvas, "CompleteUI", false);
        engine::GameObject& fail = Child(canvas, "FailUI", false);
        engine::GameObject& setting = Child(canvas, "SettingUI", false);
        engine::GameObject& loading = Child(canvas, "LoadingUI", false);

        levelText = &Child(inGame, "LevelText").AddComponent<engine::Text>();
        coinCounter = &Child(inGame, "CoinCounter");
        coinCounter->transform().SetPosition({3, 8, 0});
        coinCounter->AddComponent<engine::RectTransform>();
        coinText = &coinCounter->AddComponent<engine::Text>();
        soundButton = &Child(setting, "SoundButton").AddComponent<engine::Image>();
        vibrationButton = &Child(setting, "VibrationButton").AddComponent<engine::Image>();

        completionScreen = &complete.AddComponent<CompletionScreen>();
        engine::GameObject& reward = Child(complete, "CoinEarn");
        completionScreen->coinEarnObject = reward;
        completionScreen->coinEarnText = Child(reward, "Amount").AddComponent<engine::Text>();
        completionScreen->nextButton = Child(complete, "NextButton");
        completionScreen->nextImageButton = Child(complete, "NextImage");
        completionScreen->moneyIMG = Child(complete, "Money");
        engine::GameObject& flight = Child(complete, "Gems", false);
        completionScreen->coinFlight = flight;
        gems = &flight.AddComponent<CoinFlight>();
        gems->target = coinCounter->GetComponent<engine::RectTransform>();
        for (int i = 0; i < coinCount; ++i) {
            engine::GameObject& coin = Child(flight, "Coin");
            coin.AddComponent<engine::RectTransform>();
            coin.transform().SetPosition({static_cast<float>(i) * 0.1f + 1, 1, 0});
        }

        engine::GameObject& managers = scene.CreateObject("Managers");
        shake = &managers.AddComponent<ShakeManager>();
        data = &managers.AddComponent<ProgressStore>();
        data->levelText = levelText;
        data->coinText = coinText;
        gameManager = &managers.AddComponent<GameSetup>();
        gameManager->debugKeys = debugKeys;
        vibration = &managers.AddComponent<VibrationManager>();
        vibration->vibrationSpr = kVibrationOn;
        vibration->notvibrationSpr = kVibrationOff;
        vibration->vibrationBtn = vibrationButton;
        ui = &managers.AddComponent<ScreenSwitcher>();
        ui->mainMenuScreen = mainMenu;
        ui->playScreen = inGame;
        ui->CompletionScreen = complete;
        ui->failureScreen = fail;
        ui->settingsPanel = setting;
        ui->loadingCover = loading;

        audio = &scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        audio->audioSpr = kSoundOn;
        audio->notaudioSpr = kSoundOff;
        audio->audioBtn = soundButton;
        bridge = &scene.CreateObject("ClientQuillonManager").AddComponent<AnalyticsBridge>();

        game = &scene.CreateObject("MealtideGame").AddComponent<LevelController>();
        for (int level = 0; level < kLevels; ++level) game->levelTexts.push_back(LevelText(level));
        game->waitingSpots = scene.CreateObject("CollectSlotCtr").AddComponent<IdleSpots>();
        game->shelf = scene.CreateObject("ProductCtr").AddComponent<IdleShelf>();
    }

    engine::Template cellTemplate, customerTemplate, boardTemplate;
};
