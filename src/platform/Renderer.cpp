#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/UiSystem.h"
#include "platform/ScreenBox.h"

namespace platform {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

// Lit per vertex: a software rasteriser pays for every instruction of a fragment shader on every
// pixel, and these small rounded toys look the same either way. A soft key light from above the
// viewer's left shoulder, sky/ground ambient and a faint rim, so that flat colours read as rounded.
const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;  // in the world
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 towardLight;
uniform vec3 cameraPosition;
out vec4 litColor;
void main() {
    vec3 n = normalize(normal);
    float key = max(dot(n, towardLight), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.40, 0.45), vec3(0.58, 0.62, 0.70), 0.5 + 0.5 * n.y);
    float rim = pow(1.0 - max(dot(n, normalize(cameraPosition - position)), 0.0), 3.0);
    litColor = vec4(color.rgb * (ambient + 0.5 * key) + 0.1 * rim, color.a);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* kMeshFragmentShader = R"(#version 330 core
in vec4 litColor;
out vec4 fragColor;
void main() { fragColor = litColor; }
)";

const Vec3 kTowardLight = glm::normalize(Vec3(-0.35f, 1.0f, -0.45f));
const Color kBackdropBottom{0.99f, 0.91f, 0.78f, 1};
const Color kBackdropTop{0.56f, 0.80f, 0.97f, 1};
const Color kShadow{0.10f, 0.08f, 0.16f, 0.38f};
constexpr float kShadowRadius = 0.42f;        // world units at scale 1
constexpr float kShadowHeight = 0.02f;        // just above the ground, clear of it in depth
constexpr float kImageCornerRadius = 28;      // reference units
constexpr float kPressedShade = 0.8f;         // a held button and its contents darken by this
constexpr int kLabelSizeStep = 4;             // 3D label fonts are baked in steps of this many pixels
// Round meshes are cut finely enough that a silhouette edge spans about this many pixels: small
// far figures cost a software rasteriser much less, and near ones stay smooth.
constexpr float kSilhouetteEdgePixels = 10;
// Coarser, a rounded box's edge is one flat bevel and its corners read as cut off.
constexpr int kCoarsestSegments = 8;
// A phone's screen holds more pixels than the game's own 540 x 960, each of them smaller: cut finer
// than at that height, a silhouette's facets would be smaller than the eye can tell there, and
// would only cost triangles. Taller screens cut meshes as a screen this tall does.
constexpr float kDetailHeight = 960;

// Alpha is left alone, so a darkened image still counts as opaque wherever its alpha is compared
// with 1.
Color Shaded(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// The colour of the first material, white when there is none.
Color FirstColor(const std::vector<engine::Material>& materials) {
    return materials.empty() ? Color::White() : materials.front().color;
}


// 64-bit FNV-1a over the words of what a frame draws: cheap beside drawing it, and a change of any
// matrix, colour or letter changes it.
class FrameHash {
public:
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Xor first, then multiply, so the position of a byte matters: the same two draws in
        // swapped order give a different hash.
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
    }
    template <class T>
    void Add(const T& value) {
        // A pointer is hashed as its address, so a change in what it points to goes unnoticed;
        // letters therefore go through AddBytes.
        static_assert(std::is_trivially_copyable_v<T>);  // numbers, pointers, vectors, matrices
        AddBytes(&value, sizeof value);
    }
    uint64_t value() const { return value_ ? value_ : 1; }  // 0 stands for "no frame"

private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

// Folds values into a running hash.
template <class... T>
void HashInto(uint64_t& into, const T&... values) {
    FrameHash hash;
    hash.Add(into);
    (hash.Add(values), ...);
    into = hash.value();
}

}  // namespace

Renderer::Renderer(const std::string& assetsFolder, const Options& options)
    : target_(options.samples, options.readableFrames), meshShader_("mesh", kMeshVertexShader, kMeshFragmentShader),
      backdrop_(kBackdropBottom, kBackdropTop),
      text_(assetsFolder + "/fonts"), pacer_(options.paced), presentsPart_(options.presentsPart) {}

