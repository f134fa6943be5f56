/*
 * Assembles the whole play scene in code: objects, meshes, components and the references between
 * them. BuildGameScene runs one build pass in which the camera, waiting spots, shelf and
 * decoration come first, because BuildManagers takes references to all of them. BuildManagers then
 * creates the managers, has BuildScreens make the interface, and hands the resulting labels and
 * rectangles back to the managers and the camera fit. The level controller is wired last, since it
 * needs the spots, the shelf and the fit. Positions and level data come from scene_values and the
 * settings; the small mesh offsets are written in place.
 */
#include "scene/GameScene.h"

#include <glm/geometric.hpp>
#include <string>
#include <utility>

#include "common/ReferenceManager.h"
#include "customers/WaitingSpot.h"
#include "customers/WaitingSpots.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "play/LevelController.h"
#include "engine/Physics.h"
#include "presentation/CameraController.h"
#include "presentation/EffectManager.h"
#include "play/FirstLevelHint.h"
#include "presentation/HandAnimate.h"
#include "presentation/HandPointer.h"
#include "presentation/PoolManager.h"
#include "presentation/ShakeManager.h"
#include "scene/Figures.h"
#include "scene/PlayTemplates.h"
#include "scene/SceneValues.h"
#include "shelf/ShelfColumn.h"
#include "shelf/Shelf.h"
#include "shelf/ShelfPlace.h"
#include "scene/GameScreens.h"
#include "analytics/AnalyticsSdk.h"
#include "analytics/AppInfo.h"
#include "settings/AudioManager.h"
#include "analytics/AnalyticsBridge.h"
#include "settings/SymbolSwitch.h"
#include "progress/ProgressStore.h"
#include "play/GameSetup.h"
#include "progress/CoinLock.h"
#include "progress/LevelLock.h"
#include "screens/ScreenSwitcher.h"
#include "settings/VibrationManager.h"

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
const Color kShadow{0.10f, 0.08f, 0.16f, 0.45f};
const Color kHandSkin{1.0f, 0.86f, 0.74f, 1};
const Color kHandFold{0.93f, 0.74f, 0.62f, 1};
const Color kHandCuff{0.25f, 0.56f, 0.95f, 1};

// A pointing hand whose fingertip shows over the floor point it stands on (the pointer's, or a
// customer's feet): a fist with the index finger out, in a cuff, turned to face the camera and
// lifted towards it along the line of sight, over the figures there.
GameObject& BuildHandFigure(Scene& scene, std::string name) {
    GameObject& hand = scene.CreateObject(std::move(name));
    // The tilt and the scale sit on this child, so the hand's own transform stays free for
    // whatever moves the figure.
    GameObject& pose = scene.CreateObject("Pose", &hand);
    const Vec3 toCamera = figures::TowardCamera();
    // The camera's up direction, found from the line of sight. With toCamera (0, 0.8, -0.6) the
    // cross product is (0, -0.6, -0.8), and the minus sign turns it into (0, 0.6, 0.8): upwards,
    // and at right angles to the view.
    const Vec3 screenUp = glm::normalize(glm::cross(toCamera, Vec3(1, 0, 0))) * -1.0f;
    // The hand reaches in from below right on the screen: its local y runs from the fingertip, at the
    // figure's origin, up the arm (HandPointer hovers the figure toward the eye).
    const Vec3 alongArm = glm::normalize(Vec3(0.45f, 0, 0) - screenUp);
    // Local z points away from the camera, so parts with a negative z, such as the knuckles, lie
    // on the side the player sees.
    pose.transform().SetLocalRotation(engine::LookRotation(-toCamera, alongArm));
    pose.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    // Centred at 0.25 and 0.5 long, the finger runs from 0 to 0.5, which puts its tip on the
    // origin. A change of length needs the centre moved by half as much.
    AddMesh(pose, "Finger", MeshShape::Capsule, {0, 0.25f, 0}, {0.15f, 0.5f, 0.15f}, kHandSkin);
    AddMesh(pose, "Fist", MeshShape::RoundedBox, {0.1f, 0.68f, 0.02f}, {0.46f, 0.44f, 0.3f}, kHandSkin);
    // Three folded fingers at y 0.56, 0.68 and 0.80, centred on the fist's 0.68 and turned by 90
    // degrees to lie across it. Their z of -0.14 lets them stand out from the fist's front face at
    // 0.02 - 0.15 = -0.13.
    for (int i = 0; i < 3; ++i)
        AddMesh(pose, "Knuckle_" + std::to_string(i), MeshShape::Capsule, {0.12f, 0.56f + 0.12f * static_cast<float>(i), -0.14f},
                {0.12f, 0.36f, 0.12f}, kHandFold)
            .transform()
            .SetLocalEulerAngles({0, 0, 90});
    AddMesh(pose, "Thumb", MeshShape::Capsule, {-0.16f, 0.66f, -0.08f}, {0.13f, 0.34f, 0.13f}, kHandSkin)
        .transform()
        .SetLocalEulerAngles({0, 0, -30});
    AddMesh(pose, "Cuff", MeshShape::RoundedBox, {0.1f, 1.0f, 0.02f}, {0.54f, 0.2f, 0.36f}, kHandCuff);
    return hand;
}

