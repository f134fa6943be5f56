#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"

namespace engine {
class Scene;
}
class AudioManager;
class LockByCoin;
class UIManager;
class VibrationManager;

// The labels, buttons and groups of the screens that the managers are given.
struct GameScreens {
    engine::Text* levelText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Animation* coinAnim = nullptr;
    std::vector<engine::Ref<engine::RectTransform>> topUI;  // elements along the top edge
};

// The canvas and its six screens (main menu, in-game, completion, failure, settings, loading
// cover), bound to the managers' handlers; the screens controller is given its screens.
// shelfLock is the coin lock the in-game screen offers to buy.
GameScreens BuildScreens(engine::Scene& scene, UIManager& screens, AudioManager& audio, VibrationManager& vibration,
                         LockByCoin& shelfLock);