bool Renderer::Render(engine::Engine& engine, int width, int height, float sceneScale) {
    width_ = width;
    height_ = height;
    sceneWidth_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(width) * sceneScale)), 1, width);
    sceneHeight_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(height) * sceneScale)), 1, height);
    Collect(engine);
    const FrameHashes frame = HashFrame();
    lastRenderTime_ = engine.time().realtimeSinceStartup();
    const FrameChange change{.unpaced = frame.unpaced != lastFrame_.unpaced,
                             .paced = frame.paced != lastFrame_.paced,
                             .pacedRate = pacedRate_};
    if (!pacer_.ShouldDraw(change, lastRenderTime_)) {
        meshBatch_.Clear();
        return false;
    }
    lastFrame_ = frame;
    Draw(!change.unpaced);
    return true;
}

Screenshot Renderer::Capture() const {
    if (!target_.readable()) throw std::logic_error("this window does not keep its frames: open it with readableFrames");
    return Screenshot::Capture(target_.resolvedFramebuffer(), target_.width(), target_.height());
}

void Renderer::Collect(engine::Engine& engine) {
    seeThrough_.clear();
    ui_.clear();
    shadows_.clear();
    opaqueHash_ = shadowsHash_ = pacedHash_ = 0;
    pacedRate_ = 0;
    pacedBox_ = {1e30f, 1e30f, -1e30f, -1e30f};
    pacedBoxKnown_ = true;
    CollectTopCanvases(engine);
    const engine::Camera* camera = engine::Camera::main();
    // Behind an opaque image over the whole screen (the loading cover) the world would be drawn for nothing.
    worldShown_ = std::none_of(canvases_.begin(), canvases_.end(), [&](const engine::Canvas* canvas) {
        return HidesScreen(engine, canvas->gameObject());
    });
    cameraShown_ = worldShown_ && camera;
    if (cameraShown_) CollectWorld(engine, *camera);
    screenToClip_ = glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_));
    for (const engine::Canvas* canvas : canvases_)
        CollectUiTree(engine, canvas->gameObject(), engine.ui().ScaleFactor(*canvas), 1);
    // A clear covers whatever the UI drew before it: under the loading cover nothing is drawn, nor
    // are programs built or fonts baked for it before the first frame.
    const auto lastClear = std::find_if(ui_.rbegin(), ui_.rend(), [](const Command& c) { return c.kind == Command::Kind::Clear; });
    if (lastClear != ui_.rend()) ui_.erase(ui_.begin(), std::prev(lastClear.base()));
}

Renderer::FrameHashes Renderer::HashFrame() const {
    FrameHash unpaced, paced;
    unpaced.Add(width_);
    unpaced.Add(height_);
    unpaced.Add(sceneWidth_);
    unpaced.Add(sceneHeight_);
    unpaced.Add(worldShown_);
    unpaced.Add(cameraShown_);
    unpaced.Add(opaqueHash_);
    unpaced.Add(shadowsHash_);
    unpaced.Add(viewProjection_);
    paced.Add(pacedHash_);
    for (const std::vector<Command>* list : {&seeThrough_, &ui_})
        for (const Command& command : *list) {
            FrameHash& hash = command.paced ? paced : unpaced;
            hash.Add(command.kind);
            hash.Add(command.shape);
            hash.Add(command.mesh);
            static_assert(sizeof(ShapeInstance) == 23 * sizeof(float), "hashed as bytes: no padding");
            hash.Add(command.quad);
            if (command.text) {
                hash.AddBytes(command.text->data(), command.text->size());
                hash.Add(command.bold);
                hash.Add(command.wrap);
                hash.Add(command.pixels);
                hash.Add(command.alignment);
                hash.Add(command.box);
            }
        }
    return {unpaced.value(), paced.value()};
}