// An invisible floor the pointer ray finds, and the hand that follows a held pointer over it.
void BuildPointerHint(Scene& scene, HandPointer& mouse) {
    GameObject& floor = scene.CreateObject("Floor");
    floor.SetLayer(sv::kFloorLayer);
    auto& collider = floor.AddComponent<engine::BoxCollider>();
    // Half the thickness of 0.1 below zero, so the collider's top face lies exactly at y 0, the
    // level of the spots and the mats.
    collider.center = {0, -0.05f, 0};
    collider.size = {60, 0.1f, 60};

    GameObject& hand = BuildHandFigure(scene, "Hand");
    mouse.hand = hand.AddComponent<HandAnimate>();
    // The layer constant is a layer's number; Bit turns it into a mask holding that layer alone,
    // so other colliders do not stop the pointer ray.
    mouse.layerPlaneMouse = engine::LayerMask::Bit(sv::kFloorLayer);
    mouse.touchHeight = sv::kCustomerBody.center.y;
    hand.SetActive(false);
}

// The first level's hand over a customer that can leave, with its line of text.
void BuildFirstLevelHint(Scene& scene, GameObject& line) {
    GameObject& hand = BuildHandFigure(scene, "HintHand");
    hand.AddComponent<engine::PacedRedraw>().framesPerSecond = FirstLevelHint::kHandRedrawRate;
    hand.SetActive(false);
    // The hint has an object of its own, which stays active, while the hand and the line it is
    // given both start switched off.
    auto& hint = scene.CreateObject("FirstLevelHint").AddComponent<FirstLevelHint>();
    hint.hand = hand;
    hint.line = line;
}

// Returns the object rather than the camera component, because BuildManagers later adds the
// CameraController to it, once the screens exist.
GameObject& BuildCamera(Scene& scene) {
    GameObject& go = scene.CreateObject("Main Camera");
    go.transform().SetPosition(sv::kCameraPosition);
    go.transform().SetRotation(engine::LookRotation(sv::kCameraTarget - sv::kCameraPosition));
    auto& camera = go.AddComponent<engine::Camera>();
    camera.fieldOfView = sv::kCameraFieldOfView;
    camera.isMain = true;
    return go;
}

