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
#include "customers/CollectSlotCtr.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "level/LevelFile.h"
#include "level/MealtideGame.h"
#include "presentation/ShakeManager.h"
#include "shelf/ProductCtr.h"
#include "shell/AudioManager.h"
#include "shell/ClientQuillonManager.h"
#include "shell/CompleteUI.h"
#include "shell/DataManager.h"
#include "shell/GameManager.h"
#include "shell/GemObject.h"
#include "shell/RecordingAnalyticsSdk.h"
#include "shell/UIManager.h"
#include "shell/VibrationManager.h"
#include "support/BoardFixture.h"

class IdleSpots : public CollectSlotCtr {
public:
    void GenerateCollectSlot() override {}
};

class IdleShelf : public ProductCtr {
public:
    void Refresh() override {}
    void GenerateColorNumber(const std::vector<int>&) override {}
    void GenerateProductStart() override {}
};

class ShellFixture : public ::testing::Test {
protected:
    static constexpr int kLevels = 3;
    static constexpr int kFramesPerSecond = 60;
    const engine::Sprite kSoundOn{"sound_on"}, kSoundOff{"sound_off"};
    const engine::Sprite kVibrationOn{"vibration_on"}, kVibrationOff{"vibration_off"};

    ShellFixture() {
        // The board templates outlive BoardFixture's holder, which the first load destroys.
        slotTemplate = board.references.slotTemplate;
        humanTemplate = board.references.humanTemplate;
        chessTemplate = board.references.chessTemplate;
        ClientQuillonManager::SetSdk(&sdk);
        engine.RegisterScene(0, [this](engine::Scene& scene) { scene.Build([&] { BuildScene(scene); }); });
        engine.LoadScene(0);
    }
    ~ShellFixture() override { ClientQuillonManager::SetSdk(nullptr); }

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
        for (int left = game->chessData.humanCount; left > 0; --left) game->CheckComplete();
    }
    // The level the current board was read from.
    int BoardLevel() const { return game->chessData.colorCount; }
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
            {"MainMenu", ui->MainMenuUI.get()}, {"InGame", ui->InGameUI.get()},   {"Complete", ui->CompleteUI.get()},
            {"Fail", ui->FailUI.get()},         {"Setting", ui->SettingUI.get()}, {"Loading", ui->LoadingUI.get()}};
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
    UIManager* ui = nullptr;
    DataManager* data = nullptr;
    MealtideGame* game = nullptr;
    ClientQuillonManager* bridge = nullptr;
    AudioManager* audio = nullptr;
    VibrationManager* vibration = nullptr;
    GameManager* gameManager = nullptr;
    ShakeManager* shake = nullptr;
    CompleteUI* completeUI = nullptr;
    GemObject* gems = nullptr;
    engine::GameObject* coinCounter = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Image* soundButton = nullptr;
    engine::Image* vibrationButton = nullptr;

private:
    static std::string LevelText(int level) {
        ChessData record;
        record.colorCount = level;  // tells the levels apart
        record.humanCount = 1;
        record.slotsList = {BoardFixture::Cell(0, -3, {0})};
        record.colorHumanList = {0};
        record.colorProductList = {0, 0, 0};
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
        references.slotTemplate = slotTemplate;
        references.humanTemplate = humanTemplate;
        references.chessTemplate = chessTemplate;
        references.m_human.resize(9);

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
        coinText = &coinCounter->AddComponent<engine::Text>();
        soundButton = &Child(setting, "SoundButton").AddComponent<engine::Image>();
        vibrationButton = &Child(setting, "VibrationButton").AddComponent<engine::Image>();

        completeUI = &complete.AddComponent<CompleteUI>();
        engine::GameObject& reward = Child(complete, "CoinEarn");
        completeUI->coinEarnObject = reward;
        completeUI->coinEarnText = Child(reward, "Amount").AddComponent<engine::Text>();
        completeUI->nextButton = Child(complete, "NextButton");
        completeUI->nextImageButton = Child(complete, "NextImage");
        completeUI->moneyIMG = Child(complete, "Money");
        engine::GameObject& flight = Child(complete, "Gems", false);
        completeUI->gemObject = flight;
        gems = &flight.AddComponent<GemObject>();
        gems->target = *coinCounter;
        for (int i = 0; i < coinCount; ++i)
            Child(flight, "Coin").transform().SetPosition({static_cast<float>(i) * 0.1f + 1, 1, 0});

        engine::GameObject& managers = scene.CreateObject("Managers");
        shake = &managers.AddComponent<ShakeManager>();
        data = &managers.AddComponent<DataManager>();
        data->levelText = levelText;
        data->coinText = coinText;
        gameManager = &managers.AddComponent<GameManager>();
        gameManager->debugKeys = debugKeys;
        vibration = &managers.AddComponent<VibrationManager>();
        vibration->vibrationSpr = kVibrationOn;
        vibration->notvibrationSpr = kVibrationOff;
        vibration->vibrationBtn = vibrationButton;
        ui = &managers.AddComponent<UIManager>();
        ui->MainMenuUI = mainMenu;
        ui->InGameUI = inGame;
        ui->CompleteUI = complete;
        ui->FailUI = fail;
        ui->SettingUI = setting;
        ui->LoadingUI = loading;

        audio = &scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        audio->audioSpr = kSoundOn;
        audio->notaudioSpr = kSoundOff;
        audio->audioBtn = soundButton;
        bridge = &scene.CreateObject("ClientQuillonManager").AddComponent<ClientQuillonManager>();

        game = &scene.CreateObject("MealtideGame").AddComponent<MealtideGame>();
        for (int level = 0; level < kLevels; ++level) game->chessDataJsonArray.push_back(LevelText(level));
        game->collectSlotCtr = scene.CreateObject("CollectSlotCtr").AddComponent<IdleSpots>();
        game->productCtr = scene.CreateObject("ProductCtr").AddComponent<IdleShelf>();
    }

    engine::Template slotTemplate, humanTemplate, chessTemplate;
};