const PrimitiveMesh* Renderer::MeshFor(const engine::Mesh& mesh, const engine::Transform& transform) {
    const Vec3 scale = transform.lossyScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return nullptr;
    // The curve to cut: a round shape's outline, or a rounded box's edges (a fifth of its thinnest side).
    const Vec3 extents = glm::abs(mesh.size * scale);
    const bool roundedBox = mesh.shape == engine::MeshShape::RoundedBox;
    const float radius = roundedBox ? 0.2f * std::min({extents.x, extents.y, extents.z})
                                    : 0.5f * std::max({extents.x, extents.y, extents.z});
    const float detailScale = std::min(1.0f, kDetailHeight / static_cast<float>(sceneHeight_));
    const float segments =
        2 * glm::pi<float>() * radius * PixelsPerUnitAt(transform.position()) * detailScale / kSilhouetteEdgePixels;
    const int aroundSegments = std::clamp(static_cast<int>(std::ceil(segments / 4)) * 4, kCoarsestSegments,
                                          PrimitiveMesh::kFinestSegments);
    return meshes_.Get(mesh, aroundSegments);
}

float Renderer::PixelsPerUnitAt(const Vec3& world) const {
    // Depth is measured along the view direction, not as straight distance, as perspective scaling
    // does. The near plane is the lower limit, so a point beside or behind the eye gives no
    // division by zero and no negative size.
    const float depth = std::max(glm::dot(world - eyePosition_, eyeForward_), nearClip_);
    return pixelsPerUnitAtUnitDepth_ / depth;
}

void Renderer::CollectWorld(engine::Engine& engine, const engine::Camera& camera) {
    const engine::Transform& eye = camera.transform();
    eyePosition_ = eye.position();
    eyeForward_ = eye.forward();
    nearClip_ = camera.nearClipPlane;
    pixelsPerUnitAtUnitDepth_ =
        static_cast<float>(sceneHeight_) / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    viewProjection_ = camera.projectionMatrix() * camera.viewMatrix();
    billboard_ = glm::mat4_cast(eye.rotation());
    const engine::Scene& scene = engine.scene();
    const double now = engine.time().time();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        CollectTree(scene.root(i), now);
    std::sort(seeThrough_.begin(), seeThrough_.end(), [](const Command& a, const Command& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });
}

void Renderer::CollectTree(const engine::GameObject& object, double now) {
    if (!object.activeInHierarchy()) return;
    const bool entersPaced = !collectingPaced_ && object.GetComponent<engine::PacedRedraw>();
    if (entersPaced) {
        collectingPaced_ = true;
        pacedRate_ = std::max(pacedRate_, object.GetComponent<engine::PacedRedraw>()->framesPerSecond);
    }
    CollectObject(object, now);
    for (size_t i = 0; i < object.childCount(); ++i) CollectTree(object.child(i), now);
    if (entersPaced) collectingPaced_ = false;
}

void Renderer::PushSeeThrough(Command command, float depth) {
    command.paced = collectingPaced_;
    if (collectingPaced_) pacedBoxKnown_ = false;
    command.depth = depth;
    command.sequence = static_cast<uint32_t>(seeThrough_.size());
    seeThrough_.push_back(command);
}

void Renderer::CollectMesh(const engine::Mesh& mesh, const engine::Transform& transform, const Color& color) {
    if (color.a <= 0) return;
    const PrimitiveMesh* primitive = MeshFor(mesh, transform);
    if (!primitive) return;
    const Mat4 model = transform.localToWorldMatrix();
    const float depth = glm::dot(transform.position() - eyePosition_, eyeForward_);
    if (color.a >= 1) {
        meshBatch_.Add(*primitive, model, color, depth);
        if (collectingPaced_) GrowPacedBox(mesh, model);
        HashInto(collectingPaced_ ? pacedHash_ : opaqueHash_, primitive, model, color);
    } else {
        PushSeeThrough({.kind = Command::Kind::Mesh, .mesh = primitive, .quad = {.localToClip = model, .color = color}}, depth);
    }
}

