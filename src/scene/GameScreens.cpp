#include "scene/GameScreens.h"

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "presentation/AnimateScaleBubble.h"
#include "scene/CoinLockButton.h"
#include "scene/PanelToggle.h"
#include "scene/RewardLabel.h"
#include "scene/SwitchLabel.h"
#include "scene/UiFigures.h"
#include "settings/AudioManager.h"
#include "settings/SymbolSwitch.h"
#include "screens/CompletionScreen.h"
#include "screens/CoinFlight.h"
#include "screens/HintButton.h"
#include "screens/ProgressNotice.h"
#include "screens/ScreenSwitcher.h"
#include "screens/UndoButton.h"
#include "settings/VibrationManager.h"
#include "solver/PlanHint.h"

using engine::Color;
using engine::GameObject;
using ui_figures::AddButton;
using ui_figures::AddFullRect;
using ui_figures::AddImage;
using ui_figures::AddRect;
using ui_figures::AddText;
using ui_figures::AtTheSides;
using ui_figures::Placement;

namespace {

const Color kInk{0.16f, 0.20f, 0.34f, 1};
const Color kPanel{1, 1, 1, 0.92f};
// Just over half opaque, so the board still shows through behind the completion, failure and menu
// screens.
const Color kDim{0.10f, 0.12f, 0.22f, 0.55f};
const Color kGreen{0.26f, 0.74f, 0.36f, 1};
const Color kOrange{1.0f, 0.58f, 0.16f, 1};
const Color kBlue{0.25f, 0.56f, 0.95f, 1};
const Color kGold{1.0f, 0.80f, 0.15f, 1};
const Color kCover{0.98f, 0.82f, 0.42f, 1};
const Color kShort{0.66f, 0.64f, 0.62f, 1};  // a button the player cannot pay for yet
// The managers' on and off sprites and the rows' onSprite are all built from these two names, so a
// renamed picture has to change only here.
const char* const kSwitchOn = "switch_on";
const char* const kSwitchOff = "switch_off";

const engine::Vec2 kTop{0.5f, 1};
const engine::Vec2 kTopLeft{0, 1};
const engine::Vec2 kTopRight{1, 1};
const engine::Vec2 kCentre{0.5f, 0.5f};
const engine::Vec2 kBottomLeft{0, 0};
const engine::Vec2 kBottomRight{1, 0};
// With the controls at the sides: the left column runs from 40 to 360 units, the right one holds
// the 400 units of the unlock button, and the settings panel opens between them at the bottom.

// Reference units between an overlay's card and the window's edges.
constexpr float kOverlayMargin = 60;

// Carries what BuildInGame made to BuildScreens, which adds the counter, the gear and the settings
// panel to topUI before passing it on. The plain pointers own nothing; the objects belong to the
// scene.
struct InGame {
    engine::Text* levelText;
    std::vector<engine::Ref<engine::RectTransform>> topUI;
    engine::GameObject* firstLevelHintLine;
};

struct CoinCounter {
    engine::Text* coinText;
    engine::Animation* coinAnim;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> icon;  // where the reward coins land
};

// Above every screen but the loading cover, so the reward is seen to land in it.
CoinCounter BuildCoinCounter(GameObject& bar) {
    engine::Image& counter = AddImage(bar, "CoinCounter", {kTopLeft, {40, -60}, {300, 100}}, kPanel);
    AtTheSides(counter.gameObject(), {kTopLeft, {40, -40}, {300, 100}}).bordersBoard = true;
    engine::Image& icon = AddImage(counter.gameObject(), "CoinIcon", {{0, 0.5f}, {10, 0}, {80, 80}}, kGold, "coin");
    engine::Text& coins = AddText(counter.gameObject(), "CoinText", {{0, 0.5f}, {100, 0}, {190, 90}}, "0", 60, kInk);
    auto& coinAnim = counter.gameObject().AddComponent<engine::Animation>();
    coinAnim.clips = {"CoinCollect"};
    return {&coins, &coinAnim, counter.gameObject().GetComponent<engine::RectTransform>(),
            icon.gameObject().GetComponent<engine::RectTransform>()};
}

// Bottom left, across from the unlock button: the hint, and the note for a board that cannot be won
// (above the first level's hint line).
void BuildHint(GameObject& screen) {
    engine::Button& hint = AddButton(screen, "HintButton", {{0, 0}, {40, 60}, {260, 120}}, kGreen, "Hint", 64);
    AtTheSides(hint.gameObject(), {kBottomLeft, {40, 40}, {320, 110}}).bordersBoard = true;
    auto& hints = hint.gameObject().AddComponent<HintButton>();
    hints.source = std::make_unique<PlanHint>();
    hint.onClick.Subscribe<&HintButton::AskForHint>(&hints);
    GameObject& note = AddImage(screen, "NoWinNote", {{0, 0}, {40, 370}, {620, 250}}, kPanel).gameObject();
    AtTheSides(note, {kBottomRight, {-40, 500}, {400, 260}});
    engine::Text& noWay = AddText(note, "Text", {{0.5f, 1}, {0, -20}, {580, 100}}, "No way to win from here", 44, kInk);
    noWay.wrap = true;
    AtTheSides(noWay.gameObject(), {{0.5f, 1}, {0, -20}, {380, 110}});
    engine::Button& retry = AddButton(note, "TryAgainButton", {{0.5f, 0}, {0, 20}, {360, 100}}, kOrange, "Try again", 56);
    retry.onClick.Subscribe<&HintButton::TryAgain>(&hints);
    hints.noWinNote = note;
    note.SetActive(false);
}

// Beside the hint, clear of the unlock button on the narrowest screen; greyed out while there is no
// tap to take back.
void BuildUndoButton(GameObject& screen) {
    engine::Button& undo = AddButton(screen, "UndoButton", {{0, 0}, {320, 60}, {200, 120}}, kBlue, "Undo", 56);
    AtTheSides(undo.gameObject(), {kBottomLeft, {40, 165}, {320, 110}}).bordersBoard = true;
    auto& undoer = undo.gameObject().AddComponent<UndoButton>();
    undoer.button = undo;
    undoer.image = undo.gameObject().GetComponent<engine::Image>();
    undoer.usableColor = kBlue;
    undoer.unusableColor = kShort;
    undo.onClick.Subscribe<&UndoButton::Undo>(&undoer);
}

// Greyed out while the balance is short of the price; a press then says so above it, under the first
// level's hint line.
void BuildUnlockButton(GameObject& screen, CoinLock& shelfLock) {
    engine::Button& buy = AddButton(screen, "UnlockButton", {{1, 0}, {-40, 60}, {400, 120}}, kOrange, "");
    // As wide as the window leaves beside Hint and Undo, 400 units at most: on the narrowest phones
    // (9:20 and 9:21) it gives way rather than cover Undo.
    auto& width = *buy.gameObject().GetComponent<engine::RectTransform>();
    width.anchorMin.x = 0;
    width.maxSize.x = width.sizeDelta.x;
    width.sizeDelta.x = -580;
    AtTheSides(buy.gameObject(), {kBottomRight, {-40, 40}, {400, 120}}).bordersBoard = true;
    AddImage(buy.gameObject(), "CoinIcon", {{0, 0.5f}, {20, 0}, {70, 70}}, kGold, "coin");
    engine::Text& label = AddText(buy.gameObject(), "Label", {{0, 0.5f}, {96, 0}, {290, 110}}, "Open " + std::to_string(shelfLock.Price), 54,
                                  Color::White());
    // Gives way with the button, 10 units from its right edge.
    auto& room = *label.gameObject().GetComponent<engine::RectTransform>();
    room.anchorMax.x = 1;
    room.maxSize.x = room.sizeDelta.x;
    room.sizeDelta.x = -106;
    engine::Text& refusal = AddText(buy.gameObject(), "NeedCoins", {{0.5f, 1}, {0, 70}, {440, 60}}, "", 48, kInk);
    auto& buyer = buy.gameObject().AddComponent<CoinLockButton>();
    buyer.lock = shelfLock;
    buyer.image = buy.gameObject().GetComponent<engine::Image>();
    buyer.payableColor = kOrange;
    buyer.shortColor = kShort;
    buyer.refusal = refusal;
    buy.onClick.Subscribe<&CoinLockButton::Buy>(&buyer);
}

InGame BuildInGame(GameObject& screen, ScreenSwitcher& screens, CoinLock& shelfLock) {
    // Between the coin counter and the gear, clear of both on the narrowest phones; at the sides:
    // down the left column under the coin counter, the arrows side by side.
    engine::Text& level = AddText(screen, "LevelText", {kTop, {0, -60}, {260, 110}}, "Lvl 1", 72, kInk);
    AtTheSides(level.gameObject(), {kTopLeft, {40, -150}, {320, 100}}).bordersBoard = true;
    engine::Button& previous = AddButton(screen, "PreviousButton", {kTop, {-330, -200}, {150, 90}}, kBlue, "<", 60);
    previous.onClick.Subscribe<&ScreenSwitcher::PreviousLevel>(&screens);
    AtTheSides(previous.gameObject(), {kTopLeft, {40, -260}, {150, 90}}).bordersBoard = true;
    engine::Button& restart = AddButton(screen, "RestartButton", {kTop, {0, -200}, {240, 90}}, kBlue, "Restart", 48);
    restart.onClick.Subscribe<&ScreenSwitcher::Restart>(&screens);
    AtTheSides(restart.gameObject(), {kTopLeft, {40, -360}, {320, 90}}).bordersBoard = true;
    engine::Button& next = AddButton(screen, "NextButton", {kTop, {330, -200}, {150, 90}}, kBlue, ">", 60);
    next.onClick.Subscribe<&ScreenSwitcher::NextLevel>(&screens);
    AtTheSides(next.gameObject(), {kTopLeft, {210, -260}, {150, 90}}).bordersBoard = true;
    BuildUnlockButton(screen, shelfLock);
    BuildHint(screen);
    BuildUndoButton(screen);

    // Under the level buttons, moving down with them: what went wrong with the saved progress, for a
    // few seconds.
    engine::Text& notice = AddText(screen, "ProgressNotice", {kTop, {0, -300}, {1000, 160}}, "", 38, kInk);
    ui_figures::StretchAcross(notice.gameObject(), 40);
    AtTheSides(notice.gameObject(), {kTopLeft, {40, -465}, {320, 180}});
    notice.wrap = true;
    notice.gameObject().AddComponent<ProgressNotice>().text = notice;

    // Shown by the first level's hint; clear of the buttons along the bottom edge and the refusal above
    // the unlock button; as wide as the window leaves, its text wrapping on a narrow one.
    engine::Image& hintLine = AddImage(screen, "FirstLevelHintLine", {{0.5f, 0}, {0, 255}, {1000, 110}}, kPanel);
    ui_figures::StretchAcross(hintLine.gameObject(), 40);
    AtTheSides(hintLine.gameObject(), {kBottomRight, {-40, 250}, {400, 230}});
    hintLine.raycastTarget = false;
    engine::Text& hintText = AddText(hintLine.gameObject(), "Text", {kCentre, {0, 0}, {980, 110}}, "Tap a customer with a clear way out", 46, kInk);
    ui_figures::StretchAcross(hintText.gameObject(), 10);
    AtTheSides(hintText.gameObject(), {kCentre, {0, 0}, {380, 220}});
    hintText.wrap = true;
    hintLine.gameObject().SetActive(false);

    return {&level,
            {level.gameObject().GetComponent<engine::RectTransform>(), previous.gameObject().GetComponent<engine::RectTransform>(),
             restart.gameObject().GetComponent<engine::RectTransform>(), next.gameObject().GetComponent<engine::RectTransform>(),
             notice.gameObject().GetComponent<engine::RectTransform>()},
            &hintLine.gameObject()};
}

// One switch row of the settings panel: a pill showing its state, labelled ON or OFF, and its name.
engine::Button& AddSwitch(GameObject& panel, const char* name, const char* title, float y) {
    engine::Button& button = AddButton(panel, name, {{0, 1}, {30, y}, {170, 96}}, Color::White(), "");
    engine::Image& image = *button.gameObject().GetComponent<engine::Image>();
    // Only the starting picture. The caller gives this image to its manager together with both
    // sprites, so the manager can show the stored state.
    image.sprite = engine::Sprite{kSwitchOn};
    auto& state = button.gameObject().AddComponent<SwitchLabel>();
    // The label component knows the pill's image and the sprite that means on, but no manager, so
    // the same component serves every row.
    state.image = image;
    state.onSprite = engine::Sprite{kSwitchOn};
    // The pill is 96 high and the texts 90, so starting them 3 lower lines up the centres: for y =
    // -30 the pill spans -30 to -126 and the text -33 to -123, both centred on -78.
    state.label = AddText(panel, std::string(name) + "State", {{0, 1}, {210, y - 3}, {100, 90}}, "ON", 40, kInk);
    AddText(panel, std::string(name) + "Label", {{0, 1}, {330, y - 3}, {290, 90}}, title, 52, kInk).alignment =
        engine::TextAnchor::MiddleLeft;
    return button;
}

// Returns the gear and the panel, which move down with the other top elements on tall screens.
std::vector<engine::Ref<engine::RectTransform>> BuildSettings(GameObject& screen, const Switches& switches) {
    engine::Button& gear = AddButton(screen, "SettingsButton", {kTopRight, {-40, -60}, {110, 100}}, kInk, "...", 60);
    AtTheSides(gear.gameObject(), {kTopRight, {-40, -40}, {110, 100}}).bordersBoard = true;
    // Below the level buttons and the notices under them, so an open panel never hides them; with
    // the controls at the sides, between the columns at the bottom, over the front of the board and
    // clear of the waiting spots.
    GameObject& panel = AddImage(screen, "Panel", {kTopRight, {-40, -470}, {650, 400}}, kPanel).gameObject();
    AtTheSides(panel, {{0.5f, 0}, {-40, 40}, {650, 400}});
    auto& toggle = gear.gameObject().AddComponent<PanelToggle>();
    toggle.panel = panel;
    gear.onClick.Subscribe<&PanelToggle::Toggle>(&toggle);

    engine::Button& sound = AddSwitch(panel, "SoundButton", "Sound", -30);
    switches.audio.audioBtn = sound.gameObject().GetComponent<engine::Image>();
    switches.audio.audioSpr = engine::Sprite{kSwitchOn};
    switches.audio.notaudioSpr = engine::Sprite{kSwitchOff};
    sound.onClick.Subscribe<&AudioManager::SetAudio>(&switches.audio);

    engine::Button& buzz = AddSwitch(panel, "VibrationButton", "Vibration", -152);
    switches.vibration.vibrationBtn = buzz.gameObject().GetComponent<engine::Image>();
    switches.vibration.vibrationSpr = engine::Sprite{kSwitchOn};
    switches.vibration.notvibrationSpr = engine::Sprite{kSwitchOff};
    buzz.onClick.Subscribe<&VibrationManager::ToggleVibration>(&switches.vibration);

    engine::Button& symbols = AddSwitch(panel, "SymbolsButton", "Symbols", -274);
    switches.symbols.symbolsBtn = symbols.gameObject().GetComponent<engine::Image>();
    switches.symbols.symbolsSpr = engine::Sprite{kSwitchOn};
    switches.symbols.notsymbolsSpr = engine::Sprite{kSwitchOff};
    symbols.onClick.Subscribe<&SymbolSwitch::ToggleSymbols>(&switches.symbols);
    panel.SetActive(false);
    return {gear.gameObject().GetComponent<engine::RectTransform>(), panel.GetComponent<engine::RectTransform>()};
}

// A colour over the whole window: an overlay's dimming, the loading cover.
void AddCover(GameObject& screen, const char* name, const Color& color) {
    AddFullRect(screen, name).AddComponent<engine::Image>().color = color;
}

// An overlay's card, centred, of the given extent from the window's centre in reference units:
// the overlay's own scale keeps it whole, with margins, in a short or a narrow window.
void FitCard(GameObject& screen, float halfWidth, float halfHeight) {
    screen.AddComponent<engine::Canvas>().fitSize = {2 * (halfWidth + kOverlayMargin), 2 * (halfHeight + kOverlayMargin)};
}

void BuildComplete(GameObject& screen, ScreenSwitcher& screens, const engine::Ref<engine::RectTransform>& coinIcon) {
    FitCard(screen, 410, 80 + 450);
    AddCover(screen, "Dim", kDim);
    AddImage(screen, "Card", {kCentre, {0, 80}, {820, 900}}, kPanel).gameObject().AddComponent<AnimateScaleBubble>();
    AddText(screen, "Title", {kCentre, {0, 420}, {760, 140}}, "Level complete!", 84, kInk);

    auto& complete = screen.AddComponent<CompletionScreen>();
    complete.moneyIMG = AddImage(screen, "Money", {kCentre, {0, 180}, {260, 260}}, kGold, "coin").gameObject();
    GameObject& earned = AddRect(screen, "CoinEarn", {kCentre, {0, -20}, {600, 130}});
    complete.coinEarnObject = earned;
    complete.coinEarnText = AddText(earned, "CoinEarnText", {kCentre, {0, 0}, {600, 130}}, "$0", 100, kOrange);
    // The whole reward stays on the card after the "$" label has counted down.
    engine::Text& reward = AddText(screen, "RewardText", {kCentre, {0, -120}, {700, 90}}, "", 64, kInk);
    reward.gameObject().AddComponent<RewardLabel>().label = reward;

    engine::Button& next = AddButton(screen, "ContinueButton", {kCentre, {0, -270}, {560, 150}}, kGreen, "");
    AddText(next.gameObject(), "Label", {kCentre, {-40, 0}, {420, 150}}, "Continue", 72, Color::White());
    next.onClick.Subscribe<&CompletionScreen::NextLevel>(&complete);
    complete.nextButton = next.gameObject();
    engine::Image& arrow = AddImage(next.gameObject(), "ContinueArrow", {kCentre, {210, 0}, {70, 70}}, Color::White(), "arrow");
    arrow.raycastTarget = false;
    complete.nextImageButton = arrow.gameObject();

    // Ten coins start on the money picture and fly to the coin counter at the top.
    GameObject& flight = AddRect(screen, "CoinFlight", {kCentre, {0, 180}, {0, 0}});
    auto& gems = flight.AddComponent<CoinFlight>();
    for (int i = 0; i < 10; ++i) AddImage(flight, "Coin_" + std::to_string(i), {kCentre, {0, 0}, {90, 90}}, kGold, "coin");
    gems.target = coinIcon;
    complete.coinFlight = flight;
    flight.SetActive(false);  // the reward pass shows it when the coins are to fly
    screens.CompletionScreen = screen;
}

void BuildFail(GameObject& screen, ScreenSwitcher& screens) {
    FitCard(screen, 410, 60 + 350);
    AddCover(screen, "Dim", kDim);
    AddImage(screen, "Card", {kCentre, {0, 60}, {820, 700}}, kPanel).gameObject().AddComponent<AnimateScaleBubble>();
    AddText(screen, "Title", {kCentre, {0, 300}, {760, 140}}, "Out of spots!", 84, kInk);
    AddText(screen, "Hint", {kCentre, {0, 140}, {760, 120}}, "Nobody can be served", 56, kInk);
    engine::Button& retry = AddButton(screen, "TryAgainButton", {kCentre, {0, -120}, {520, 150}}, kOrange, "Try again", 72);
    retry.onClick.Subscribe<&ScreenSwitcher::TryAgain>(&screens);
}

void BuildMainMenu(GameObject& screen, ScreenSwitcher& screens) {
    FitCard(screen, 450, 400);
    AddCover(screen, "Dim", kDim);
    AddText(screen, "Title", {kCentre, {0, 300}, {900, 200}}, "Mealtide", 140, Color::White());
    engine::Button& play = AddButton(screen, "PlayButton", {kCentre, {0, -100}, {520, 160}}, kGreen, "Play", 80);
    play.onClick.Subscribe<&ScreenSwitcher::ShowPlayScreen>(&screens);
}

void BuildLoading(GameObject& screen) {
    AddCover(screen, "Cover", kCover);
    AddText(screen, "Title", {kCentre, {0, 80}, {900, 200}}, "Mealtide", 140, Color::White());
    AddText(screen, "Loading", {kCentre, {0, -120}, {700, 100}}, "Loading...", 64, kInk);
}

}  // namespace

