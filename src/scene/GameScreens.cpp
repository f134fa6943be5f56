#include "scene/GameScreens.h"

#include <string>

#include "engine/Scene.h"
#include "presentation/AnimateScaleBubble.h"
#include "scene/CoinLockButton.h"
#include "scene/PanelToggle.h"
#include "scene/UiFigures.h"
#include "shell/AudioManager.h"
#include "shell/CompleteUI.h"
#include "shell/GemObject.h"
#include "shell/UIManager.h"
#include "shell/VibrationManager.h"

using engine::Color;
using engine::GameObject;
using ui_figures::AddButton;
using ui_figures::AddFullRect;
using ui_figures::AddImage;
using ui_figures::AddRect;
using ui_figures::AddText;
using ui_figures::Placement;

namespace {

const Color kInk{0.16f, 0.20f, 0.34f, 1};
const Color kPanel{1, 1, 1, 0.92f};
const Color kDim{0.10f, 0.12f, 0.22f, 0.55f};
const Color kGreen{0.26f, 0.74f, 0.36f, 1};
const Color kOrange{1.0f, 0.58f, 0.16f, 1};
const Color kBlue{0.25f, 0.56f, 0.95f, 1};
const Color kGold{1.0f, 0.80f, 0.15f, 1};
const Color kCover{0.98f, 0.82f, 0.42f, 1};

const engine::Vec2 kTop{0.5f, 1};
const engine::Vec2 kTopLeft{0, 1};
const engine::Vec2 kTopRight{1, 1};
const engine::Vec2 kCentre{0.5f, 0.5f};
const engine::Vec2 kCoinCounterCentre{-540 + 40 + 150, 960 - 60 - 50};  // from the screen centre, reference units

struct InGame {
    engine::Text* levelText;
    engine::Text* coinText;
    engine::Animation* coinAnim;
    std::vector<engine::Ref<engine::RectTransform>> topUI;
};

InGame BuildInGame(GameObject& screen, UIManager& screens, LockByCoin& shelfLock) {
    engine::Image& counter = AddImage(screen, "CoinCounter", {kTopLeft, {40, -60}, {300, 100}}, kPanel);
    AddImage(counter.gameObject(), "CoinIcon", {{0, 0.5f}, {10, 0}, {80, 80}}, kGold, "coin");
    engine::Text& coins = AddText(counter.gameObject(), "CoinText", {{0, 0.5f}, {100, 0}, {190, 90}}, "0", 60, kInk);
    auto& coinAnim = counter.gameObject().AddComponent<engine::Animation>();
    coinAnim.clips = {"CoinCollect"};

    engine::Text& level = AddText(screen, "LevelText", {kTop, {0, -60}, {420, 110}}, "Lvl 1", 80, kInk);
    engine::Button& previous = AddButton(screen, "PreviousButton", {kTop, {-330, -200}, {150, 90}}, kBlue, "<", 60);
    previous.onClick.Subscribe<&UIManager::OnClick_Previous>(&screens);
    engine::Button& next = AddButton(screen, "NextButton", {kTop, {330, -200}, {150, 90}}, kBlue, ">", 60);
    next.onClick.Subscribe<&UIManager::OnClick_Next>(&screens);

    engine::Button& buy = AddButton(screen, "UnlockButton", {{1, 0}, {-40, 60}, {380, 120}}, kOrange, "");
    AddImage(buy.gameObject(), "CoinIcon", {{0, 0.5f}, {20, 0}, {70, 70}}, kGold, "coin");
    AddText(buy.gameObject(), "Label", {{0, 0.5f}, {100, 0}, {270, 110}}, "Open " + std::to_string(shelfLock.Price), 56,
            Color::White());
    auto& buyer = buy.gameObject().AddComponent<CoinLockButton>();
    buyer.lock = shelfLock;
    buy.onClick.Subscribe<&CoinLockButton::OnClick_Buy>(&buyer);
    return {&level, &coins, &coinAnim,
            {counter.gameObject().GetComponent<engine::RectTransform>(), level.gameObject().GetComponent<engine::RectTransform>()}};
}

void BuildSettings(GameObject& screen, AudioManager& audio, VibrationManager& vibration) {
    engine::Button& gear = AddButton(screen, "SettingsButton", {kTopRight, {-40, -60}, {110, 100}}, kInk, "...", 60);
    // Below the level buttons, so an open panel never hides them.
    GameObject& panel = AddImage(screen, "Panel", {kTopRight, {-40, -270}, {500, 300}}, kPanel).gameObject();
    auto& toggle = gear.gameObject().AddComponent<PanelToggle>();
    toggle.panel = panel;
    gear.onClick.Subscribe<&PanelToggle::OnClick_Toggle>(&toggle);

    engine::Button& sound = AddButton(panel, "SoundButton", {{0, 1}, {30, -30}, {110, 110}}, kGreen, "");
    AddText(panel, "SoundLabel", {{0, 1}, {160, -40}, {320, 90}}, "Sound", 56, kInk);
    audio.audioBtn = sound.gameObject().GetComponent<engine::Image>();
    audio.audioSpr = engine::Sprite{"circle"};
    audio.notaudioSpr = engine::Sprite{"ring"};
    sound.onClick.Subscribe<&AudioManager::SetAudio>(&audio);

    engine::Button& buzz = AddButton(panel, "VibrationButton", {{0, 1}, {30, -160}, {110, 110}}, kGreen, "");
    AddText(panel, "VibrationLabel", {{0, 1}, {160, -170}, {320, 90}}, "Vibration", 56, kInk);
    vibration.vibrationBtn = buzz.gameObject().GetComponent<engine::Image>();
    vibration.vibrationSpr = engine::Sprite{"circle"};
    vibration.notvibrationSpr = engine::Sprite{"ring"};
    buzz.onClick.Subscribe<&VibrationManager::OnClick_SetVibration>(&vibration);
    panel.SetActive(false);
}

void BuildComplete(GameObject& screen, UIManager& screens) {
    AddImage(screen, "Dim", {kCentre, {0, 0}, {1080, 1920}}, kDim);
    AddImage(screen, "Card", {kCentre, {0, 80}, {820, 900}}, kPanel).gameObject().AddComponent<AnimateScaleBubble>();
    AddText(screen, "Title", {kCentre, {0, 420}, {760, 140}}, "Level complete!", 84, kInk);

    auto& complete = screen.AddComponent<CompleteUI>();
    complete.moneyIMG = AddImage(screen, "Money", {kCentre, {0, 180}, {260, 260}}, kGold, "coin").gameObject();
    GameObject& earned = AddRect(screen, "CoinEarn", {kCentre, {0, -40}, {600, 140}});
    complete.coinEarnObject = earned;
    complete.coinEarnText = AddText(earned, "CoinEarnText", {kCentre, {0, 0}, {600, 140}}, "$0", 110, kOrange);

    engine::Button& next = AddButton(screen, "ContinueButton", {kCentre, {0, -260}, {520, 150}}, kGreen, "Continue", 72);
    next.onClick.Subscribe<&CompleteUI::OnClick_Next>(&complete);
    complete.nextButton = next.gameObject();
    complete.nextImageButton = AddImage(screen, "ContinueArrow", {kCentre, {200, -260}, {70, 70}}, Color::White(), "circle").gameObject();

    // Ten coins start on the money picture and fly to the coin counter at the top.
    GameObject& flight = AddRect(screen, "CoinFlight", {kCentre, {0, 180}, {0, 0}});
    auto& gems = flight.AddComponent<GemObject>();
    for (int i = 0; i < 10; ++i) AddImage(flight, "Coin_" + std::to_string(i), {kCentre, {0, 0}, {90, 90}}, kGold, "coin");
    GameObject& target = flight.scene().CreateObject("CoinTarget", &screen);  // not a coin: beside the flight
    target.transform().SetLocalPosition({kCoinCounterCentre.x, kCoinCounterCentre.y - 180, 0});
    gems.target = target;
    complete.gemObject = flight;
    flight.SetActive(false);  // the reward pass shows it when the coins are to fly
    screens.CompleteUI = screen;
}

void BuildFail(GameObject& screen, UIManager& screens) {
    AddImage(screen, "Dim", {kCentre, {0, 0}, {1080, 1920}}, kDim);
    AddImage(screen, "Card", {kCentre, {0, 60}, {820, 700}}, kPanel).gameObject().AddComponent<AnimateScaleBubble>();
    AddText(screen, "Title", {kCentre, {0, 300}, {760, 140}}, "Out of spots!", 84, kInk);
    AddText(screen, "Hint", {kCentre, {0, 140}, {760, 120}}, "Nobody can be served", 56, kInk);
    engine::Button& retry = AddButton(screen, "TryAgainButton", {kCentre, {0, -120}, {520, 150}}, kOrange, "Try again", 72);
    retry.onClick.Subscribe<&UIManager::OnClick_TryAgain>(&screens);
}

void BuildMainMenu(GameObject& screen, UIManager& screens) {
    AddImage(screen, "Dim", {kCentre, {0, 0}, {1080, 1920}}, kDim);
    AddText(screen, "Title", {kCentre, {0, 300}, {900, 200}}, "Mealtide", 140, Color::White());
    engine::Button& play = AddButton(screen, "PlayButton", {kCentre, {0, -100}, {520, 160}}, kGreen, "Play", 80);
    play.onClick.Subscribe<&UIManager::Show_InGameUI>(&screens);
}

void BuildLoading(GameObject& screen) {
    AddImage(screen, "Cover", {kCentre, {0, 0}, {1080 * 3, 1920 * 3}}, kCover);
    AddText(screen, "Title", {kCentre, {0, 80}, {900, 200}}, "Mealtide", 140, Color::White());
    AddText(screen, "Loading", {kCentre, {0, -120}, {700, 100}}, "Loading...", 64, kInk);
}

}  // namespace

GameScreens BuildScreens(engine::Scene& scene, UIManager& screens, AudioManager& audio, VibrationManager& vibration,
                         LockByCoin& shelfLock) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto screen = [&](const char* name) -> GameObject& {
        GameObject& go = AddFullRect(canvas, name);
        go.SetActive(false);
        return go;
    };
    GameObject& inGame = screen("InGameUI");
    GameObject& setting = screen("SettingUI");
    GameObject& mainMenu = screen("MainMenuUI");
    GameObject& complete = screen("CompleteUI");
    GameObject& fail = screen("FailUI");
    GameObject& loading = screen("LoadingUI");

    const InGame hud = BuildInGame(inGame, screens, shelfLock);
    BuildSettings(setting, audio, vibration);
    BuildMainMenu(mainMenu, screens);
    BuildComplete(complete, screens);
    BuildFail(fail, screens);
    BuildLoading(loading);

    screens.MainMenuUI = mainMenu;
    screens.InGameUI = inGame;
    screens.FailUI = fail;
    screens.SettingUI = setting;
    screens.LoadingUI = loading;
    return {hud.levelText, hud.coinText, hud.coinAnim, hud.topUI};
}
