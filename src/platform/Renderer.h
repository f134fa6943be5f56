#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Backdrop.h"
#include "platform/FrameTarget.h"
#include "platform/MeshBatch.h"
#include "platform/MeshCache.h"
#include "platform/ParticleBurst.h"
#include "platform/PartPresenter.h"
#include "platform/RedrawPacer.h"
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
//
// Each frame is first gathered into lists, then drawn; a frame whose lists hash the same as the last
// drawn one is not drawn again (Render answers false), so a board waiting for a tap costs no
// drawing. Objects under an engine::PacedRedraw hash apart: while only they change, frames are drawn
// at their rate (RedrawPacer), and only within their screen box, old and new, over the frame kept
// from before. Nothing is allocated per frame once the lists have grown to the scene's size.
class Renderer {
public:
    // How frames are drawn and shown.
    struct Options {
        int samples = 0;
        bool readableFrames = false;  // keep each frame for Capture (an extra full-screen copy per frame)
        bool paced = true;  // paced objects at their rate; otherwise every change, as a fixed-step run needs
        bool presentsPart = false;  // the window can show a part of a frame alone (PartPresenter)
    };
    Renderer(const std::string& assetsFolder, const Options& options);

    // Draws one frame of width x height pixels, ending in the window's back buffer; false, drawing
    // nothing, when the frame would show exactly what the last drawn one shows. Below a sceneScale
    // of 1 the 3D scene is drawn into a buffer of that fraction of the pixels per side and scaled up
    // smoothly, the UI over it at the full size: the same picture, in fewer of the scene's pixels.
    bool Render(engine::Engine& engine, int width, int height, float sceneScale = 1);
    // The next Render draws even an unchanged frame (the window's contents were lost).
    void Invalidate() { lastFrame_ = {}; }
    // Seconds of the game's real time from the last Render until a paced change held back is due;
    // infinity when none is.
    double SecondsUntilPacedFrame() const { return pacer_.SecondsUntilDue(lastRenderTime_); }
    // The last frame drawn; only with readableFrames.
    Screenshot Capture() const;
    // The part of the last frame drawn that alone changed, to be shown without the rest; none when
    // the whole frame is to be shown.
    const std::optional<PixelBox>& changedPart() const { return changedPart_; }

private:
    // One drawing step after the opaque meshes. quad is the shape's copy; for a mesh its model matrix
    // and colour; for a text its pixel-to-clip matrix and colour; for a clear its colour.
    struct Command {
        enum class Kind : uint8_t { Mesh, Shape, Text, Clear };
        Kind kind = Kind::Shape;
        Shape shape = Shape::Rectangle;
        bool bold = false;
        bool wrap = false;
        bool paced = false;  // under an engine::PacedRedraw
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
        int pixels = 0;
        float depth = 0;        // see-through world: distance from the eye
        uint32_t sequence = 0;  // equal depths keep the walk's order
        const PrimitiveMesh* mesh = nullptr;
        const std::string* text = nullptr;
        PixelRect box{};
        ShapeInstance quad{};
        // Placed before the frame is drawn (Prepare): whether an earlier command's draw holds this
        // one, and for a shape or a text the vertices of its draw.
        bool joined = false;
        ShapePainter::Range shapes{};
        TextPainter::Range glyphs{};
    };

    void Collect(engine::Engine& engine);
    void CollectWorld(engine::Engine& engine, const engine::Camera& camera);
    // The object and its active subtree.
    void CollectTree(const engine::GameObject& object, double now);
    void CollectObject(const engine::GameObject& object, double now);
    void CollectMesh(const engine::Mesh& mesh, const engine::Transform& transform, const engine::Color& color);
    void CollectTopCanvases(engine::Engine& engine);
    void CollectUiTree(engine::Engine& engine, const engine::GameObject& object, float scale, float shade);
    void PushSeeThrough(Command command, float depth);
    // Screen pixels per world unit at the depth of this point from the main camera.
    float PixelsPerUnitAt(const engine::Vec3& world) const;
    // The mesh cut as finely as its size on screen needs (on a phone's taller screen, as finely as on
    // the game's own 960 pixels); nullptr when there is nothing to draw.
    const PrimitiveMesh* MeshFor(const engine::Mesh& mesh, const engine::Transform& transform);
    // A plain image (a rounded rectangle) whose area holds the whole screen, corners and all.
    bool FillsScreen(const engine::Image& image, const engine::UiRect& area) const;
    // Whether an opaque image in this tree fills the whole screen.
    bool HidesScreen(engine::Engine& engine, const engine::GameObject& object) const;
    // What a frame shows, hashed in two parts: what is paced and everything else.
    struct FrameHashes {
        uint64_t unpaced = 0;  // 0: no frame
        uint64_t paced = 0;
    };
    FrameHashes HashFrame() const;

