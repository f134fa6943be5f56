#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "presentation/ShapePlacement.h"

// A box of the world, corner to corner.
struct WorldBox {
    engine::Vec3 min;
    engine::Vec3 max;
    // Whether it stays in sight in a short window, where the camera keeps only what is played with.
    bool keptInShortWindows = true;
};

// Fits the main camera and the UI to the screen's shape on the first frame, and again whenever the
// window's size or its safe-area insets change (a window resized, a phone turned).
//
// Portrait phones (narrower than 0.74) keep the layout the game was made for: the camera as the
// scene set it, with the field of view for the shape, and on tall phones the top elements lower, by
// 150 units or by the top inset where that is more. Every wider window gets a layout of its own:
// from about 1.09 wide for tall the elements with a side placement move to it (the controls along
// the left and right edges), and the camera frames the scene's boxes in the space between the
// elements that border the board, as large as that space allows.
class CameraController : public engine::Behaviour {
public:
    // References
    std::vector<engine::Ref<engine::RectTransform>> topUI;
    engine::Ref<engine::Camera> cameraMain;  // the camera on this object, found at creation
    // The parts of the world kept in sight in the game's own layouts (world units) besides the
    // board; none: the camera stays as the scene set it.
    std::vector<WorldBox> sceneBoxes;
    // The board's box kept in sight with them: the largest board until a level's own is built.
    WorldBox boardBox;

    // Frames the board of the level just built, by the ground its cells cover (least and most world
    // x and z; the box's heights stay, its customers stand as tall on every board): a small board
    // comes out as large as the window allows, not at the size of the largest.
    void FrameBoard(engine::Vec2 least, engine::Vec2 most);

    // Whether a window of this shape (width / height) takes the side placements.
    static bool ControlsAtTheSides(double aspect);

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    struct Element {
        engine::Ref<engine::RectTransform> rect;
        RectPlacement built;
        const ShapePlacement* shape;  // nullptr: a top element without placements of its own
        bool top;
    };
    void Capture(const engine::Camera& camera);
    void Fit(engine::Camera& camera);
    engine::UiRect SpaceForTheBoard(bool sides) const;
    // Places the camera to frame the boxes; whether the space's height bounded the fit.
    bool Frame(engine::Camera& camera, const engine::UiRect& space, const std::vector<WorldBox>& boxes) const;

    bool fitted_ = false;
    std::vector<Element> elements_;
    engine::Vec3 scenePosition_{0, 0, 0};
    engine::Quat sceneRotation_{1, 0, 0, 0};
    float sceneFieldOfView_ = 60;
    int width_ = 0, height_ = 0;
    engine::ScreenInsets insets_;
};