void Renderer::GrowPacedBox(const engine::Mesh& mesh, const Mat4& model) {
    const Vec3 half = mesh.size * 0.5f;  // a primitive stands centred in its size
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
        const engine::Vec4 clip = viewProjection_ * model * engine::Vec4(local, 1);
        if (clip.w <= nearClip_) {
            pacedBoxKnown_ = false;
            return;
        }
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(width_, height_);
        pacedBox_ = {std::min(pacedBox_.x, pixel.x), std::min(pacedBox_.y, pixel.y), std::max(pacedBox_.z, pixel.x),
                     std::max(pacedBox_.w, pixel.y)};
    }
}

void Renderer::CollectObject(const engine::GameObject& object, double now) {
    const engine::Transform& transform = object.transform();
    object.ForEachComponent<engine::MeshRenderer>([&](const engine::MeshRenderer& renderer) {
        const auto* filter = object.GetComponent<engine::MeshFilter>();
        if (renderer.enabled && filter) CollectMesh(filter->sharedMesh, transform, FirstColor(renderer.sharedMaterials));
    });
    object.ForEachComponent<engine::SkinnedMeshRenderer>([&](const engine::SkinnedMeshRenderer& skinned) {
        if (skinned.enabled) CollectMesh(skinned.sharedMesh, transform, FirstColor(skinned.sharedMaterials));
    });
    const Vec3 position = transform.position();
    if (object.GetComponent<engine::Animator>()) {
        // The unit quad laid flat on the ground: local x to world x, local y to world z.
        Mat4 flat(0);
        flat[0] = {kShadowRadius, 0, 0, 0};
        flat[1] = {0, 0, kShadowRadius, 0};
        flat[2] = {0, 1, 0, 0};
        flat[3] = {position.x, kShadowHeight, position.z, 1};
        shadows_.push_back({.localToClip = viewProjection_ * flat, .color = kShadow});
        HashInto(collectingPaced_ ? pacedHash_ : shadowsHash_, shadows_.back().localToClip);
        if (collectingPaced_) pacedBoxKnown_ = false;
    }
    const float depth = glm::dot(position - eyePosition_, eyeForward_);
    const Vec3 scale = transform.lossyScale();
    auto facingCamera = [&](const Vec3& at, Vec2 half) {
        return viewProjection_ * glm::translate(Mat4(1), at) * billboard_ * glm::scale(Mat4(1), Vec3(half, 1));
    };
    object.ForEachComponent<engine::SpriteRenderer>([&](const engine::SpriteRenderer& sprite) {
        const Vec2 half = Vec2(scale.x, scale.y) * 0.5f;
        if (sprite.color.a <= 0) return;
        PushSeeThrough({.shape = ShapePainter::ForSprite(sprite.sprite.name),
                        .quad = {facingCamera(position, half), half, 0.2f * std::min(half.x, half.y), sprite.color}},
                       depth);
    });
    object.ForEachComponent<engine::TextMesh>([&](const engine::TextMesh& label) {
        if (label.text.empty() || label.color.a <= 0) return;
        const float em = label.characterSize * scale.y;
        const int pixels = std::clamp(
            static_cast<int>(std::ceil(em * PixelsPerUnitAt(position) / kLabelSizeStep)) * kLabelSizeStep, 8, 128);
        const float unitsPerPixel = em / static_cast<float>(pixels);
        PushSeeThrough({.kind = Command::Kind::Text, .bold = true, .pixels = pixels, .text = &label.text,
                        .quad = {.localToClip = facingCamera(position, Vec2(unitsPerPixel)), .color = label.color}},
                       depth);
    });
    object.ForEachComponent<engine::ParticleSystem>([&](const engine::ParticleSystem& system) {
        particles_.clear();
        ParticleBurst::Simulate(system, position, now, particles_);
        for (const Particle& particle : particles_) {
            const Vec2 half(particle.size * 0.5f);
            if (particle.color.a > 0)
                PushSeeThrough({.shape = Shape::Circle, .quad = {facingCamera(particle.position, half), half, 0, particle.color}},
                               depth);
        }
    });
}