// Each spot is a child of the root with a plate, a ring icon, a colour symbol and a lock cover;
// the WaitingSpots component goes on the root after them.
WaitingSpots& BuildWaitingSpots(Scene& scene) {
    GameObject& root = scene.CreateObject("CollectSlots");
    // The index also reads kSpotTargetLevel, so that table needs an entry for each position in
    // kSpotX.
    for (size_t i = 0; i < sv::kSpotX.size(); ++i) {
        GameObject& spotObject = scene.CreateObject("CollectSlot_" + std::to_string(i), &root);
        spotObject.transform().SetPosition({sv::kSpotX[i], 0, sv::kSpotZ});
        // The plate's top is at -0.04 + 0.04 = 0; the icon, laid flat by its turn of 90 degrees,
        // floats 0.02 above so that the two surfaces do not coincide.
        AddMesh(spotObject, "Plate", MeshShape::Cylinder, {0, -0.04f, 0}, {0.8f, 0.08f, 0.8f}, kSpotPlate);
        GameObject& icon = scene.CreateObject("Icon", &spotObject);
        icon.transform().SetLocalPosition({0, 0.02f, 0});
        icon.transform().SetLocalEulerAngles({90, 0, 0});
        icon.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        auto& iconSprite = icon.AddComponent<engine::SpriteRenderer>();
        iconSprite.sprite = engine::Sprite{"ring"};
        // Shifted along the line of sight, not straight up: the symbol is nearer to the camera
        // than the ring yet still appears centred on it.
        ColorSymbol& symbol = figures::AddColorSymbol(spotObject, spotObject, Vec3(0, 0.02f, 0) + figures::TowardCamera() * 0.2f, 0.44f);

        GameObject& cover = scene.CreateObject("Lock", &spotObject);
        AddMesh(cover, "Cover", MeshShape::RoundedBox, {0, 0.15f, 0}, {0.9f, 0.3f, 0.9f}, kLockCover);
        GameObject& padlock = scene.CreateObject("Padlock", &cover);
        padlock.transform().SetLocalPosition({0, 0.6f, 0});
        padlock.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite{"padlock"};
        engine::TextMesh& label = AddLabel(cover, "LevelLabel", {0, 1.05f, 0}, 0.3f, Color::White());
        auto& lock = cover.AddComponent<LevelLock>();
        // The lock's number follows from the spot's position in the table: spot 2 gets the base
        // plus 2. Reordering kSpotX therefore moves the numbers to other spots.
        lock.MyID = sv::kSpotLockIdBase + static_cast<int>(i);
        lock.TargetLevel = sv::kSpotTargetLevel[i];
        lock.levelText = &label;

        auto& spot = spotObject.AddComponent<WaitingSpot>();
        spot.lockByLevel = lock;
        spot.customerIcon = &iconSprite;
        spot.customerSymbol = symbol;
    }
    return root.AddComponent<WaitingSpots>();
}

// Builds one row of columns, with a place at each kPlaceZ in every column. The x positions come as
// a pointer and a count so that both layouts, held in separate tables, can share this code.
std::vector<engine::Ref<ShelfColumn>> BuildLayout(Scene& scene, GameObject& group, const float* xs, size_t count) {
    std::vector<engine::Ref<ShelfColumn>> columns;
    for (size_t c = 0; c < count; ++c) {
        GameObject& column = scene.CreateObject("Column_" + std::to_string(c), &group);
        column.transform().SetPosition({xs[c], 0, 0});
        for (size_t p = 0; p < sv::kPlaceZ.size(); ++p) {
            GameObject& place = scene.CreateObject("Place_" + std::to_string(p), &column);
            // A world position, so the column's x is given again in full. As a local position it
            // would be added to the parent's: a column at 1.5 would put its places at 3.
            place.transform().SetPosition({xs[c], 0, sv::kPlaceZ[p]});
            // The mat spans -0.06 to 0. The counter's top is at -0.12 + 0.08 = -0.04, so the mat
            // is sunk 0.02 into the wood and leaves no gap.
            AddMesh(place, "Mat", MeshShape::RoundedBox, {0, -0.03f, 0}, {0.9f, 0.06f, 0.7f}, kPlace);
            place.AddComponent<ShelfPlace>();
        }
        columns.push_back(column.AddComponent<ShelfColumn>());
    }
    return columns;
}

