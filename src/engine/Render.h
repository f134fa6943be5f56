#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Render data: what an object looks like. The engine only holds it; platform/ draws it.
namespace engine {

enum class MeshShape { None, Box, RoundedBox, Cylinder, Sphere, Capsule, Plane };

// Procedural primitive, sized in its own units before the object's scale.
struct Mesh {
    std::string name;
    MeshShape shape = MeshShape::None;
    Vec3 size{1, 1, 1};
    bool operator==(const Mesh&) const = default;
};

// A colour, optionally with a texture by name.
struct Material {
    std::string name;
    Color color;
    std::string texture;
    bool operator==(const Material&) const = default;
};

struct Sprite {
    std::string name;  // image by name (platform/ finds or draws it)
    bool operator==(const Sprite&) const = default;
};

class MeshFilter final : public Component {
public:
    Mesh sharedMesh;
};

class Renderer : public Component {
public:
    std::vector<Material> sharedMaterials;
    bool enabled = true;
};

class MeshRenderer final : public Renderer {};

// A body with a rig: drawn like a mesh, posed by its object's Animator.
class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh sharedMesh;
};

class SpriteRenderer final : public Component {
public:
    Sprite sprite;
    Color color;
};

// A text label standing in the 3D world.
class TextMesh final : public Component {
public:
    std::string text;
    Color color;
    float characterSize = 1;
};

// On an object whose motion is small and slow (a hint bobbing in place): while nothing else on
// screen changes, the window redraws it and its children this many times a second, not every frame.
class PacedRedraw final : public Component {
public:
    float framesPerSecond = 12;
};

// A burst emitter. Play records the moment; the window simulates and draws the particles.
class ParticleSystem final : public Component {
public:
    Color startColor;
    Material material;  // the particle renderer's material
    int burstCount = 12;
    float startLifetime = 0.6f;
    float startSpeed = 2;
    float startSize = 0.2f;
    void Play();
    double playTime() const { return playTime_; }
    bool hasPlayed() const { return played_; }

private:
    double playTime_ = 0;
    bool played_ = false;
};

// Named parameters that drive a figure's procedural animation.
class Animator final : public Component {
public:
    void SetBool(std::string_view name, bool value) { Set(bools_, name, value); }
    bool GetBool(std::string_view name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
    float GetFloat(std::string_view name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    // Moves on whenever a parameter takes a new value: a reader that saw this count may keep what it read.
    uint32_t revision() const { return revision_; }

private:
    // Looked up by the name as given, without making a string of it.
    template <class V>
    void Set(std::map<std::string, V, std::less<>>& values, std::string_view name, V value) {
        if (auto it = values.find(name); it != values.end()) {
            if (it->second == value) return;
            it->second = value;
        } else {
            values.emplace(std::string(name), value);
        }
        ++revision_;
    }
    uint32_t revision_ = 0;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
};

// Named clips (such as a scale pulse); Play restarts the clip from its beginning, stopping any
// other clip of this component.
class Animation final : public Component {
public:
    std::vector<std::string> clips;
    void Play(const std::string& clip);
    const std::string& playing() const { return playing_; }
    double startTime() const { return startTime_; }
    int playCount() const { return playCount_; }

private:
    std::string playing_;
    double startTime_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
