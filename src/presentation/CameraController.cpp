#include "presentation/CameraController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Scene.h"

namespace {

// Screens at least this wide for their height (width / height) get the row's fit; the first row
// that matches wins, and narrower screens than every row keep the camera as the scene set it.
struct AspectFit {
    double minAspect;
    float fieldOfView;  // vertical, degrees
    float topShift;     // layout units added to each top element's anchored y
};
constexpr AspectFit kFits[] = {
    {0.74, 60, 0},     // tablets
    {0.56, 60, 0},     // 9:16 phones
    {0.45, 60, -150},  // tall phones: the top elements move clear of the notch
};
// From this shape on the layout is the game's own; narrower windows are the phones above.
constexpr double kOwnLayoutAspect = kFits[0].minAspect;
// From this shape on, a window in reference units (the canvas scales with the geometric mean of
// its sides) is at least 1500 wide: room for the controls on both sides of the settings panel
// opened between them.
constexpr double kSidesAspect = 1.085;
// The game's own layouts look from farther off through a narrower lens: the rows near the shelf
// come out nearly as large as the front ones, instead of half again smaller.
constexpr float kOwnFieldOfView = 20;
// Reference units kept between the framed scene and the controls around it.
constexpr float kBoardMargin = 20;
// Windows less high than this (window units) are short: a phone on its side. Where the height
// bounds their fit, the camera looks this many degrees lower than the scene set it: the rows in
// depth come closer on the screen, so the whole board is seen from nearer and its customers stand
// farther apart; a few degrees only, or heads would hide the customers behind them.
constexpr int kShortWindowHeight = 480;
constexpr float kShortWindowPitchDrop = 5;

// The rotation looking `degrees` lower than this one (nearer the horizon), its heading kept.
engine::Quat LookingLower(const engine::Quat& rotation, float degrees) {
    const engine::Vec3 forward = rotation * engine::kForward;
    const float pitch = std::asin(-forward.y) - glm::radians(degrees);
    const engine::Vec3 heading = glm::normalize(engine::Vec3(forward.x, 0, forward.z));
    return engine::LookRotation(heading * std::cos(pitch) + engine::Vec3(0, -std::sin(pitch), 0));
}

}  // namespace

bool CameraController::ControlsAtTheSides(double aspect) { return aspect >= kSidesAspect; }

void CameraController::OnCreate() { cameraMain = gameObject().GetComponent<engine::Camera>(); }

void CameraController::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::LogFault(*this, "the scene has no main camera; the screen is not fitted");
        return;
    }
    Capture(*camera);
    Fit(*camera);
}

void CameraController::FrameBoard(engine::Vec2 least, engine::Vec2 most) {
    boardBox.min.x = least.x;
    boardBox.min.z = least.y;
    boardBox.max.x = most.x;
    boardBox.max.z = most.y;
    if (!fitted_) return;
    if (engine::Camera* camera = engine::Camera::main()) Fit(*camera);
}

void CameraController::Update() {
    if (!fitted_) return;
    const engine::Engine& engine = engine::engine();
    if (engine.screenWidth() == width_ && engine.screenHeight() == height_ && engine.safeAreaInsets() == insets_) return;
    if (engine::Camera* camera = engine::Camera::main()) Fit(*camera);
}

// Every fit starts from the layout as built, so fits never add up.
void CameraController::Capture(const engine::Camera& camera) {
    scenePosition_ = camera.transform().position();
    sceneRotation_ = camera.transform().rotation();
    sceneFieldOfView_ = camera.fieldOfView;
    for (size_t i = 0; i < topUI.size(); ++i) {
        if (topUI[i]) {
            elements_.push_back({topUI[i], RectPlacement::Of(*topUI[i]), topUI[i]->gameObject().GetComponent<ShapePlacement>(), true});
        } else {
            engine::LogFault(*this, "an entry of topUI is empty; it is skipped", "topUI[" + std::to_string(i) + "]");
        }
    }
    for (const ShapePlacement* shape : engine::scene().FindObjectsOfType<ShapePlacement>(/*includeInactive=*/true)) {
        auto* rect = shape->gameObject().GetComponent<engine::RectTransform>();
        const bool listed = std::any_of(elements_.begin(), elements_.end(), [&](const Element& e) { return e.rect.get() == rect; });
        if (rect && !listed) elements_.push_back({rect, RectPlacement::Of(*rect), shape, false});
    }
    fitted_ = true;
}

