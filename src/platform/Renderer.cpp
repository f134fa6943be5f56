#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/UiSystem.h"
#include "platform/ParticleBurst.h"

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
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in mat3 normalMatrix;
layout(location = 9) in vec4 color;
uniform mat4 viewProjection;
uniform vec3 towardLight;
uniform vec3 cameraPosition;
out vec4 litColor;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    float key = max(dot(n, towardLight), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.40, 0.45), vec3(0.58, 0.62, 0.70), 0.5 + 0.5 * n.y);
    float rim = pow(1.0 - max(dot(n, normalize(cameraPosition - world.xyz)), 0.0), 3.0);
    litColor = vec4(color.rgb * (ambient + 0.5 * key) + 0.1 * rim, color.a);
    gl_Position = viewProjection * world;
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
constexpr int kCoarsestSegments = 8;

Color Shaded(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// The colour of the first material, white when there is none.
Color FirstColor(const std::vector<engine::Material>& materials) {
    return materials.empty() ? Color::White() : materials.front().color;
}

}  // namespace

// Exactly one of mesh (with its colour), sprite, label and particles is set.
struct Renderer::SeeThrough {
    float depth = 0;
    const engine::Transform* transform = nullptr;
    const engine::Mesh* mesh = nullptr;
    Color color = Color::White();
    const engine::SpriteRenderer* sprite = nullptr;
    const engine::TextMesh* label = nullptr;
    const engine::ParticleSystem* particles = nullptr;
};

Renderer::Renderer(const std::string& assetsFolder, int samples, bool readableFrames)
    : target_(samples, readableFrames), meshShader_("mesh", kMeshVertexShader, kMeshFragmentShader),
      backdrop_(kBackdropBottom, kBackdropTop),
      text_(assetsFolder + "/fonts") {}

void Renderer::Render(engine::Engine& engine, int width, int height) {
    width_ = width;
    height_ = height;
    target_.Begin(width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);  // the backdrop covers every colour
    const std::vector<const engine::Canvas*> canvases = TopCanvases(engine);
    const engine::Camera* camera = engine::Camera::main();
    // Behind an opaque image over the whole screen (the loading cover) the world would be drawn for nothing.
    const bool worldHidden = std::any_of(canvases.begin(), canvases.end(), [&](const engine::Canvas* canvas) {
        return HidesScreen(engine, canvas->gameObject());
    });
    if (!worldHidden) {
        if (camera) DrawWorld(engine, *camera);
        else DrawBackdrop();
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    DrawUi(engine, canvases);
    target_.ResolveAndPresent();
}

Screenshot Renderer::Capture() const {
    if (!target_.readable()) throw std::logic_error("this window does not keep its frames: open it with readableFrames");
    return Screenshot::Capture(target_.resolvedFramebuffer(), target_.width(), target_.height());
}

void Renderer::BatchMesh(const engine::Mesh& mesh, const engine::Transform& transform, const Color& color) {
    const Vec3 scale = transform.lossyScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0 || color.a <= 0) return;
    // The curve to cut: a round shape's outline, or a rounded box's edges (a fifth of its thinnest side).
    const Vec3 extents = glm::abs(mesh.size * scale);
    const bool roundedBox = mesh.shape == engine::MeshShape::RoundedBox;
    const float radius = roundedBox ? 0.2f * std::min({extents.x, extents.y, extents.z})
                                    : 0.5f * std::max({extents.x, extents.y, extents.z});
    const float segments = 2 * glm::pi<float>() * radius * PixelsPerUnitAt(transform.position()) / kSilhouetteEdgePixels;
    const int aroundSegments = std::clamp(static_cast<int>(std::ceil(segments / 4)) * 4,
                                          roundedBox ? 4 : kCoarsestSegments, PrimitiveMesh::kFinestSegments);
    const GpuMesh* gpu = meshes_.Get(mesh, aroundSegments);
    if (!gpu) return;
    meshBatch_.Add(*gpu, transform.localToWorldMatrix(), color);
}

float Renderer::PixelsPerUnitAt(const Vec3& world) const {
    const float depth = std::max(glm::dot(world - eyePosition_, eyeForward_), nearClip_);
    return pixelsPerUnitAtUnitDepth_ / depth;
}

