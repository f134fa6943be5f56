#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Backdrop.h"
#include "platform/FrameTarget.h"
#include "platform/MeshBatch.h"
#include "platform/MeshCache.h"
#include "platform/Screenshot.h"
#include "platform/ShaderProgram.h"
#include "platform/ShapePainter.h"
#include "platform/TextPainter.h"

namespace engine {
class Camera;
class Canvas;
class Image;
struct UiRect;
}

namespace platform {

// Draws the engine's current scene, in this order: from the main camera the opaque meshes, the
// backdrop behind them, the shadow blobs under figures, then everything see-through far to near
// (meshes with alpha below 1, sprites, 3D labels, particle bursts); last the UI canvases. While an
// opaque UI image covers the whole screen only the UI is drawn. Needs a current OpenGL 3.3 core
// context for its whole life.
//
// World conventions it draws by: a sprite is a camera-facing quad as wide and high as its object's
// scale; a 3D label's font size (em) is characterSize times the object's y scale in world units,
// centred on the object and facing the camera; a figure (an object with an Animator) casts a soft
// round shadow on the ground plane y = 0.
class Renderer {
public:
    // readableFrames: keep each frame for Capture (an extra full-screen copy per frame).
    Renderer(const std::string& assetsFolder, int samples, bool readableFrames);

    // Draws one frame of width x height pixels, ending in the window's back buffer.
    void Render(engine::Engine& engine, int width, int height);
    // The last frame drawn; only with readableFrames.
    Screenshot Capture() const;

private:
    struct SeeThrough;  // something drawn after the opaque pass, sorted by depth

    void DrawWorld(engine::Engine& engine, const engine::Camera& camera);
    void DrawBackdrop();
    // Screen pixels per world unit at the depth of this point from the main camera.
    float PixelsPerUnitAt(const engine::Vec3& world) const;
    // Adds the mesh to meshBatch_, cut as finely as its size on screen needs.
    void BatchMesh(const engine::Mesh& mesh, const engine::Transform& transform, const engine::Color& color);
    void DrawSeeThrough(const SeeThrough& item, double now);
    static std::vector<const engine::Canvas*> TopCanvases(engine::Engine& engine);
    // A plain image (a rounded rectangle) whose area holds the whole screen, corners and all.
    bool FillsScreen(const engine::Image& image, const engine::UiRect& area) const;
    // Whether an opaque image in this tree fills the whole screen.
    bool HidesScreen(engine::Engine& engine, const engine::GameObject& object) const;
    void DrawUi(engine::Engine& engine, const std::vector<const engine::Canvas*>& canvases);
    void DrawUiTree(engine::Engine& engine, const engine::GameObject& object, float scale, float shade);

    FrameTarget target_;
    MeshCache meshes_;
    ShaderProgram meshShader_;
    MeshBatch meshBatch_;
    Backdrop backdrop_;
    ShapePainter shapes_;
    TextPainter text_;
    engine::Mat4 viewProjection_{1};
    engine::Mat4 billboard_{1};  // the camera's rotation: turns quads to face it
    engine::Mat4 screenToClip_{1};
    engine::Vec3 eyePosition_{0}, eyeForward_{0, 0, 1};
    float nearClip_ = 0.3f;
    float pixelsPerUnitAtUnitDepth_ = 1;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