void Renderer::Draw(bool partial) {
    if (PaintTextsOverClear()) return;
    // While paced objects are on screen the frame is kept, so that their next redraw can leave the
    // rest of the screen as it is.
    Prepare();
    target_.Begin(width_, height_, pacedRate_ > 0);
    changedPart_.reset();
    // A scene drawn smaller is scaled up over the whole window: only a full-size one can be redrawn
    // in part.
    const bool sceneScaled = sceneWidth_ != width_ || sceneHeight_ != height_;
    if (partial && !sceneScaled && target_.holdsLastFrame() && pacedBoxKnown_ && lastPacedBoxKnown_) {
        // A pixel of margin each side for the rasteriser's rounding.
        const engine::Vec4 box{std::min(pacedBox_.x, lastPacedBox_.x) - 1, std::min(pacedBox_.y, lastPacedBox_.y) - 1,
                               std::max(pacedBox_.z, lastPacedBox_.z) + 1, std::max(pacedBox_.w, lastPacedBox_.w) + 1};
        const int x0 = std::clamp(static_cast<int>(std::floor(box.x)), 0, width_);
        const int y0 = std::clamp(static_cast<int>(std::floor(box.y)), 0, height_);
        const int x1 = std::clamp(static_cast<int>(std::ceil(box.z)), 0, width_);
        const int y1 = std::clamp(static_cast<int>(std::ceil(box.w)), 0, height_);
        changedPart_ = PixelBox{x0, y0, x1 - x0, y1 - y0};
        glEnable(GL_SCISSOR_TEST);
        glScissor(changedPart_->x, changedPart_->y, changedPart_->width, changedPart_->height);
    }
    lastPacedBox_ = pacedBox_;
    lastPacedBoxKnown_ = pacedBoxKnown_;
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);  // the backdrop covers every colour
    if (cameraShown_ && sceneScaled) {
        sceneTarget_.Begin(sceneWidth_, sceneHeight_);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawWorld();
        sceneTarget_.CopyInto(target_.drawnFramebuffer(), width_, height_);
    } else if (cameraShown_) {
        DrawWorld();
    } else if (worldShown_) {
        DrawBackdrop();
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    DrawCommands(ui_);
    glDisable(GL_SCISSOR_TEST);
    if (!presentsPart_) changedPart_.reset();  // the whole frame goes to the window
    target_.ResolveAndPresent(changedPart_ ? &*changedPart_ : nullptr);
}

bool Renderer::PaintTextsOverClear() {
    if (worldShown_ || ui_.empty() || ui_.front().kind != Command::Kind::Clear) return false;
    screenTexts_.clear();
    for (auto command = ui_.begin() + 1; command != ui_.end(); ++command) {
        // A see-through text's blending is left to the driver, whose rounding of it may differ.
        if (command->kind != Command::Kind::Text || command->quad.color.a < 1) return false;
        screenTexts_.push_back({.text = command->text, .bold = command->bold, .pixelSize = command->pixels,
                                .alignment = command->alignment, .box = command->box, .color = command->quad.color,
                                .wrap = command->wrap});
    }
    target_.Begin(width_, height_);
    changedPart_.reset();
    text_.PaintOverColour(ui_.front().quad.color, screenTexts_, width_, height_);
    target_.ResolveAndPresent();
    return true;
}

void Renderer::DrawWorld() {
    meshShader_.Use();
    meshShader_.Set("viewProjection", viewProjection_);
    meshShader_.Set("towardLight", kTowardLight);
    meshShader_.Set("cameraPosition", eyePosition_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in our left-handed view
    glCullFace(GL_BACK);
    meshBatch_.Draw(viewProjection_);
    // A software rasteriser starts on what it was sent only when flushed: its threads fill the
    // opaque meshes while the rest of the frame is laid out and sent.
    glFlush();

    glDisable(GL_CULL_FACE);
    DrawBackdrop();
    glEnable(GL_BLEND);
    glDepthFunc(GL_LESS);
    shapes_.Draw(Shape::SoftBlob, shadowShapes_);
    DrawCommands(seeThrough_);
    glDepthMask(GL_TRUE);
}

// Opaque, so without blending; only where the depth buffer is still clear. Leaves depth writes off.
void Renderer::DrawBackdrop() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    backdrop_.Draw();
}