void CameraController::Fit(engine::Camera& camera) {
    engine::Engine& engine = engine::engine();
    width_ = engine.screenWidth();
    height_ = engine.screenHeight();
    insets_ = engine.safeAreaInsets();
    // The aspect is single precision; compared in double, 9:20 (0.45f) falls just below 0.45.
    const double aspect = camera.aspect();
    const bool sides = ControlsAtTheSides(aspect);
    for (const Element& element : elements_) {
        if (!element.rect) continue;
        const bool moves = sides && element.shape && element.shape->sides;
        (moves ? *element.shape->sides : element.built).ApplyTo(*element.rect);
    }
    camera.transform().SetPosition(scenePosition_);
    camera.transform().SetRotation(sceneRotation_);
    camera.fieldOfView = sceneFieldOfView_;
    for (const AspectFit& fit : kFits) {
        if (aspect < fit.minAspect) continue;
        camera.fieldOfView = fit.fieldOfView;
        for (const Element& element : elements_) {
            if (!element.top || !element.rect) continue;
            // A top inset in the SafeArea the element stands in moves it already: the larger applies.
            const float inset = insets_.top / engine.ui().ScaleAt(element.rect->gameObject());
            element.rect->anchoredPosition.y += std::min(0.0f, fit.topShift + inset);
        }
        break;
    }
    if (aspect >= kOwnLayoutAspect && !sceneBoxes.empty()) {
        camera.fieldOfView = kOwnFieldOfView;
        const engine::UiRect space = SpaceForTheBoard(sides);
        std::vector<WorldBox> boxes = sceneBoxes;
        boxes.push_back(boardBox);
        const bool heightBound = Frame(camera, space, boxes);
        if (heightBound && height_ < kShortWindowHeight) {
            std::vector<WorldBox> played;
            std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(played),
                         [](const WorldBox& box) { return box.keptInShortWindows; });
            camera.transform().SetRotation(LookingLower(sceneRotation_, kShortWindowPitchDrop));
            Frame(camera, space, played);
        }
    }
}

// The window less the bands the bordering elements take: at the sides, or at the top and bottom.
engine::UiRect CameraController::SpaceForTheBoard(bool sides) const {
    engine::UiSystem& ui = engine::engine().ui();
    engine::UiRect space{{0, 0}, {static_cast<float>(width_), static_cast<float>(height_)}};
    const engine::Vec2 middle = space.centre();
    float margin = 0;
    for (const Element& element : elements_) {
        if (!element.rect || !element.shape || !element.shape->bordersBoard) continue;
        const engine::UiRect rect = ui.ScreenRect(*element.rect);
        margin = kBoardMargin * ui.ScaleAt(element.rect->gameObject());
        if (sides && rect.centre().x < middle.x) space.min.x = std::max(space.min.x, rect.max.x);
        else if (sides) space.max.x = std::min(space.max.x, rect.min.x);
        else if (rect.centre().y > middle.y) space.max.y = std::min(space.max.y, rect.min.y);
        else space.min.y = std::max(space.min.y, rect.max.y);
    }
    // Only the controls get a margin: the scene may reach the window's own edges.
    const engine::Vec2 gap = sides ? engine::Vec2(margin, 0) : engine::Vec2(0, margin);
    return {space.min + gap, space.max - gap};
}

// Moves the camera, its rotation and field of view kept, to the nearest place from which every
// corner of the scene's boxes lies inside the space, centred in it on the axis with room to spare.
// In the camera's own axes a corner q seen from s lies at x = (q.x - s.x) / ((q.z - s.z) * k): each
// edge of the space bounds s.x (or s.y) by a line in s.z, so a search on s.z finds the nearest
// place where the bounds still meet.
bool CameraController::Frame(engine::Camera& camera, const engine::UiRect& space, const std::vector<WorldBox>& boxes) const {
    const engine::Quat rotation = camera.transform().rotation();
    const engine::Quat toCamera = glm::inverse(rotation);
    std::vector<engine::Vec3> corners;
    for (const WorldBox& box : boxes)
        for (int i = 0; i < 8; ++i)
            corners.push_back(toCamera * engine::Vec3(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                                      i & 4 ? box.max.z : box.min.z));
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const engine::Vec2 scale{tanHalf * camera.aspect(), tanHalf};
    const engine::Vec2 low{2 * space.min.x / static_cast<float>(width_) - 1, 2 * space.min.y / static_cast<float>(height_) - 1};
    const engine::Vec2 high{2 * space.max.x / static_cast<float>(width_) - 1, 2 * space.max.y / static_cast<float>(height_) - 1};
    // The range of s.x and s.y that keeps every corner inside from depth z; empty where min > max.
    auto range = [&](float z) {
        engine::Vec2 least{-1e30f, -1e30f}, most{1e30f, 1e30f};
        for (const engine::Vec3& q : corners)
            for (int axis = 0; axis < 2; ++axis) {
                const float reach = (q.z - z) * scale[axis];
                least[axis] = std::max(least[axis], q[axis] - high[axis] * reach);
                most[axis] = std::min(most[axis], q[axis] - low[axis] * reach);
            }
        return std::pair{least, most};
    };
    auto fits = [&](float z) {
        const auto [least, most] = range(z);
        return least.x <= most.x && least.y <= most.y;
    };
    float nearest = corners.front().z;
    for (const engine::Vec3& q : corners) nearest = std::min(nearest, q.z);
    float nearZ = nearest - camera.nearClipPlane, farZ = nearest - 1000;
    if (!fits(farZ)) return false;  // no room at all: the camera stays where the scene set it
    for (int step = 0; step < 60; ++step) {
        const float z = 0.5f * (nearZ + farZ);
        (fits(z) ? farZ : nearZ) = z;
    }
    const auto [least, most] = range(farZ);
    camera.transform().SetPosition(rotation * engine::Vec3((least + most) * 0.5f, farZ));
    // The bounding axis is the one left without room to spare.
    return most.y - least.y < most.x - least.x;
}