GameScreens BuildScreens(engine::Scene& scene, ScreenSwitcher& screens, const Switches& switches, CoinLock& shelfLock) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto screen = [&](const char* name) -> GameObject& {
        GameObject& go = AddFullRect(canvas, name);
        go.SetActive(false);
        return go;
    };
    // The settings panel lies under the play screen: where a short window leaves no room for both,
    // the play screen's notices stay readable over it.
    GameObject& setting = screen("SettingUI");
    GameObject& inGame = screen("InGameUI");
    GameObject& mainMenu = screen("MainMenuUI");
    GameObject& complete = screen("CompleteUI");
    GameObject& fail = screen("FailUI");
    GameObject& coinBar = AddFullRect(canvas, "CoinBar");
    // The controls keep clear of a notch and a home bar; the overlays' dimming covers them too.
    for (GameObject* controls : {&setting, &inGame, &coinBar}) controls->AddComponent<engine::SafeArea>();
    GameObject& loading = screen("LoadingUI");

    InGame hud = BuildInGame(inGame, screens, shelfLock);
    const CoinCounter counter = BuildCoinCounter(coinBar);
    hud.topUI.insert(hud.topUI.begin(), counter.rect);
    for (const auto& rect : BuildSettings(setting, switches)) hud.topUI.push_back(rect);
    BuildMainMenu(mainMenu, screens);
    BuildComplete(complete, screens, counter.icon);
    BuildFail(fail, screens);
    BuildLoading(loading);

    screens.mainMenuScreen = mainMenu;
    screens.playScreen = inGame;
    screens.failureScreen = fail;
    screens.settingsPanel = setting;
    screens.loadingCover = loading;
    return {hud.levelText, counter.coinText, counter.coinAnim, hud.topUI, hud.firstLevelHintLine};
}
