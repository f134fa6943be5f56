#pragma once
#include <string>
#include <vector>

#include "common/GenericSingleton.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Template.h"

// The templates, materials and colours that several parts of the game share, all set by the
// scene and never written by game code.
class ReferenceManager : public GenericSingleton<ReferenceManager> {
public:
    engine::Ref<engine::GameObject> cameraMain;
    engine::Ref<engine::GameObject> player;
    std::vector<std::string> names;
    std::vector<engine::Material> customerMaterials;          // customer body material by colour number
    std::vector<engine::Color> spotIconColors;    // waiting-spot icon colour by colour number
    std::vector<engine::Sprite> symbolSprites;      // colour-blind symbol by colour number
    engine::Template customerTemplate;     // root carries a Customer
    engine::Template cellTemplate;      // root carries a Cell
    engine::Template obstacleTemplate;  // plain object
    engine::Template boardTemplate;     // root carries Board, TileGrid and TouchController
};
