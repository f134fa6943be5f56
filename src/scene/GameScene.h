#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Scene;
}

struct GameSceneSettings {
    std::vector<std::string> levelTexts;  // the level list: element n is the text of level n
    // Element n, where there is one: a winning plan of level n as board points, for the Hint button.
    std::vector<std::vector<engine::Vec2>> levelPlans;
    bool debugKeys = false;               // D (clear progress and restart) and S (shake) work
    std::filesystem::path attemptFile;    // set: the attempt in progress is kept there and resumed at the next start
    std::function<void()> attemptWritten;  // told after each change of that file
};

// Builds the game's scene: the managers, the camera, the waiting spots with their locks, the
// shelf with both layouts, the pools, the screens and the point outside.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);