    // Grows pacedBox_ by where a paced mesh lands on screen.
    void GrowPacedBox(const engine::Mesh& mesh, const engine::Mat4& model);
    // partial: only paced objects changed since the last frame drawn.
    void Draw(bool partial);
    // A frame of the UI alone that is one colour with opaque texts over it (the loading cover) is painted
    // on the processor, the same picture: the game's first frame then waits on no program. False,
    // drawing nothing, for any other frame.
    bool PaintTextsOverClear();
    // Every flat shape and text of the frame placed in its painter's buffer, each sent in one upload.
    void Prepare();
    void PrepareCommands(std::vector<Command>& commands);
    void DrawWorld();
    void DrawBackdrop();
    void DrawCommands(const std::vector<Command>& commands);
    // Whether next can go in lead's draw: copies of one shape, or texts of one atlas.
    static bool JoinsDraw(const Command& lead, const Command& next);
    // The commands that can go in commands[first]'s draw, into run_ and marked joined: the ones
    // after it, not yet drawn, up to a command whose place on screen is unknown, that nothing left
    // to draw between covers a pixel of. So every pixel is still blended in the commands' order.
    void GatherRun(std::vector<Command>& commands, size_t first);

    FrameTarget target_;
    FrameTarget sceneTarget_{1, true};  // the 3D scene's, when drawn smaller
    MeshCache meshes_;
    ShaderProgram meshShader_;
    MeshBatch meshBatch_;
    Backdrop backdrop_;
    ShapePainter shapes_;
    TextPainter text_;

    // The frame being gathered; kept from frame to frame so that it grows once.
    bool worldShown_ = false;  // not hidden behind a full-screen image
    bool cameraShown_ = false;
    std::vector<const engine::Canvas*> canvases_;  // top-level, bottom to top
    std::vector<Command> seeThrough_;              // far to near
    std::vector<Command> ui_;
    std::vector<ScreenText> screenTexts_;  // for PaintTextsOverClear
    std::vector<ShapeInstance> shadows_;
    ShapePainter::Range shadowShapes_{};
    std::vector<ShapeInstance> shapeRun_;
    // For PrepareCommands: each command's box on screen (ScreenBox.h) and whether it is known; the
    // commands a run has joined, and those it has passed over.
    std::vector<engine::Vec4> screenBoxes_;
    std::vector<bool> boxKnown_;
    std::vector<size_t> run_, passedOver_;
    std::vector<Particle> particles_;
    uint64_t opaqueHash_ = 0;  // of the meshes gathered into meshBatch_ (unpaced ones)
    uint64_t shadowsHash_ = 0;  // of the unpaced shadows
    uint64_t pacedHash_ = 0;    // of the paced meshes and shadows
    bool collectingPaced_ = false;
    float pacedRate_ = 0;    // the fastest rate of the paced objects gathered
    // Where the paced objects gathered land on screen, in pixels (min x, min y, max x, max y);
    // unknown when one of them is not a mesh or reaches behind the eye. The same for the last frame drawn.
    engine::Vec4 pacedBox_{0};
    bool pacedBoxKnown_ = true;
    engine::Vec4 lastPacedBox_{0};
    bool lastPacedBoxKnown_ = false;
    FrameHashes lastFrame_;  // of the last frame drawn
    RedrawPacer pacer_;
    bool presentsPart_;
    std::optional<PixelBox> changedPart_;
    double lastRenderTime_ = 0;

    engine::Mat4 viewProjection_{1};
    engine::Mat4 billboard_{1};  // the camera's rotation: turns quads to face it
    engine::Mat4 screenToClip_{1};
    engine::Vec3 eyePosition_{0}, eyeForward_{0, 0, 1};
    float nearClip_ = 0.3f;
    float pixelsPerUnitAtUnitDepth_ = 1;
    int width_ = 0, height_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
};

}  // namespace platform
