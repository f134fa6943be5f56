#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"

namespace engine {
class Scene;
}
class AudioManager;
class SymbolSwitch;
class CoinLock;
class ScreenSwitcher;
class VibrationManager;

// The managers whose switches the settings panel shows.
struct Switches {
    AudioManager& audio;
    VibrationManager& vibration;
    SymbolSwitch& symbols;
};

// The labels, buttons and groups of the screens that the managers are given.
struct GameScreens {
    engine::Text* levelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Animation* coinAnim = nullptr;
    std::vector<engine::Ref<engine::RectTransform>> topUI;  // elements along the top edge
    engine::GameObject* firstLevelHintLine = nullptr;        // the first level's line of text
};

// The canvas and its six screens (main menu, in-game, completion, failure, settings, loading
// cover), with the coin counter above all but the cover, bound to the managers' handlers; the
// screens controller is given its screens.
// shelfLock is the coin lock the in-game screen offers to buy.
GameScreens BuildScreens(engine::Scene& scene, ScreenSwitcher& screens, const Switches& switches, CoinLock& shelfLock);