Shelf& BuildShelf(Scene& scene) {
    GameObject& root = scene.CreateObject("Shelf");
    AddMesh(root, "Counter", MeshShape::RoundedBox, {0, -0.12f, 1.1f}, {5.6f, 0.16f, 2.4f}, kShelfWood);
    GameObject& size3 = scene.CreateObject("Size3", &root);
    GameObject& size4 = scene.CreateObject("Size4", &root);
    auto& shelf = root.AddComponent<Shelf>();
    shelf.size3 = size3;
    shelf.size4 = size4;
    shelf.columnsOfThree = BuildLayout(scene, size3, sv::kShelf3X.data(), sv::kShelf3X.size());
    shelf.columnsOfFour = BuildLayout(scene, size4, sv::kShelf4X.data(), sv::kShelf4X.size());
    // Both layouts stand on the same counter, so one of them must start hidden.
    size4.SetActive(false);
    return shelf;
}

// A decoration on the end of the shelf, covered until the player pays for it.
CoinLock& BuildShelfDecoration(Scene& scene) {
    GameObject& plant = scene.CreateObject("Decoration");
    // The counter ends at x 2.8, half its width of 5.6. The stand is centred at 3.4 - 0.05 = 3.35
    // and reaches 0.65 to each side, so it begins at 2.7 and overlaps the counter by 0.1.
    plant.transform().SetPosition({3.4f, 0, 1.1f});
    // The shelf's end board, level with its counter, so the pot stands on wood, with its shadow.
    AddMesh(plant, "Stand", MeshShape::RoundedBox, {-0.05f, -0.12f, 0}, {1.3f, 0.16f, 1.4f}, kShelfWood);
    // Rests on the stand: its underside is at -0.035 - 0.005 = -0.04, the height of the wood and
    // of the pot's base. It is wider than the pot and slightly off centre, so its rim shows.
    AddMesh(plant, "Shadow", MeshShape::Cylinder, {0.08f, -0.035f, 0.08f}, {0.8f, 0.01f, 0.8f}, kShadow);
    AddMesh(plant, "Pot", MeshShape::Cylinder, {0, 0.21f, 0}, {0.5f, 0.5f, 0.5f}, {0.85f, 0.42f, 0.30f, 1});
    AddMesh(plant, "Leaves", MeshShape::Sphere, {0, 0.76f, 0}, {0.8f, 0.8f, 0.8f}, {0.30f, 0.72f, 0.35f, 1});
    GameObject& cover = scene.CreateObject("Lock", &plant);
    // Reaches from 0 to 1.2, just over the top of the leaves at 0.76 + 0.4 = 1.16. A taller plant
    // would stick out of its cover.
    AddMesh(cover, "Cover", MeshShape::RoundedBox, {0, 0.6f, 0}, {1.0f, 1.2f, 1.0f}, kLockCover);
    GameObject& padlock = scene.CreateObject("Padlock", &cover);
    padlock.transform().SetLocalPosition({0, 1.5f, 0});
    padlock.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite{"padlock"};
    auto& lock = cover.AddComponent<CoinLock>();
    lock.MyID = sv::kShelfDecorationLockId;
    // Must be set before BuildScreens runs, because the unlock button copies this number into its
    // "Open" label while it is being built.
    lock.Price = sv::kShelfDecorationPrice;
    return lock;
}