void Renderer::DrawWorld(engine::Engine& engine, const engine::Camera& camera) {
    const engine::Transform& eye = camera.transform();
    eyePosition_ = eye.position();
    eyeForward_ = eye.forward();
    nearClip_ = camera.nearClipPlane;
    pixelsPerUnitAtUnitDepth_ =
        static_cast<float>(height_) / (2 * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    viewProjection_ = camera.projectionMatrix() * camera.viewMatrix();
    billboard_ = glm::mat4_cast(eye.rotation());
    meshShader_.Use();
    meshShader_.Set("viewProjection", viewProjection_);
    meshShader_.Set("towardLight", kTowardLight);
    meshShader_.Set("cameraPosition", eye.position());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // outward faces wind clockwise on screen in our left-handed view
    glCullFace(GL_BACK);

    std::vector<SeeThrough> seeThrough;
    std::vector<Vec3> shadows;
    auto depthOf = [&](const Vec3& world) { return glm::dot(world - eye.position(), eye.forward()); };
    auto visitMesh = [&](const engine::Mesh& mesh, const engine::Transform& transform, const Color& color) {
        if (color.a >= 1) BatchMesh(mesh, transform, color);
        else seeThrough.push_back({.depth = depthOf(transform.position()), .transform = &transform, .mesh = &mesh, .color = color});
    };
    const engine::Scene& scene = engine.scene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        scene.root(i).VisitHierarchy(false, [&](const engine::GameObject& object) {
            const engine::Transform& transform = object.transform();
            for (const auto* renderer : object.GetComponents<engine::MeshRenderer>()) {
                const auto* filter = object.GetComponent<engine::MeshFilter>();
                if (renderer->enabled && filter) visitMesh(filter->sharedMesh, transform, FirstColor(renderer->sharedMaterials));
            }
            for (const auto* skinned : object.GetComponents<engine::SkinnedMeshRenderer>())
                if (skinned->enabled) visitMesh(skinned->sharedMesh, transform, FirstColor(skinned->sharedMaterials));
            if (object.GetComponent<engine::Animator>()) shadows.push_back(transform.position() * Vec3(1, 0, 1));
            const float depth = depthOf(transform.position());
            for (const auto* sprite : object.GetComponents<engine::SpriteRenderer>())
                seeThrough.push_back({.depth = depth, .transform = &transform, .sprite = sprite});
            for (const auto* label : object.GetComponents<engine::TextMesh>())
                seeThrough.push_back({.depth = depth, .transform = &transform, .label = label});
            for (const auto* particles : object.GetComponents<engine::ParticleSystem>())
                if (particles->hasPlayed()) seeThrough.push_back({.depth = depth, .transform = &transform, .particles = particles});
            return true;
        });
    meshBatch_.Draw();

    glDisable(GL_CULL_FACE);
    DrawBackdrop();
    glEnable(GL_BLEND);
    glDepthFunc(GL_LESS);
    for (const Vec3& ground : shadows) {
        // The unit quad laid flat on the ground: local x to world x, local y to world z.
        Mat4 flat(0);
        flat[0] = {kShadowRadius, 0, 0, 0};
        flat[1] = {0, 0, kShadowRadius, 0};
        flat[2] = {0, 1, 0, 0};
        flat[3] = {ground.x, kShadowHeight, ground.z, 1};
        shapes_.Draw(Shape::SoftBlob, viewProjection_ * flat, Vec2(1), 0, kShadow);
    }
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    const double now = engine.time().time();
    for (const SeeThrough& item : seeThrough) DrawSeeThrough(item, now);
    glDepthMask(GL_TRUE);
}

// Opaque, so without blending; only where the depth buffer is still clear. Leaves depth writes off.
void Renderer::DrawBackdrop() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    backdrop_.Draw();
}

