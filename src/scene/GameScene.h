#pragma once
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct GameSceneSettings {
    std::vector<std::string> levelTexts;  // the level list: element n is the text of level n
    bool debugKeys = false;               // D (clear progress and restart) and S (shake) work
};

// Builds the game's scene: the managers, the camera, the waiting spots with their locks, the
// shelf with both layouts, the pools, the screens and the point outside.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);