namespace {

// Where a flat shape's quad lands on screen; false for a quad that reaches behind the eye.
bool QuadScreenBox(const ShapeInstance& quad, engine::Vec4& box) {
    box = kEmptyScreenBox;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            if (!AddToScreenBox(quad.localToClip * engine::Vec4(x, y, 0, 1), box)) return false;
    return true;
}

}  // namespace

bool Renderer::JoinsDraw(const Command& lead, const Command& next) {
    if (next.kind != lead.kind) return false;
    if (lead.kind == Command::Kind::Shape) return next.shape == lead.shape;
    return lead.kind == Command::Kind::Text && next.glyphs.atlas == lead.glyphs.atlas;
}

void Renderer::GatherRun(std::vector<Command>& commands, size_t first) {
    run_.clear();
    passedOver_.clear();
    for (size_t j = first + 1; j < commands.size(); ++j) {
        Command& next = commands[j];
        if (next.joined) continue;
        auto clearOfPassedOver = [&] {
            return boxKnown_[j] && std::none_of(passedOver_.begin(), passedOver_.end(),
                                                [&](size_t k) { return Overlap(screenBoxes_[j], screenBoxes_[k]); });
        };
        if (JoinsDraw(commands[first], next) && (passedOver_.empty() || clearOfPassedOver())) {
            run_.push_back(j);
            next.joined = true;
        } else {
            if (!boxKnown_[j]) return;
            passedOver_.push_back(j);
        }
    }
}

void Renderer::Prepare() {
    shapes_.Clear();
    text_.Clear();
    shadowShapes_ = shapes_.Add(shadows_);
    PrepareCommands(seeThrough_);
    PrepareCommands(ui_);
    shapes_.Upload();
    text_.Upload();
}

// In order, but copies of one shape, or texts of one atlas, go in one draw wherever no pixel's
// blending order changes by it: a board's symbols, sprites and labels alternate far to near, and
// each draw has its price.
void Renderer::PrepareCommands(std::vector<Command>& commands) {
    screenBoxes_.resize(commands.size());
    boxKnown_.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        Command& command = commands[i];
        boxKnown_[i] = false;
        if (command.kind == Command::Kind::Shape) {
            boxKnown_[i] = QuadScreenBox(command.quad, screenBoxes_[i]);
        } else if (command.kind == Command::Kind::Text) {
            command.glyphs = text_.Lay(*command.text, command.bold, command.pixels, command.alignment, command.box,
                                       command.quad.localToClip, command.quad.color, command.wrap);
            boxKnown_[i] = text_.ScreenBox(command.glyphs, screenBoxes_[i]);
        }
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        Command& command = commands[i];
        if (command.joined || (command.kind != Command::Kind::Shape && command.kind != Command::Kind::Text)) continue;
        GatherRun(commands, i);
        if (command.kind == Command::Kind::Shape) {
            shapeRun_.clear();
            shapeRun_.push_back(command.quad);
            for (size_t j : run_) shapeRun_.push_back(commands[j].quad);
            command.shapes = shapes_.Add(shapeRun_);
        } else {
            command.glyphs = text_.Take(command.glyphs);
            for (size_t j : run_) command.glyphs.count += text_.Take(commands[j].glyphs).count;
        }
    }
}

void Renderer::DrawCommands(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        if (command.joined) continue;
        switch (command.kind) {
            case Command::Kind::Mesh:
                glEnable(GL_CULL_FACE);
                meshShader_.Use();
                meshBatch_.Add(*command.mesh, command.quad.localToClip, command.quad.color);
                meshBatch_.Draw(viewProjection_);
                glDisable(GL_CULL_FACE);
                break;
            case Command::Kind::Shape:
                shapes_.Draw(command.shape, command.shapes);
                break;
            case Command::Kind::Text:
                text_.Draw(command.glyphs);
                break;
            case Command::Kind::Clear:
                glClearColor(command.quad.color.r, command.quad.color.g, command.quad.color.b, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
        }
    }
}