void Renderer::DrawSeeThrough(const SeeThrough& item, double now) {
    const Vec3 position = item.transform->position();
    const Vec3 scale = item.transform->lossyScale();
    auto facingCamera = [&](const Vec3& at, Vec2 half) {
        return viewProjection_ * glm::translate(Mat4(1), at) * billboard_ * glm::scale(Mat4(1), Vec3(half, 1));
    };
    if (item.mesh) {
        glEnable(GL_CULL_FACE);
        meshShader_.Use();
        BatchMesh(*item.mesh, *item.transform, item.color);
        meshBatch_.Draw();
        glDisable(GL_CULL_FACE);
    } else if (item.sprite) {
        const Vec2 half = Vec2(scale.x, scale.y) * 0.5f;
        shapes_.Draw(ShapePainter::ForSprite(item.sprite->sprite.name), facingCamera(position, half), half,
                     0.2f * std::min(half.x, half.y), item.sprite->color);
    } else if (item.label) {
        const float em = item.label->characterSize * scale.y;
        const int pixels = std::clamp(
            static_cast<int>(std::ceil(em * PixelsPerUnitAt(position) / kLabelSizeStep)) * kLabelSizeStep, 8, 128);
        const float unitsPerPixel = em / static_cast<float>(pixels);
        text_.Draw(item.label->text, true, pixels, engine::TextAnchor::MiddleCenter, PixelRect{},
                   facingCamera(position, Vec2(unitsPerPixel)), item.label->color);
    } else if (item.particles) {
        for (const Particle& particle : ParticleBurst::Simulate(*item.particles, position, now)) {
            const Vec2 half(particle.size * 0.5f);
            shapes_.Draw(Shape::Circle, facingCamera(particle.position, half), half, 0, particle.color);
        }
    }
}


// Top-level canvases (a canvas inside another is part of its tree), bottom to top: by sorting
// order, equal orders in hierarchy order.
std::vector<const engine::Canvas*> Renderer::TopCanvases(engine::Engine& engine) {
    std::vector<const engine::Canvas*> canvases;
    for (const engine::Canvas* canvas : engine.scene().FindObjectsOfType<engine::Canvas>()) {
        const engine::GameObject* above = canvas->gameObject().parent();
        while (above && !above->GetComponent<engine::Canvas>()) above = above->parent();
        if (!above) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

bool Renderer::FillsScreen(const engine::Image& image, const engine::UiRect& area) const {
    return ShapePainter::ForSprite(image.sprite.name) == Shape::RoundedRect && area.min.x <= 0 && area.min.y <= 0 &&
           area.max.x >= static_cast<float>(width_) && area.max.y >= static_cast<float>(height_);
}

bool Renderer::HidesScreen(engine::Engine& engine, const engine::GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    const auto* image = object.GetComponent<engine::Image>();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (image && rect && image->color.a >= 1 && FillsScreen(*image, engine.ui().ScreenRect(*rect))) return true;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (HidesScreen(engine, object.child(i))) return true;
    return false;
}

void Renderer::DrawUi(engine::Engine& engine, const std::vector<const engine::Canvas*>& canvases) {
    screenToClip_ = glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_));
    for (const engine::Canvas* canvas : canvases)
        DrawUiTree(engine, canvas->gameObject(), engine.ui().ScaleFactor(*canvas), 1);
}

void Renderer::DrawUiTree(engine::Engine& engine, const engine::GameObject& object, float scale, float shade) {
    if (!object.activeInHierarchy()) return;
    if (const auto* button = object.GetComponent<engine::Button>(); button && button->pressed()) shade *= kPressedShade;
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::UiRect area = engine.ui().ScreenRect(*rect);
        const Vec2 half = area.size() * 0.5f;
        if (const auto* image = object.GetComponent<engine::Image>(); image && half.x > 0 && half.y > 0) {
            const Color color = Shaded(image->color, shade);
            const bool fillsScreen = FillsScreen(*image, area);
            if (fillsScreen && color.a >= 1) {
                // Covers everything drawn so far, exactly as a clear does, and a clear needs no shader.
                glClearColor(color.r, color.g, color.b, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            } else {
                const Mat4 quad = screenToClip_ * glm::translate(Mat4(1), Vec3(area.min + half, 0)) *
                                  glm::scale(Mat4(1), Vec3(half, 1));
                const Shape shape = fillsScreen ? Shape::Rectangle : ShapePainter::ForSprite(image->sprite.name);
                shapes_.Draw(shape, quad, half, kImageCornerRadius * scale, color);
            }
        }
        if (const auto* label = object.GetComponent<engine::Text>()) {
            const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale)));
            const PixelRect box{area.min.x, area.min.y, area.size().x, area.size().y};
            text_.Draw(label->text, label->bold, pixels, label->alignment, box, screenToClip_, Shaded(label->color, shade));
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) DrawUiTree(engine, object.child(i), scale, shade);
}

}  // namespace platform
