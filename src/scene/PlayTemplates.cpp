/*
 * Builds the board, cells, obstacles, customers, food and effects as recipes: each public function
 * returns a name and a lambda that fills the root it is given, so nothing is created until that
 * lambda runs. A lambda makes the child objects and components and stores those that play needs in
 * fields of the main component. The shapes of the customer and the cell plate come from
 * scene_values, so the drawn figure and the colliders that stand for it use the same boxes. Parts
 * that depend on the state of play, such as gates, held food and counts, start hidden.
 */
#include "scene/PlayTemplates.h"

#include <array>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/TouchController.h"
#include "customers/Customer.h"
#include "customers/CustomerAnimator.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "pathfinding/TileGrid.h"
#include "presentation/DisableByTime.h"
#include "presentation/FigureAnimation.h"
#include "presentation/KeepPositionRotation.h"
#include "presentation/SkinByMaterial.h"
#include "presentation/SplashEffect.h"
#include "scene/Figures.h"
#include "scene/SceneValues.h"
#include "shelf/FoodItem.h"

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Template;
using engine::Vec3;
using figures::AddLabel;
using figures::AddMesh;
using scene_values::FigurePart;

namespace play_templates {
namespace {

// Several of these are shared on purpose: kCrate colours both the obstacle and the burst of
// CubeBreak, and kSkin the head, the arms and the second material of the body, so a change here
// keeps those parts matched.
const Color kGround{0.96f, 0.93f, 0.86f, 1};
const Color kGate{0.36f, 0.42f, 0.55f, 1};
const Color kLabel{1, 1, 1, 1};
const Color kSkin{0.99f, 0.84f, 0.70f, 1};
const Color kCrate{0.62f, 0.46f, 0.30f, 1};
const Color kBun{0.98f, 0.78f, 0.45f, 1};
// Colour-blind symbols stand out in front of the figure, towards the camera, large enough to read
// at a glance: at least 16 pixels tall in a 540 x 960 window, on the farthest customer and shelf item.
const Vec3 kFoodSymbolAt = Vec3(0, 0.3f, 0) + figures::TowardCamera() * 0.3f;
// The food symbol's place and size are for an item of size 1. BuildFoodItem multiplies both by its
// size, so an item in the hand, built at 0.6, gets a symbol of size 0.3.
constexpr float kFoodSymbolSize = 0.5f;
const Vec3 kBodySymbolOffset = Vec3(0, 0.36f, 0) + figures::TowardCamera() * 0.4f;
constexpr float kBodySymbolSize = 0.42f;

// The food figure: a bun that always shows and two model variants with one coloured topping per
// colour; only variant 1 is ever shown, so variant 0 holds plain placeholders.
void BuildFoodItem(GameObject& root, float size) {
    auto& item = root.AddComponent<FoodItem>();
    // The bun rests on the item's origin: at size 1 it reaches from y 0 to 0.16. The topping,
    // centred at 0.24 and 0.24 tall, starts at 0.12 and so sinks 0.04 into the bun, leaving no gap
    // at any size.
    AddMesh(root, "Bun", MeshShape::RoundedBox, {0, 0.08f * size, 0}, Vec3(0.42f, 0.16f, 0.42f) * size, kBun);
    for (int variant = 0; variant < 2; ++variant) {
        GameObject& model = root.scene().CreateObject("Model_" + std::to_string(variant), &root);
        item.modelTypeArray.push_back(model);
        const ColorSymbol* symbol = nullptr;
        // The index in the colour table is the colour number, so Color_3 is the yellow figure.
        // Both variants get one child for each entry, in table order, which keeps an index valid
        // in either of them.
        for (size_t colour = 0; colour < scene_values::kCustomerColors.size(); ++colour) {
            const std::string name = "Color_" + std::to_string(colour);
            GameObject& figure = variant == 1 ? AddMesh(model, name, MeshShape::Sphere, {0, 0.24f * size, 0},
                                                        Vec3(0.46f, 0.24f, 0.46f) * size, scene_values::kCustomerColors[colour])
                                              : root.scene().CreateObject(name, &model);
            if (variant == 1) {
                // One sprite on the topping, shown by whichever colour figure is shown.
                ColorSymbol& shows = symbol ? figures::ShareColorSymbol(figure, *symbol)
                                            : figures::AddColorSymbol(figure, root, kFoodSymbolAt * size, kFoodSymbolSize * size);
                shows.colorNumber = static_cast<int>(colour);
                symbol = &shows;
            }
            // Every colour starts hidden, so a new item shows only its bun until one colour figure
            // is switched on.
            figure.SetActive(false);
        }
        model.SetActive(variant == 1);
    }
}

// The collider matching a part drawn on the cell, in the cell's own space.
template <typename Shape>
Shape& AddCollider(GameObject& cell, const FigurePart& part, bool enabled) {
    // The centre and size are copied as they stand, so the part must be given in the space of the
    // object that takes the collider; a part measured from a child that is moved or turned would
    // not line up.
    auto& collider = cell.AddComponent<Shape>();
    collider.center = part.center;
    collider.size = part.size;
    collider.enabled = enabled;
    return collider;
}

// The customer standing still, in its own space: body, head, left and right arm, each round (a
// capsule mesh of unit size, scaled, is an ellipsoid).
std::array<FigurePart, 4> CustomerFigure() {
    // Multiplying by (-1, 1, 1) mirrors the shoulder across the middle: 0.28 becomes -0.28. Adding
    // the arm's own centre then puts the arms at x -0.28 and 0.28, y 0.45, the same places
    // CustomerTemplate reaches by hanging each arm under a shoulder object. Change the two
    // together, or touches will miss the drawn arms.
    const engine::Vec3 leftShoulder = scene_values::kCustomerRightShoulder * Vec3(-1, 1, 1);
    const FigurePart arm = scene_values::kCustomerArm;
    return {scene_values::kCustomerBody, scene_values::kCustomerHead,
            FigurePart{leftShoulder + arm.center, arm.size},
            FigurePart{scene_values::kCustomerRightShoulder + arm.center, arm.size}};
}

}  // namespace

Template BoardTemplate() {
    return {"Chess", [](GameObject& root) {
                root.scene().CreateObject("Slots", &root);
                root.scene().CreateObject("Obstacles", &root);
                root.scene().CreateObject("Humans", &root);
                root.AddComponent<Board>();
                root.AddComponent<TileGrid>();
                // The mask holds the one layer that CellTemplate puts its root on. Both read
                // kCellLayer, so the layer can be changed in one place without the touch
                // controller losing the cells.
                root.AddComponent<TouchController>().cellLayer = engine::LayerMask::Bit(scene_values::kCellLayer);
            }};
}

Template CellTemplate() {
    return {"Slot", [](GameObject& root) {
                root.SetLayer(scene_values::kCellLayer);
                auto& cell = root.AddComponent<Cell>();
                // Every part drawn on the cell is matched by a collider of its shape on the cell itself.
                const FigurePart plate = scene_values::kCellPlate;
                // The plate's collider is the only one enabled from the start, so an empty cell
                // can be hit by its plate alone. The plate is centred at -0.05 and 0.1 thick,
                // which puts its top at y 0, where figures stand.
                AddCollider<engine::BoxCollider>(root, plate, true);
                GameObject& ground = AddMesh(root, "Ground", MeshShape::RoundedBox, plate.center, plate.size, kGround);

                GameObject& gate = root.scene().CreateObject("Gate", &root);
                // Draws a part under the gate object but puts its collider on the cell root.
                // Showing or hiding the gate object therefore does not switch the colliders; they
                // have to be enabled through gateColliders along with it.
                auto gatePart = [&](const char* name, MeshShape shape, const FigurePart& part) {
                    AddMesh(gate, name, shape, part.center, part.size, kGate);
                    cell.gateColliders.push_back(AddCollider<engine::BoxCollider>(root, part, false));
                };
                // The parts overlap so that the arch has no gaps: the base ends at y 0.15, the
                // posts run from 0.05 to 0.95, and the top bar starts at 0.92.
                gatePart("GateBase", MeshShape::RoundedBox, {{0, 0.05f, 0}, {0.95f, 0.2f, 0.95f}});
                gatePart("GateArchLeft", MeshShape::Box, {{-0.4f, 0.5f, 0}, {0.14f, 0.9f, 0.3f}});
                gatePart("GateArchRight", MeshShape::Box, {{0.4f, 0.5f, 0}, {0.14f, 0.9f, 0.3f}});
                gatePart("GateArchTop", MeshShape::RoundedBox, {{0, 1.0f, 0}, {0.95f, 0.16f, 0.34f}});
                // On the gate's face, inside its own cell on the screen, clear of the customer ahead.
                engine::TextMesh& count = AddLabel(gate, "GateCount", Vec3(0, 0.5f, 0) + figures::TowardCamera() * 0.5f, 0.5f, kLabel);
                gate.SetActive(false);

                // The customer stands at the cell's own place, unturned, arms down.
                for (const FigurePart& part : CustomerFigure())
                    cell.customerColliders.push_back(AddCollider<engine::SphereCollider>(root, part, false));

                cell.ground = ground;
                cell.gateObject = gate;
                cell.textGateNumber = count;
            }};
}

Template Obstacle() {
    return {"Obstacle", [](GameObject& root) {
                // Centred at half its height of 0.7, the crate stands with its underside at y 0.
                AddMesh(root, "Crate", MeshShape::RoundedBox, {0, 0.35f, 0}, {0.8f, 0.7f, 0.8f}, kCrate);
            }};
}

Template CustomerTemplate() {
    return {"Human", [](GameObject& root) {
                GameObject& body = root.scene().CreateObject("Body", &root);
                // The scale sits on the body object because its mesh is of unit size. The head,
                // arms, food and labels are children of the root instead, so the body's uneven
                // scale does not distort them.
                body.transform().SetLocalPosition(scene_values::kCustomerBody.center);
                body.transform().SetLocalScale(scene_values::kCustomerBody.size);
                auto& bodyRenderer = body.AddComponent<engine::SkinnedMeshRenderer>();
                bodyRenderer.sharedMesh = engine::Mesh{"Body", MeshShape::Capsule, {1, 1, 1}};
                // The order of the materials matters to whatever picks one by index: 0 is the
                // white body, 1 is the skin.
                bodyRenderer.sharedMaterials = {engine::Material{"Body", Color::White(), ""}, engine::Material{"Skin", kSkin, ""}};
                auto& skin = body.AddComponent<SkinByMaterial>();
                AddMesh(root, "Head", MeshShape::Sphere, scene_values::kCustomerHead.center, scene_values::kCustomerHead.size, kSkin);
                // Arms hang from the shoulders, so turning an arm object swings it.
                auto arm = [&](const char* name, float side) -> GameObject& {
                    GameObject& shoulder = root.scene().CreateObject(name, &root);
                    shoulder.transform().SetLocalPosition(scene_values::kCustomerRightShoulder * Vec3(side, 1, 1));
                    // The arm is 0.34 long and centred 0.17 below its shoulder, so its upper end
                    // lies exactly on the pivot and stays there while the arm swings.
                    AddMesh(shoulder, "Arm", MeshShape::Capsule, scene_values::kCustomerArm.center, scene_values::kCustomerArm.size, kSkin);
                    return shoulder;
                };
                GameObject& leftArm = arm("LeftArm", -1);
                GameObject& rightArm = arm("RightArm", 1);
                root.AddComponent<engine::Animator>();
                auto& pose = root.AddComponent<FigureAnimation>();
                pose.body = body;
                pose.leftArm = leftArm;
                pose.rightArm = rightArm;

                auto& customer = root.AddComponent<Customer>();
                customer.customerRenderer = skin;
                // The same offset is used to place the symbol and, just after, for the component
                // that holds it there; with two different values the symbol would have two
                // competing places.
                customer.colorSymbol = figures::AddColorSymbol(root, root, kBodySymbolOffset, kBodySymbolSize);
                // On the chest as the camera sees it, whichever way the customer turns.
                customer.colorSymbol->symbol->AddComponent<KeepPositionRotation>().offsetPosition = kBodySymbolOffset;
                for (int i = 0; i < kItemsPerCustomer; ++i) {
                    GameObject& item = root.scene().CreateObject("HandItem_" + std::to_string(i), &root);
                    // The food is stacked in front of the body, whose front is at z 0.225: the
                    // first item at y 0.5, the next at 0.64. At size 0.6 a bun is 0.096 tall, so
                    // the step of 0.14 keeps the buns apart, while each topping reaches slightly
                    // into the bun above.
                    item.transform().SetLocalPosition({0, 0.5f + 0.14f * static_cast<float>(i), 0.32f});
                    BuildFoodItem(item, 0.6f);
                    item.SetActive(false);
                    // The list runs from the lowest item to the highest. Its items are inactive
                    // but complete, so showing one needs no new object.
                    customer.heldItems.push_back(*item.GetComponent<FoodItem>());
                }
                engine::TextMesh& count = AddLabel(root, "Count", {0, 1.35f, 0}, 0.45f, kLabel);
                count.gameObject().SetActive(false);
                customer.heldCountText = count;
                customer.customerAnimator = root.AddComponent<CustomerAnimator>();
            }};
}

Template FoodItemTemplate() {
    // The same builder makes the food in a customer's hands, so the full-size and the small figure
    // differ only in scale.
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
                // TimeDisable is longer than the particles' lifetime of 0.6, which leaves the
                // burst time to play out before the object is switched off.
                root.AddComponent<DisableByTime>().TimeDisable = 1;
            }};
}

Template CubeBreak() {
    return {"Effect_CubeBreak", [](GameObject& root) {
                auto& particles = root.AddComponent<engine::ParticleSystem>();
                // Lifetime and speed are not set here, so this burst keeps the particle system's
                // defaults for both.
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
                // The effect works on the renderer through this reference. The renderer gets no
                // sprite here; the two candidates are in splashSprArray.
                splash.spr = sprite;
                splash.splashSprArray = {engine::Sprite{"circle"}, engine::Sprite{"ring"}};
            }};
}

}  // namespace play_templates