// Top-level canvases (a canvas inside another is part of its tree), bottom to top: by sorting
// order, equal orders in hierarchy order.
void Renderer::CollectTopCanvases(engine::Engine& engine) {
    canvases_.clear();
    const engine::Scene& scene = engine.scene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        scene.root(i).VisitHierarchy(false, [&](const engine::GameObject& object) {
            const auto* canvas = object.GetComponent<engine::Canvas>();
            if (!canvas) return true;
            // Climbs to the nearest ancestor with a canvas; if there is one, this canvas is
            // reached through that ancestor's tree and must not be listed twice.
            const engine::GameObject* above = object.parent();
            while (above && !above->GetComponent<engine::Canvas>()) above = above->parent();
            if (above) return true;
            // Inserted after every canvas of the same order: stable, and in place.
            auto at = std::upper_bound(canvases_.begin(), canvases_.end(), canvas, [](const auto* a, const auto* b) {
                return a->sortingOrder < b->sortingOrder;
            });
            canvases_.insert(at, canvas);
            return true;
        });
}

bool Renderer::FillsScreen(const engine::Image& image, const engine::UiRect& area) const {
    // Other shapes leave parts of their rectangle uncovered and so cannot hide the screen. An area
    // that exactly matches the screen counts as filling it.
    return ShapePainter::ForSprite(image.sprite.name) == Shape::RoundedRect && area.min.x <= 0 && area.min.y <= 0 &&
           area.max.x >= static_cast<float>(width_) && area.max.y >= static_cast<float>(height_);
}

bool Renderer::HidesScreen(engine::Engine& engine, const engine::GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    const auto* image = object.GetComponent<engine::Image>();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    // Tests the unshaded colour, which agrees with CollectUiTree because shading keeps alpha.
    if (image && rect && image->color.a >= 1 && FillsScreen(*image, engine.ui().ScreenRect(*rect))) return true;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (HidesScreen(engine, object.child(i))) return true;
    return false;
}

void Renderer::CollectUiTree(engine::Engine& engine, const engine::GameObject& object, float scale, float shade) {
    if (!object.activeInHierarchy()) return;
    if (const auto* button = object.GetComponent<engine::Button>(); button && button->pressed()) shade *= kPressedShade;
    if (const auto* canvas = object.GetComponent<engine::Canvas>()) scale = engine.ui().ScaleFactor(*canvas);  // a canvas inside another
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::UiRect area = engine.ui().ScreenRect(*rect);
        const Vec2 half = area.size() * 0.5f;
        if (const auto* image = object.GetComponent<engine::Image>(); image && half.x > 0 && half.y > 0) {
            const Color color = Shaded(image->color, shade);
            const bool fillsScreen = FillsScreen(*image, area);
            if (fillsScreen && color.a >= 1) {
                // Covers everything drawn so far, exactly as a clear does, and a clear needs no shader.
                ui_.push_back({.kind = Command::Kind::Clear, .quad = {.color = color}});
            } else if (color.a > 0) {
                const Mat4 quad = screenToClip_ * glm::translate(Mat4(1), Vec3(area.min + half, 0)) *
                                  glm::scale(Mat4(1), Vec3(half, 1));
                const Shape shape = fillsScreen ? Shape::Rectangle : ShapePainter::ForSprite(image->sprite.name);
                ui_.push_back({.shape = shape, .quad = {quad, half, kImageCornerRadius * scale, color}});
            }
        }
        if (const auto* label = object.GetComponent<engine::Text>(); label && !label->text.empty()) {
            const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale)));
            const Color color = Shaded(label->color, shade);
            if (color.a > 0)
                ui_.push_back({.kind = Command::Kind::Text, .bold = label->bold, .wrap = label->wrap, .alignment = label->alignment,
                               .pixels = pixels, .text = &label->text,
                               .box = {area.min.x, area.min.y, area.size().x, area.size().y},
                               .quad = {.localToClip = screenToClip_, .color = color}});
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) CollectUiTree(engine, object.child(i), scale, shade);
}

}  // namespace platform
