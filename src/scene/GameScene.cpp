#include "scene/GameScene.h"

#include <string>

#include "common/ReferenceManager.h"
#include "customers/CollectSlot.h"
#include "customers/CollectSlotCtr.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "level/MealtideGame.h"
#include "engine/Physics.h"
#include "presentation/CameraController.h"
#include "presentation/EffectManager.h"
#include "presentation/HandAnimate.h"
#include "presentation/MouseManager.h"
#include "presentation/PoolManager.h"
#include "presentation/ShakeManager.h"
#include "scene/Figures.h"
#include "scene/PlayTemplates.h"
#include "scene/SceneValues.h"
#include "shelf/ProductColumm.h"
#include "shelf/ProductCtr.h"
#include "shelf/ProductSlot.h"
#include "scene/GameScreens.h"
#include "shell/AnalyticsSdk.h"
#include "shell/AppInfo.h"
#include "shell/AudioManager.h"
#include "shell/ClientQuillonManager.h"
#include "shell/DataManager.h"
#include "shell/GameManager.h"
#include "shell/LockByCoin.h"
#include "shell/LockByLevel.h"
#include "shell/UIManager.h"
#include "shell/VibrationManager.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Scene;
using engine::Vec3;
using figures::AddLabel;
using figures::AddMesh;
namespace sv = scene_values;

