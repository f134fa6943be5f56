#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class Time;
class Transform;
class Tweens;

// Names a group of tweens so they can be killed together. Numbers and texts are separate spaces:
// the number 5 and the text "5" never match. The empty id names no tween.
class TweenId {
public:
    TweenId() = default;
    TweenId(int number) : kind_(Kind::Number), number_(number) {}
    TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    TweenId(const char* text) : TweenId(std::string(text)) {}

    bool empty() const { return kind_ == Kind::None; }
    bool operator==(const TweenId&) const = default;

private:
    enum class Kind : uint8_t { None, Number, Text };
    Kind kind_ = Kind::None;
    int number_ = 0;
    std::string text_;
};

// The handle a tween is made with, for setting its options right away. Once the tween has ended
// or been killed the handle does nothing.
class Tween {
public:
    Tween& SetEase(Ease ease);
    Tween& SetId(TweenId id);
    // Runs once, right after the end value is set; never for a killed or dropped tween.
    Tween& OnComplete(std::function<void()> action);
    // Measures progress on real time, so the game's time scale does not slow it.
    Tween& SetRealTime(bool realTime = true);
    // Path tweens only: face along the path, towards the point this fraction of the path ahead.
    Tween& SetLookAhead(float fraction);
    // Stops the tween where it is, without completing it.
    void Kill();

private:
    friend class Tweens;
    Tween(Tweens& owner, uint32_t slot, uint32_t generation) : owner_(owner), slot_(slot), generation_(generation) {}

    Tweens& owner_;
    uint32_t slot_;
    uint32_t generation_;
};

// Runs every tween of the scene (frame step 3). A tween reads its start value and the time on its
// clock (game or real) when it is made; each frame its progress is (now - start) / duration, and
// once the duration is reached (DurationReached, the rule of the waits of frame tasks) the exact end value is
// set and its completion action runs. Tweens that end in the same frame complete in creation
// order. A tween whose target is destroyed is dropped silently; deactivation does not stop it.
// Storage is pooled: running tweens allocate nothing per frame.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    Tween Move(GameObject& target, const Vec3& position, double duration);
    Tween LocalMove(GameObject& target, const Vec3& localPosition, double duration);
    // From where the target stands through the points in order: straight segments at one speed
    // along the whole path.
    Tween Path(GameObject& target, std::span<const Vec3> points, double duration);
    // World rotation, the shortest way.
    Tween Rotate(GameObject& target, const Quat& rotation, double duration);
    // Local rotation to the given Euler angles, the shortest way.
    Tween LocalRotate(GameObject& target, const Vec3& localEulerDegrees, double duration);
    Tween Scale(GameObject& target, const Vec3& localScale, double duration);
    // Straight to position with jumps arcs of height power (negative: dips) added on y. The arcs
    // follow the eased progress, so the ease changes the speed along the flight, not its shape.
    Tween Jump(GameObject& target, const Vec3& position, float power, int jumps, double duration);
    // Shakes the local rotation vibrato times per second in random 3D directions, each swing
    // roughly opposite the last, turned by up to randomness degrees; strength in degrees, shrinking
    // to nothing over the shake when fadeOut. Ends exactly on the rotation it started from.
    Tween ShakeRotation(GameObject& target, double duration, float strength, int vibrato, float randomness,
                        bool fadeOut);

    // Stops every running tween with this id without completing it; returns how many.
    int Kill(const TweenId& id);

    void Advance(const Time& time);
    // Whether a running tween moves an active object (one of an inactive object changes nothing
    // on screen before its completion action, which runs in the first frame past its end).
    bool movesActiveObject() const;
    // Drops every tween without completing it (scene unload).
    void Clear();

private:
    friend class Tween;
    enum class Kind : uint8_t;
    struct Slot;

    Slot& Acquire(Kind kind, GameObject& target, double duration);
    Tween HandleOf(const Slot& slot);
    Slot* Live(uint32_t slot, uint32_t generation);
    static void Apply(const Slot& slot, Transform& transform, float eased);
    static void ApplyEnd(const Slot& slot, Transform& transform);
    void ReleaseEnded();

    std::vector<Slot> slots_;
    std::vector<uint32_t> running_;  // slot indices in creation order
    std::vector<uint32_t> free_;
    bool advancing_ = false;
};

}  // namespace engine