void BuildManagers(Scene& scene, GameObject& camera, const GameSceneSettings& settings, WaitingSpots& spots,
                   Shelf& shelf, CoinLock& shelfLock) {
    GameObject& managers = scene.CreateObject("Managers");
    // Creation order is start-up order: frame rate, the publisher bridge, progress labels, the
    // two switches; on the first frame the pool fills before the loading pass starts the level.
    managers.AddComponent<GameSetup>().debugKeys = settings.debugKeys;
    managers.AddComponent<AnalyticsBridge>();
    auto& data = managers.AddComponent<ProgressStore>();
    auto& audio = managers.AddComponent<AudioManager>();
    auto& vibration = managers.AddComponent<VibrationManager>();
    auto& symbols = managers.AddComponent<SymbolSwitch>();
    managers.AddComponent<AppInfo>();

    auto& references = managers.AddComponent<ReferenceManager>();
    references.cameraMain = camera;
    // One pass fills both lists, so the same index gives a customer's material and the matching
    // icon colour.
    for (const Color& c : sv::kCustomerColors) {
        references.customerMaterials.push_back(engine::Material{"Customer", c, ""});
        references.spotIconColors.push_back(c);
    }
    for (const char* symbol : sv::kColorSymbols) references.symbolSprites.push_back(engine::Sprite{symbol});
    references.customerTemplate = play_templates::CustomerTemplate();
    references.cellTemplate = play_templates::CellTemplate();
    references.obstacleTemplate = play_templates::Obstacle();
    references.boardTemplate = play_templates::BoardTemplate();

    auto& pools = managers.AddComponent<PoolManager>();
    pools.ObjectPools = {
        {{}, play_templates::Splash(), PoolManager::NameObject::Effect_Splash, {}},
        {{}, play_templates::CubeBreak(), PoolManager::NameObject::Effect_CubeBreak, {}},
        {{}, play_templates::SmokeBurst(), PoolManager::NameObject::Effect_SmokeBurst, {}},
        {{}, play_templates::FoodItemTemplate(), PoolManager::NameObject::FoodItem, {}},
    };
    managers.AddComponent<EffectManager>();
    managers.AddComponent<ShakeManager>();
    auto& screens = managers.AddComponent<ScreenSwitcher>();

    // Needs the switch managers, the screen switcher and the lock to exist already: building the
    // screens stores button images and screen objects in them and subscribes their methods to
    // clicks.
    const GameScreens hud = BuildScreens(scene, screens, {audio, vibration, symbols}, shelfLock);
    data.levelText = hud.levelText;
    data.coinText = hud.coinText;
    data.coinAnim = hud.coinAnim;
    // Added here and not in BuildCamera, because the rectangles at the top of the window are known
    // only now.
    auto& fit = camera.AddComponent<CameraController>();
    fit.topUI = hud.topUI;
    for (const sv::FramedBox& box : sv::kFramedBoxes) fit.sceneBoxes.push_back({box.min, box.max, box.keptInShortWindows});
    fit.boardBox = {sv::kLargestBoardBox.min, sv::kLargestBoardBox.max};
    BuildPointerHint(scene, managers.AddComponent<HandPointer>());
    BuildFirstLevelHint(scene, *hud.firstLevelHintLine);

    GameObject& outside = scene.CreateObject("PointOutside");
    outside.transform().SetPosition(sv::kPointOutside);

    GameObject& gameObject = scene.CreateObject("Game");
    auto& game = gameObject.AddComponent<LevelController>();
    game.levelTexts = settings.levelTexts;
    game.levelPlans = settings.levelPlans;
    // With an empty path the controller gets no attempt file at all, and the attemptWritten
    // callback goes unused.
    if (!settings.attemptFile.empty()) game.attemptFile.emplace(settings.attemptFile, settings.attemptWritten);
    game.pointOutside = outside;
    game.waitingSpots = spots;
    game.shelf = shelf;
    game.cameraFit = fit;
    // Both subscriptions hold plain pointers to components of this scene, so the controller and
    // the switcher have to live as long as the spots can still report a loss.
    spots.onLoss.Subscribe<&LevelController::ForgetSavedAttempt>(&game);
    spots.onLoss.Subscribe<&ScreenSwitcher::ShowFailureScreen>(&screens);
}

}  // namespace

void BuildGameScene(Scene& scene, const GameSceneSettings& settings) {
    // One build: every field is set before any creation call reads it.
    scene.Build([&] {
        GameObject& camera = BuildCamera(scene);
        WaitingSpots& spots = BuildWaitingSpots(scene);
        Shelf& shelf = BuildShelf(scene);
        CoinLock& shelfLock = BuildShelfDecoration(scene);
        BuildManagers(scene, camera, settings, spots, shelf, shelfLock);
    });
}