namespace {

const Color kSpotPlate{0.85f, 0.88f, 0.95f, 1};
const Color kLockCover{0.42f, 0.45f, 0.52f, 1};
const Color kShelfWood{0.80f, 0.58f, 0.38f, 1};
const Color kPlace{0.93f, 0.80f, 0.62f, 1};

// An invisible floor the pointer ray finds, and the hand that follows a held pointer over it.
void BuildPointerHint(Scene& scene, MouseManager& mouse) {
    GameObject& floor = scene.CreateObject("Floor");
    floor.SetLayer(sv::kFloorLayer);
    auto& collider = floor.AddComponent<engine::BoxCollider>();
    collider.center = {0, -0.05f, 0};
    collider.size = {60, 0.1f, 60};

    GameObject& hand = scene.CreateObject("Hand");
    AddMesh(hand, "Palm", MeshShape::Sphere, {0, 0.9f, -0.35f}, {0.42f, 0.3f, 0.5f}, Color::White());
    AddMesh(hand, "Finger", MeshShape::Capsule, {0, 0.55f, 0}, {0.14f, 0.6f, 0.14f}, Color::White());
    mouse.hand = hand.AddComponent<HandAnimate>();
    mouse.layerPlaneMouse = engine::LayerMask::Bit(sv::kFloorLayer);
    hand.SetActive(false);
}

GameObject& BuildCamera(Scene& scene) {
    GameObject& go = scene.CreateObject("Main Camera");
    go.transform().SetPosition(sv::kCameraPosition);
    go.transform().SetRotation(engine::LookRotation(sv::kCameraTarget - sv::kCameraPosition));
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = sv::kCameraFieldOfView;
    camera.isMain = true;
    return go;
}

CollectSlotCtr& BuildWaitingSpots(Scene& scene) {
    GameObject& root = scene.CreateObject("CollectSlots");
    for (size_t i = 0; i < sv::kSpotX.size(); ++i) {
        GameObject& spotObject = scene.CreateObject("CollectSlot_" + std::to_string(i), &root);
        spotObject.transform().SetPosition({sv::kSpotX[i], 0, sv::kSpotZ});
        AddMesh(spotObject, "Plate", MeshShape::Cylinder, {0, -0.04f, 0}, {0.8f, 0.08f, 0.8f}, kSpotPlate);
        GameObject& icon = scene.CreateObject("Icon", &spotObject);
        icon.transform().SetLocalPosition({0, 0.02f, 0});
        icon.transform().SetLocalEulerAngles({90, 0, 0});
        icon.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        auto& iconSprite = icon.AddComponent<engine::SpriteRenderer>();
        iconSprite.sprite = engine::Sprite{"ring"};

        GameObject& cover = scene.CreateObject("Lock", &spotObject);
        AddMesh(cover, "Cover", MeshShape::RoundedBox, {0, 0.15f, 0}, {0.9f, 0.3f, 0.9f}, kLockCover);
        GameObject& padlock = scene.CreateObject("Padlock", &cover);
        padlock.transform().SetLocalPosition({0, 0.6f, 0});
        padlock.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite{"padlock"};
        engine::TextMesh& label = AddLabel(cover, "LevelLabel", {0, 1.05f, 0}, 0.3f, Color::White());
        auto& lock = cover.AddComponent<LockByLevel>();
        lock.MyID = sv::kSpotLockIdBase + static_cast<int>(i);
        lock.TargetLevel = sv::kSpotTargetLevel[i];
        lock.levelText = &label;

        auto& spot = spotObject.AddComponent<CollectSlot>();
        spot.lockByLevel = lock;
        spot.humanIcon = &iconSprite;
    }
    return root.AddComponent<CollectSlotCtr>();
}

std::vector<engine::Ref<ProductColumm>> BuildLayout(Scene& scene, GameObject& group, const float* xs, size_t count) {
    std::vector<engine::Ref<ProductColumm>> columns;
    for (size_t c = 0; c < count; ++c) {
        GameObject& column = scene.CreateObject("Column_" + std::to_string(c), &group);
        column.transform().SetPosition({xs[c], 0, 0});
        for (size_t p = 0; p < sv::kPlaceZ.size(); ++p) {
            GameObject& place = scene.CreateObject("Place_" + std::to_string(p), &column);
            place.transform().SetPosition({xs[c], 0, sv::kPlaceZ[p]});
            AddMesh(place, "Mat", MeshShape::RoundedBox, {0, -0.03f, 0}, {0.9f, 0.06f, 0.7f}, kPlace);
            place.AddComponent<ProductSlot>();
        }
        columns.push_back(column.AddComponent<ProductColumm>());
    }
    return columns;
}

ProductCtr& BuildShelf(Scene& scene) {
    GameObject& root = scene.CreateObject("Shelf");
    AddMesh(root, "Counter", MeshShape::RoundedBox, {0, -0.12f, 1.1f}, {5.6f, 0.16f, 2.4f}, kShelfWood);
    GameObject& size3 = scene.CreateObject("Size3", &root);
    GameObject& size4 = scene.CreateObject("Size4", &root);
    auto& shelf = root.AddComponent<ProductCtr>();
    shelf.size3 = size3;
    shelf.size4 = size4;
    shelf.productColummList_Size3 = BuildLayout(scene, size3, sv::kShelf3X.data(), sv::kShelf3X.size());
    shelf.productColummList_Size4 = BuildLayout(scene, size4, sv::kShelf4X.data(), sv::kShelf4X.size());
    size4.SetActive(false);
    return shelf;
}

// A decoration by the shelf, covered until the player pays for it.
LockByCoin& BuildShelfDecoration(Scene& scene) {
    GameObject& plant = scene.CreateObject("Decoration");
    plant.transform().SetPosition({3.4f, 0, 1.1f});
    AddMesh(plant, "Pot", MeshShape::Cylinder, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, {0.85f, 0.42f, 0.30f, 1});
    AddMesh(plant, "Leaves", MeshShape::Sphere, {0, 0.8f, 0}, {0.8f, 0.8f, 0.8f}, {0.30f, 0.72f, 0.35f, 1});
    GameObject& cover = scene.CreateObject("Lock", &plant);
    AddMesh(cover, "Cover", MeshShape::RoundedBox, {0, 0.6f, 0}, {1.0f, 1.2f, 1.0f}, kLockCover);
    GameObject& padlock = scene.CreateObject("Padlock", &cover);
    padlock.transform().SetLocalPosition({0, 1.5f, 0});
    padlock.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite{"padlock"};
    auto& lock = cover.AddComponent<LockByCoin>();
    lock.MyID = sv::kShelfDecorationLockId;
    lock.Price = sv::kShelfDecorationPrice;
    return lock;
}

void BuildManagers(Scene& scene, GameObject& camera, const GameSceneSettings& settings, CollectSlotCtr& spots,
                   ProductCtr& shelf, LockByCoin& shelfLock) {
    GameObject& managers = scene.CreateObject("Managers");
    // Creation order is start-up order: frame rate, the publisher bridge, progress labels, the
    // two switches; on the first frame the pool fills before the loading pass starts the level.
    managers.AddComponent<GameManager>().debugKeys = settings.debugKeys;
    managers.AddComponent<ClientQuillonManager>();
    auto& data = managers.AddComponent<DataManager>();
    auto& audio = managers.AddComponent<AudioManager>();
    auto& vibration = managers.AddComponent<VibrationManager>();
    managers.AddComponent<AppInfo>();

    auto& references = managers.AddComponent<ReferenceManager>();
    references.cameraMain = camera;
    for (const Color& c : sv::kCustomerColors) {
        references.m_human.push_back(engine::Material{"Customer", c, ""});
        references.color_HumanArray.push_back(c);
    }
    references.humanTemplate = play_templates::Customer();
    references.slotTemplate = play_templates::Cell();
    references.obstacleTemplate = play_templates::Obstacle();
    references.chessTemplate = play_templates::Board();

    auto& pools = managers.AddComponent<PoolManager>();
    pools.ObjectPools = {
        {{}, play_templates::Splash(), PoolManager::NameObject::Effect_Splash, {}},
        {{}, play_templates::CubeBreak(), PoolManager::NameObject::Effect_CubeBreak, {}},
        {{}, play_templates::SmokeBurst(), PoolManager::NameObject::Effect_SmokeBurst, {}},
        {{}, play_templates::FoodItem(), PoolManager::NameObject::Product, {}},
    };
    managers.AddComponent<EffectManager>();
    managers.AddComponent<ShakeManager>();
    auto& screens = managers.AddComponent<UIManager>();

    const GameScreens hud = BuildScreens(scene, screens, audio, vibration, shelfLock);
    data.levelText = hud.levelText;
    data.coinText = hud.coinText;
    data.coinAnim = hud.coinAnim;
    camera.AddComponent<CameraController>().topUI = hud.topUI;
    BuildPointerHint(scene, managers.AddComponent<MouseManager>());

    GameObject& outside = scene.CreateObject("PointOutside");
    outside.transform().SetPosition(sv::kPointOutside);

    GameObject& gameObject = scene.CreateObject("Game");
    auto& game = gameObject.AddComponent<MealtideGame>();
    game.chessDataJsonArray = settings.levelTexts;
    game.pointOutSide = outside;
    game.collectSlotCtr = spots;
    game.productCtr = shelf;
}

}  // namespace

void BuildGameScene(Scene& scene, const GameSceneSettings& settings) {
    // One build: every field is set before any creation call reads it.
    scene.Build([&] {
        GameObject& camera = BuildCamera(scene);
        CollectSlotCtr& spots = BuildWaitingSpots(scene);
        ProductCtr& shelf = BuildShelf(scene);
        LockByCoin& shelfLock = BuildShelfDecoration(scene);
        BuildManagers(scene, camera, settings, spots, shelf, shelfLock);
    });
}
