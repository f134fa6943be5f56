/*
 * Moves, turns, scales and shakes scene objects over time. Starting a tween takes a slot from a
 * pool, stores start and end values in it and returns a Tween, a slot index plus generation,
 * through which options are set. Advance then writes an eased value into the target's transform
 * for every tween still running, and at its end the final value, before the completion action
 * runs. Stopping a tween only clears its running flag; ReleaseEnded returns slots to the pool
 * later, so no slot is reused while Advance walks the list.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

// Move, Path, Rotate and Jump write world placement, the others local values. A new kind needs a
// case in both Apply and ApplyEnd.
enum class Tweens::Kind : uint8_t { Move, LocalMove, Path, Rotate, LocalRotate, Scale, Jump, ShakeRotation };

// State of one tween. A slot is reused without being rebuilt, so whatever a later tween could
// wrongly inherit must be reset in Acquire or ReleaseEnded, or be set by the function that starts
// its kind.
struct Tweens::Slot {
    uint32_t generation = 0;  // moves on when the slot is freed, so old handles reach nothing
    bool running = false;
    Kind kind = Kind::Move;
    Ref<GameObject> target;
    Ease ease = Ease::OutQuad;
    TweenId id;
    std::function<void()> onComplete;
    bool realTime = false;
    // Read from the clock that realTime selects, game or real; Advance must subtract it from that
    // same clock.
    double start = 0;
    double duration = 0;
    Vec3 from{0, 0, 0};  // position or scale at the start
    Vec3 to{0, 0, 0};
    Quat fromRotation{1, 0, 0, 0};
    Quat toRotation{1, 0, 0, 0};
    // Path: the points after the start, and the distance along the path at each.
    // Shake: one swing per entry, as rotation axis times degrees.
    std::vector<Vec3> points;
    std::vector<float> distances;
    float lookAhead = 0;  // path: 0 keeps the rotation
    // Height of each hop above the straight line from start to end.
    float jumpPower = 0;
    int jumps = 0;
};

namespace {

// The pool is made with the slots a busy level runs at once, each with room for a walk's path, so
// that play makes none anew; a slot beyond them is made when needed.
constexpr uint32_t kSlotsAhead = 64;
constexpr size_t kPathRoom = 16;

double Now(bool realTime) {
    const Time& time = Engine::Current().time();
    return realTime ? time.realtimeSinceStartup() : time.time();
}

// A height drawn evenly from -1 to 1 together with an even angle around the axis spreads
// directions evenly over the sphere. The result has unit length, which SwingBack relies on.
Vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = glm::radians(Random::Range(0.0f, 360.0f));
    // Rounding could push 1 - z * z just below zero, and the root would then be NaN.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The opposite of previous, turned by up to maxDegrees about a random axis square to it.
Vec3 SwingBack(const Vec3& previous, float maxDegrees) {
    const Vec3 back = -previous;
    // The cross product with a nearly parallel vector is close to zero and cannot be normalized,
    // so a mostly vertical direction is crossed with kRight instead.
    const Vec3 u = glm::normalize(glm::cross(back, std::abs(back.y) < 0.9f ? kUp : kRight));
    const Vec3 w = glm::cross(back, u);
    const float around = glm::radians(Random::Range(0.0f, 360.0f));
    // u and w are unit vectors square to back and to each other, so the axis is too. Turning about
    // it by some angle moves back by exactly that angle and keeps its length.
    const Vec3 axis = std::cos(around) * u + std::sin(around) * w;
    return AngleAxis(Random::Range(-maxDegrees, maxDegrees), axis) * back;
}

}  // namespace

// Like the other setters, does nothing once the tween has ended or been killed, so a kept handle
// may still be called.
Tween& Tween::SetEase(Ease ease) {
    if (auto* slot = owner_.Live(slot_, generation_)) slot->ease = ease;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (auto* slot = owner_.Live(slot_, generation_)) slot->id = std::move(id);
    return *this;
}

// Replaces any earlier action. It runs only when the duration is reached, not after Kill, Clear or
// the loss of the target.
Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* slot = owner_.Live(slot_, generation_)) slot->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto* slot = owner_.Live(slot_, generation_)) {
        slot->realTime = realTime;
        // The two clocks drift apart, so the start is taken again. With game time 10 and real time
        // 25, keeping the old start would count 15 seconds as already elapsed.
        slot->start = Now(realTime);
    }
    return *this;
}

Tween& Tween::SetLookAhead(float fraction) {
    if (auto* slot = owner_.Live(slot_, generation_)) {
        assert(slot->kind == Tweens::Kind::Path && "SetLookAhead is for path tweens");
        // The assert vanishes in release builds; there the call is ignored for other kinds.
        if (slot->kind == Tweens::Kind::Path) slot->lookAhead = fraction;
    }
    return *this;
}

void Tween::Kill() {
    // The target stays where the last Advance left it. The slot stays in running_ until the next
    // release.
    if (auto* slot = owner_.Live(slot_, generation_)) slot->running = false;
}

Tweens::Tweens() : slots_(kSlotsAhead) {
    for (Slot& slot : slots_) {
        slot.points.reserve(kPathRoom);
        slot.distances.reserve(kPathRoom);
    }
    running_.reserve(kSlotsAhead);
    free_.reserve(kSlotsAhead);
    // Taken lowest first, as slots made one by one would be.
    for (uint32_t index = kSlotsAhead; index-- > 0;) free_.push_back(index);
}
// Defined here because destroying slots_ needs the complete Slot type.
Tweens::~Tweens() = default;

// Makes a running slot with default options and the game clock's current time as its start. The
// reference holds only until the pool next grows, since emplace_back may move every slot.
Tweens::Slot& Tweens::Acquire(Kind kind, GameObject& target, double duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Keep the bookkeeping lists as large as the pool, so freeing never allocates.
        running_.reserve(slots_.capacity());
        free_.reserve(slots_.capacity());
    }
    running_.push_back(index);
    Slot& slot = slots_[index];
    slot.running = true;
    slot.kind = kind;
    slot.target = Ref<GameObject>(target);
    slot.ease = Ease::OutQuad;
    slot.realTime = false;
    slot.start = Now(false);
    slot.duration = duration;
    // Clearing keeps the capacity, so a reused slot takes a path of similar length without
    // allocating.
    slot.points.clear();
    slot.distances.clear();
    slot.lookAhead = 0;
    return slot;
}

Tween Tweens::HandleOf(const Slot& slot) {
    // The index comes from the slot's address, so slot must be an element of slots_ and not a
    // copy.
    return Tween(*this, static_cast<uint32_t>(&slot - slots_.data()), slot.generation);
}

Tweens::Slot* Tweens::Live(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    // Both checks are needed: running fails as soon as the tween stops, while the generation fails
    // once another tween has taken the slot.
    return slot.running && slot.generation == generation ? &slot : nullptr;
}

Tween Tweens::Move(GameObject& target, const Vec3& position, double duration) {
    Slot& slot = Acquire(Kind::Move, target, duration);
    slot.from = target.transform().position();
    slot.to = position;
    return HandleOf(slot);
}

Tween Tweens::LocalMove(GameObject& target, const Vec3& localPosition, double duration) {
    Slot& slot = Acquire(Kind::LocalMove, target, duration);
    slot.from = target.transform().localPosition();
    slot.to = localPosition;
    return HandleOf(slot);
}

Tween Tweens::Path(GameObject& target, std::span<const Vec3> points, double duration) {
    Slot& slot = Acquire(Kind::Path, target, duration);
    slot.from = target.transform().position();
    slot.points.assign(points.begin(), points.end());
    slot.distances.reserve(points.size());
    // Running total of the stretch lengths. From (0,0,0) through (3,0,0) and (3,0,4), the
    // distances are 3 and 7.
    float distance = 0;
    Vec3 previous = slot.from;
    for (const Vec3& point : slot.points) {
        distance += glm::distance(previous, point);
        slot.distances.push_back(distance);
        previous = point;
    }
    // With no points this is the start itself, so the tween holds its target in place.
    slot.to = previous;
    return HandleOf(slot);
}

Tween Tweens::Rotate(GameObject& target, const Quat& rotation, double duration) {
    Slot& slot = Acquire(Kind::Rotate, target, duration);
    slot.fromRotation = target.transform().rotation();
    slot.toRotation = rotation;
    return HandleOf(slot);
}

Tween Tweens::LocalRotate(GameObject& target, const Vec3& localEulerDegrees, double duration) {
    Slot& slot = Acquire(Kind::LocalRotate, target, duration);
    slot.fromRotation = target.transform().localRotation();
    // The angles become a quaternion and slerp takes the short way round: from rest, 270 degrees
    // about one axis turns 90 the other way, and 360 does not turn at all.
    slot.toRotation = EulerToQuat(localEulerDegrees);
    return HandleOf(slot);
}

Tween Tweens::Scale(GameObject& target, const Vec3& localScale, double duration) {
    Slot& slot = Acquire(Kind::Scale, target, duration);
    slot.from = target.transform().localScale();
    slot.to = localScale;
    return HandleOf(slot);
}

Tween Tweens::Jump(GameObject& target, const Vec3& position, float power, int jumps, double duration) {
    Slot& slot = Acquire(Kind::Jump, target, duration);
    slot.from = target.transform().position();
    slot.to = position;
    slot.jumpPower = power;
    slot.jumps = jumps;
    return HandleOf(slot);
}

Tween Tweens::ShakeRotation(GameObject& target, double duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    Slot& slot = Acquire(Kind::ShakeRotation, target, duration);
    slot.fromRotation = target.transform().localRotation();
    // vibrato counts swings per second: 10 over 0.5 s gives 5. With none, the target is held at
    // its starting rotation.
    const long swings = std::max(0L, std::lround(vibrato * duration));
    Vec3 direction{0, 0, 0};
    for (long i = 0; i < swings; ++i) {
        direction = i == 0 ? RandomDirection() : SwingBack(direction, randomness);
        // Fading over 5 swings with strength 10 gives 10, 8, 6, 4 and 2 degrees. Strength is
        // applied only to the stored copy, so direction keeps unit length for the next SwingBack.
        const float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
        slot.points.push_back(direction * (strength * fade));
    }
    return HandleOf(slot);
}

int Tweens::Kill(const TweenId& id) {
    // Tweens without an id hold an empty one, and an empty argument must not stop them all.
    if (id.empty()) return 0;
    int killed = 0;
    for (uint32_t index : running_) {
        Slot& slot = slots_[index];
        if (slot.running && slot.id == id) {
            slot.running = false;
            ++killed;
        }
    }
    return killed;
}

namespace {

// The point at distance d along a path from start through points (distances: along the path at each).
Vec3 PointOnPath(const Vec3& start, const std::vector<Vec3>& points, const std::vector<float>& distances, float d) {
    Vec3 previous = start;
    float previousDistance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (d <= distances[i]) {
            const float length = distances[i] - previousDistance;
            // With distances 3 and 7, d = 5 lies halfway along the second stretch. Repeated points
            // make a stretch of zero length, which must not be divided by.
            return length > 0 ? glm::mix(previous, points[i], (d - previousDistance) / length) : points[i];
        }
        previous = points[i];
        previousDistance = distances[i];
    }
    return previous;
}

}  // namespace

// Writes absolute values worked out from the stored start, so changes made elsewhere to the same
// property are overwritten. Of two tweens on one property, the one started later writes last.
void Tweens::Apply(const Slot& slot, Transform& transform, float eased) {
    switch (slot.kind) {
        case Kind::Move: transform.SetPosition(glm::mix(slot.from, slot.to, eased)); break;
        case Kind::LocalMove: transform.SetLocalPosition(glm::mix(slot.from, slot.to, eased)); break;
        case Kind::Scale: transform.SetLocalScale(glm::mix(slot.from, slot.to, eased)); break;
        case Kind::Rotate: transform.SetRotation(glm::slerp(slot.fromRotation, slot.toRotation, eased)); break;
        case Kind::LocalRotate:
            transform.SetLocalRotation(glm::slerp(slot.fromRotation, slot.toRotation, eased));
            break;
        case Kind::Jump: {
            Vec3 position = glm::mix(slot.from, slot.to, eased);
            if (slot.jumps > 0) {
                const float phase = eased * static_cast<float>(slot.jumps);
                const float s = phase - std::floor(phase);
                // 4 * s * (1 - s) is a parabola that is 0 at both ends of a hop and 1 in its
                // middle. With 2 jumps, eased 0.25 gives s = 0.5 and the full jumpPower; eased 0.5
                // is back on the line.
                position.y += slot.jumpPower * 4 * s * (1 - s);
            }
            transform.SetPosition(position);
            break;
        }
        case Kind::Path: {
            const float total = slot.distances.empty() ? 0 : slot.distances.back();
            // An ease may leave the range 0 to 1; the clamp keeps the target on the path.
            const float d = std::clamp(eased, 0.0f, 1.0f) * total;
            transform.SetPosition(PointOnPath(slot.from, slot.points, slot.distances, d));
            if (slot.lookAhead > 0) {
                // Look from here to a point further on; near the end, along the path's last stretch.
                const float ahead = slot.lookAhead * total;
                const Vec3 direction = PointOnPath(slot.from, slot.points, slot.distances, std::min(d + ahead, total)) -
                                       PointOnPath(slot.from, slot.points, slot.distances, std::min(d, total - ahead));
                // Where both points coincide there is no direction to face, and the rotation stays
                // as it was.
                if (glm::dot(direction, direction) > 1e-12f) transform.SetRotation(LookRotation(direction));
            }
            break;
        }
        case Kind::ShakeRotation: {
            // Swings from rest through each offset and back to rest, in equal parts of the time.
            const size_t swings = slot.points.size();
            const float phase = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(swings + 1);
            // 5 swings make 6 parts. At eased 1 the phase is 6, and the cap at 5 keeps it in the
            // last part, from the last swing back to rest.
            const size_t k = std::min(static_cast<size_t>(phase), swings);
            const Vec3 a = k == 0 ? Vec3{0, 0, 0} : slot.points[k - 1];
            const Vec3 b = k == swings ? Vec3{0, 0, 0} : slot.points[k];
            const Vec3 offset = glm::mix(a, b, phase - static_cast<float>(k));
            const float degrees = glm::length(offset);
            // An offset near zero gives no usable axis.
            transform.SetLocalRotation(degrees > 1e-6f ? slot.fromRotation * AngleAxis(degrees, offset)
                                                       : slot.fromRotation);
            break;
        }
    }
}

// Writes the stored end directly, so the final placement depends on neither the ease's last value
// nor rounding. A shake ends at the rotation it began with.
void Tweens::ApplyEnd(const Slot& slot, Transform& transform) {
    switch (slot.kind) {
        case Kind::Move:
        case Kind::Jump: transform.SetPosition(slot.to); break;
        case Kind::LocalMove: transform.SetLocalPosition(slot.to); break;
        case Kind::Scale: transform.SetLocalScale(slot.to); break;
        case Kind::Rotate: transform.SetRotation(slot.toRotation); break;
        case Kind::LocalRotate: transform.SetLocalRotation(slot.toRotation); break;
        case Kind::Path:
            Apply(slot, transform, 1);  // the final facing
            transform.SetPosition(slot.to);
            break;
        case Kind::ShakeRotation: transform.SetLocalRotation(slot.fromRotation); break;
    }
}

void Tweens::Advance(const Time& time) {
    advancing_ = true;
    const double gameNow = time.time();
    const double realNow = time.realtimeSinceStartup();
    // Tweens made by completion actions wait for the next frame.
    const size_t count = running_.size();
    // Indexed rather than iterated, because a completion action may append to running_ and
    // reallocate it.
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = slots_[running_[i]];
        if (!slot.running) continue;
        GameObject* target = slot.target.get();
        // A tween whose target is gone or being destroyed ends without its final value or its
        // action.
        if (!target || target->IsDestroying()) {
            slot.running = false;
            continue;
        }
        const double elapsed = (slot.realTime ? realNow : gameNow) - slot.start;
        // A zero duration counts as reached at once, so the division below never sees it.
        if (!DurationReached(elapsed, slot.duration)) {
            Apply(slot, target->transform(), Evaluate(slot.ease, static_cast<float>(elapsed / slot.duration)));
            continue;
        }
        // Cleared before the action runs, so the action finds this tween's handle already dead and
        // the target at its end.
        slot.running = false;
        ApplyEnd(slot, target->transform());
        if (slot.onComplete) {
            // careful: the action may make tweens, which can move slots_; slot is not touched again.
            const std::function<void()> action = std::move(slot.onComplete);
            Guarded("The completion action of a tween", target->handle(), action);
        }
    }
    advancing_ = false;
    ReleaseEnded();
}

bool Tweens::movesActiveObject() const {
    return std::any_of(running_.begin(), running_.end(), [this](uint32_t index) {
        // Killed tweens stay listed until the next release, hence the check of running.
        const Slot& slot = slots_[index];
        const GameObject* target = slot.target.get();
        return slot.running && target && target->activeInHierarchy();
    });
}

void Tweens::ReleaseEnded() {
    for (uint32_t index : running_) {
        Slot& slot = slots_[index];
        if (slot.running) continue;
        // Drops the id and the action with whatever it captured now, rather than when the slot is
        // next used.
        slot.target.reset();
        slot.id = {};
        slot.onComplete = nullptr;
        ++slot.generation;
        free_.push_back(index);
    }
    // Keeps the order of the remaining tweens. The slots freed above still have running false, so
    // this removes exactly those.
    std::erase_if(running_, [this](uint32_t index) { return !slots_[index].running; });
}

void Tweens::Clear() {
    for (uint32_t index : running_) slots_[index].running = false;
    // When called from a completion action, the release is left to the end of Advance, which is
    // still walking running_ by index.
    if (!advancing_) ReleaseEnded();
}

}  // namespace engine
