#include "scene/PlayTemplates.h"

#include <string>

#include "board/Chess.h"
#include "board/Slot.h"
#include "board/TouchController.h"
#include "customers/Human.h"
#include "customers/HumanAnimator.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "pathfinding/TileGrid.h"
#include "presentation/DisableByTime.h"
#include "presentation/FigureAnimation.h"
#include "presentation/SkinByMaterial.h"
#include "presentation/SplashEffect.h"
#include "scene/Figures.h"
#include "scene/SceneValues.h"
#include "shelf/Product.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Template;
using engine::Vec3;
using figures::AddLabel;
using figures::AddMesh;

namespace play_templates {
namespace {

const Color kGround{0.96f, 0.93f, 0.86f, 1};
const Color kGate{0.36f, 0.42f, 0.55f, 1};
const Color kLabel{1, 1, 1, 1};
const Color kSkin{0.99f, 0.84f, 0.70f, 1};
const Color kCrate{0.62f, 0.46f, 0.30f, 1};
const Color kBun{0.98f, 0.78f, 0.45f, 1};

// The food figure: a bun that always shows and two model variants with one coloured topping per
// colour; only variant 1 is ever shown, so variant 0 holds plain placeholders.
void BuildFoodItem(GameObject& root, float size) {
    auto& product = root.AddComponent<Product>();
    AddMesh(root, "Bun", MeshShape::RoundedBox, {0, 0.08f * size, 0}, Vec3(0.42f, 0.16f, 0.42f) * size, kBun);
    for (int variant = 0; variant < 2; ++variant) {
        GameObject& model = root.scene().CreateObject("Model_" + std::to_string(variant), &root);
        product.modelTypeArray.push_back(model);
        for (size_t colour = 0; colour < scene_values::kCustomerColors.size(); ++colour) {
            const std::string name = "Color_" + std::to_string(colour);
            GameObject& figure = variant == 1 ? AddMesh(model, name, MeshShape::Sphere, {0, 0.24f * size, 0},
                                                        Vec3(0.46f, 0.24f, 0.46f) * size, scene_values::kCustomerColors[colour])
                                              : root.scene().CreateObject(name, &model);
            figure.SetActive(false);
        }
        model.SetActive(variant == 1);
    }
}

}  // namespace

Template Board() {
    return {"Chess", [](GameObject& root) {
                root.scene().CreateObject("Slots", &root);
                root.scene().CreateObject("Obstacles", &root);
                root.scene().CreateObject("Humans", &root);
                root.AddComponent<Chess>();
                root.AddComponent<TileGrid>();
                root.AddComponent<TouchController>().layerSLot = engine::LayerMask::Bit(scene_values::kCellLayer);
            }};
}

Template Cell() {
    return {"Slot", [](GameObject& root) {
                root.SetLayer(scene_values::kCellLayer);
                auto& collider = root.AddComponent<engine::BoxCollider>();
                collider.center = scene_values::kCellColliderCenter;
                collider.size = scene_values::kCellColliderSize;
                GameObject& ground = AddMesh(root, "Ground", MeshShape::RoundedBox, {0, -0.05f, 0}, {0.92f, 0.1f, 0.92f}, kGround);
                GameObject& gate = root.scene().CreateObject("Gate", &root);
                AddMesh(gate, "GateBase", MeshShape::RoundedBox, {0, 0.05f, 0}, {0.95f, 0.2f, 0.95f}, kGate);
                AddMesh(gate, "GateArchLeft", MeshShape::Box, {-0.4f, 0.5f, 0}, {0.14f, 0.9f, 0.3f}, kGate);
                AddMesh(gate, "GateArchRight", MeshShape::Box, {0.4f, 0.5f, 0}, {0.14f, 0.9f, 0.3f}, kGate);
                AddMesh(gate, "GateArchTop", MeshShape::RoundedBox, {0, 1.0f, 0}, {0.95f, 0.16f, 0.34f}, kGate);
                engine::TextMesh& count = AddLabel(gate, "GateCount", {0, 1.4f, 0}, 0.6f, kLabel);
                gate.SetActive(false);

                auto& slot = root.AddComponent<Slot>();
                slot.slotGround = ground;
                slot.gateObject = gate;
                slot.textGateNumber = count;
            }};
}

Template Obstacle() {
    return {"Obstacle", [](GameObject& root) {
                AddMesh(root, "Crate", MeshShape::RoundedBox, {0, 0.35f, 0}, {0.8f, 0.7f, 0.8f}, kCrate);
            }};
}

Template Customer() {
    return {"Human", [](GameObject& root) {
                GameObject& body = root.scene().CreateObject("Body", &root);
                body.transform().SetLocalPosition({0, 0.4f, 0});
                body.transform().SetLocalScale({0.5f, 0.55f, 0.45f});
                auto& bodyRenderer = body.AddComponent<engine::SkinnedMeshRenderer>();
                bodyRenderer.sharedMesh = engine::Mesh{"Body", MeshShape::Capsule, {1, 1, 1}};
                bodyRenderer.sharedMaterials = {engine::Material{"Body", Color::White(), ""}, engine::Material{"Skin", kSkin, ""}};
                auto& skin = body.AddComponent<SkinByMaterial>();
                AddMesh(root, "Head", MeshShape::Sphere, {0, 0.92f, 0}, {0.36f, 0.36f, 0.36f}, kSkin);
                // Arms hang from the shoulders, so turning an arm object swings it.
                auto arm = [&](const char* name, float x) -> GameObject& {
                    GameObject& shoulder = root.scene().CreateObject(name, &root);
                    shoulder.transform().SetLocalPosition({x, 0.62f, 0});
                    AddMesh(shoulder, "Arm", MeshShape::Capsule, {0, -0.17f, 0}, {0.12f, 0.34f, 0.12f}, kSkin);
                    return shoulder;
                };
                GameObject& leftArm = arm("LeftArm", -0.28f);
                GameObject& rightArm = arm("RightArm", 0.28f);
                root.AddComponent<engine::Animator>();
                auto& pose = root.AddComponent<FigureAnimation>();
                pose.body = body;
                pose.leftArm = leftArm;
                pose.rightArm = rightArm;

                auto& human = root.AddComponent<Human>();
                human.humanRenderer = skin;
                for (int i = 0; i < 3; ++i) {
                    GameObject& item = root.scene().CreateObject("HandItem_" + std::to_string(i), &root);
                    item.transform().SetLocalPosition({0, 0.5f + 0.14f * static_cast<float>(i), 0.32f});
                    BuildFoodItem(item, 0.6f);
                    item.SetActive(false);
                    human.productArray.push_back(*item.GetComponent<Product>());
                }
                engine::TextMesh& count = AddLabel(root, "Count", {0, 1.35f, 0}, 0.45f, kLabel);
                count.gameObject().SetActive(false);
                human.productNumberText = count;
                human.humanAnimator = root.AddComponent<HumanAnimator>();
            }};
}

Template FoodItem() {
    return {"Product", [](GameObject& root) { BuildFoodItem(root, 1.0f); }};
}

Template SmokeBurst() {
    return {"Effect_SmokeBurst", [](GameObject& root) {
                auto& particles = root.AddComponent<engine::ParticleSystem>();
                particles.startColor = {0.95f, 0.95f, 0.95f, 0.9f};
                particles.burstCount = 14;
                particles.startLifetime = 0.6f;
                particles.startSpeed = 1.6f;
                particles.startSize = 0.22f;
                root.AddComponent<DisableByTime>().TimeDisable = 1;
            }};
}

Template CubeBreak() {
    return {"Effect_CubeBreak", [](GameObject& root) {
                auto& particles = root.AddComponent<engine::ParticleSystem>();
                particles.startColor = kCrate;
                particles.burstCount = 10;
                particles.startSize = 0.15f;
                root.AddComponent<DisableByTime>().TimeDisable = 1;
            }};
}

Template Splash() {
    return {"Effect_Splash", [](GameObject& root) {
                auto& sprite = root.AddComponent<engine::SpriteRenderer>();
                auto& splash = root.AddComponent<SplashEffect>();
                splash.TimeFaded = 1;
                splash.baseColor = {1, 1, 1, 0.9f};
                splash.spr = sprite;
                splash.splashSprArray = {engine::Sprite{"circle"}, engine::Sprite{"ring"}};
            }};
}

}  // namespace play_templates
