// Tweens: end values and the frame they are set on, completion order, kills, clocks, dropped
// targets, and the shapes of paths, turns, jumps and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"

using namespace engine;

namespace {

// Runs tweens on a stepped engine and checks both the values they set and the frame on which their
// completion actions run. The fixture owns an engine and one target, and tests start tweens,
// advance by whole frames and compare against frame numbers. A frame lasts a sixtieth of a second,
// so half a second is 30 frames. Most expected numbers follow from that, with a linear ease where
// a value in mid-flight matters.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The dot product of two unit quaternions is the cosine of half the angle, hence the doubling. The
// absolute value treats q and -q as one rotation, and the cap at 1 keeps rounding from sending
// acos outside its domain, which would give NaN. Near zero the result is coarse: the float just
// below 1 already reads as about 0.04 degrees, so callers need a tolerance above that.
float DegreesBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// An empty behaviour, needed just to have something to start a coroutine on.
class Host : public Behaviour {};

class TweensTest : public ::testing::Test {
protected:
    // Declared before the target because members are initialised in order and the target is
    // created in this engine's scene. Each test gets a new fixture, so frame counts start at 0.
    Engine engine{EngineOptions{.seed = 7}};
    GameObject& target = engine.scene().CreateObject("Target");

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    int frame() { return static_cast<int>(engine.time().frameCount()); }
};

TEST_F(TweensTest, EachKindSetsItsExactEndValueOnTheFrameItsDurationIsReachedThenCompletes) {
    // Under a placed parent, so world and local values differ.
    GameObject& parent = engine.scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 30, 0});
    target.SetParent(&parent, false);
    target.transform().SetLocalPosition({0.5f, 0, 0});
    target.transform().SetLocalEulerAngles({10, 20, 30});
    target.transform().SetLocalScale({2, 2, 2});
    // The shake case compares against this, which works because the loop puts the target back
    // after every case.
    const Quat startLocalRotation = target.transform().localRotation();
    const Vec3 path[] = {{1, 0, 0}, {1, 0, 2}};

    struct Case {
        const char* kind;
        // A std::function and not a plain function pointer, because the path case captures the
        // points and the shake case captures the start rotation.
        std::function<Tween(Tweens&, GameObject&)> start;  // 0.5 s, the default ease
        std::function<void(const Transform&)> expectEnd;
    };
    // Local values are compared exactly, as the end value must be set and not merely approached.
    // World values pass through the parent's placement and back, so they get a small tolerance.
    const Case cases[] = {
        {"move", [](Tweens& t, GameObject& go) { return t.Move(go, {4, -1, 2}, 0.5); },
         [](const Transform& tr) { ExpectNear(tr.position(), {4, -1, 2}, 1e-5f); }},
        {"local move", [](Tweens& t, GameObject& go) { return t.LocalMove(go, {4, -1, 2}, 0.5); },
         [](const Transform& tr) { EXPECT_EQ(tr.localPosition(), Vec3(4, -1, 2)); }},
        {"path", [&](Tweens& t, GameObject& go) { return t.Path(go, path, 0.5).SetLookAhead(0.01f); },
         [](const Transform& tr) {
             ExpectNear(tr.position(), {1, 0, 2}, 1e-5f);
             // The last stretch runs from (1, 0, 0) to (1, 0, 2), so the target must end up facing
             // +z even though it has no path left to look ahead along.
             ExpectNear(tr.forward(), {0, 0, 1});
         }},
        {"rotation", [](Tweens& t, GameObject& go) { return t.Rotate(go, EulerToQuat({0, 135, 0}), 0.5); },
         [](const Transform& tr) { EXPECT_LT(DegreesBetween(tr.rotation(), EulerToQuat({0, 135, 0})), 0.05f); }},
        {"local rotation", [](Tweens& t, GameObject& go) { return t.LocalRotate(go, {0, 90, 0}, 0.5); },
         [](const Transform& tr) { EXPECT_EQ(tr.localRotation(), EulerToQuat({0, 90, 0})); }},
        {"scale", [](Tweens& t, GameObject& go) { return t.Scale(go, {0.6f, 0.6f, 0.6f}, 0.5); },
         [](const Transform& tr) { EXPECT_EQ(tr.localScale(), Vec3(0.6f, 0.6f, 0.6f)); }},
        {"jump", [](Tweens& t, GameObject& go) { return t.Jump(go, {3, 0, 0}, 2, 1, 0.5); },
         [](const Transform& tr) { ExpectNear(tr.position(), {3, 0, 0}, 1e-5f); }},
        {"rotation shake", [](Tweens& t, GameObject& go) { return t.ShakeRotation(go, 0.5, 30, 20, 90, true); },
         [&](const Transform& tr) { EXPECT_EQ(tr.localRotation(), startLocalRotation); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Vec3 position = target.transform().localPosition();
        const Quat rotation = target.transform().localRotation();
        const Vec3 scale = target.transform().localScale();
        int completedAt = 0;
        const int startFrame = frame();
        c.start(engine.tweens(), target).OnComplete([&] { completedAt = frame(); });
        // Stopping one frame short shows that completion is not early; the next frame is the 30th,
        // where 0.5 s is reached.
        Frames(29);
        EXPECT_EQ(completedAt, 0);
        Frames(1);
        EXPECT_EQ(completedAt, startFrame + 30);
        c.expectEnd(target.transform());
        // Puts the target back so that every kind starts from the same placement and no case
        // inherits the end value of the one before.
        target.transform().SetLocalPosition(position);
        target.transform().SetLocalRotation(rotation);
        target.transform().SetLocalScale(scale);
    }
}

TEST_F(TweensTest, TweensEndingInOneFrameCompleteInCreationOrderBeforeTheFrameTasksOfThatFrame) {
    std::vector<std::string> order;
    Host& host = target.AddComponent<Host>();
    // The log is a parameter and not a capture: the coroutine keeps its parameters, while captures
    // would live in the lambda object, which is gone once this statement ends.
    host.StartCoroutine([](std::vector<std::string>& log) -> Task {
        co_await WaitSeconds(0.5);
        log.push_back("task");
    }(order));
    // The second is shorter, yet both end on frame 30 and complete in the order they were made.
    engine.tweens().Move(target, {1, 0, 0}, 0.5).OnComplete([&] { order.push_back("first"); });
    // 0.49 s is 29.4 frames, so the duration is first reached on frame 30, together with the other
    // tween.
    engine.tweens().Scale(target, {2, 2, 2}, 0.49).OnComplete([&] { order.push_back("second"); });
    Frames(29);
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "task"}));
}

TEST_F(TweensTest, CompletionActionsMayKillAndStartTweensAndZeroDurationsEndOnTheNextTweenStep) {
    Tweens& tweens = engine.tweens();
    // The kill results start at -1 so that an action that never ran cannot be mistaken for a kill
    // that found nothing.
    int selfKilled = -1, otherKilled = -1, firstAt = 0, killedRan = 0, laterAt = 0;
    tweens.Scale(target, {2, 2, 2}, 0).SetId(9).OnComplete([&] {
        firstAt = frame();
        selfKilled = tweens.Kill(9);    // itself: already ended
        otherKilled = tweens.Kill(10);  // would have ended in this frame, after this one
        tweens.Scale(target, {3, 3, 3}, 0).OnComplete([&] { laterAt = frame(); });
    });
    // Made second, so the first tween's completion action runs before this one has advanced and
    // can still kill it.
    tweens.Move(target, {5, 5, 5}, 0).SetId(10).OnComplete([&] { ++killedRan; });
    Frames(1);
    EXPECT_EQ(firstAt, 1);
    EXPECT_EQ(selfKilled, 0);
    EXPECT_EQ(otherKilled, 1);
    EXPECT_EQ(laterAt, 0) << "a tween made while tweens advance waits for the next frame";
    Frames(1);
    EXPECT_EQ(laterAt, 2);
    EXPECT_EQ(killedRan, 0);
    // The killed move must not have set its end value either, although its zero duration would
    // have ended it in that very frame.
    EXPECT_EQ(target.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(target.transform().localScale(), Vec3(3, 3, 3));
}

TEST_F(TweensTest, KillStopsTheTweensOfOneIdWithoutCompletingThemAndNumbersAndTextsAreSeparate) {
    struct Case {
        TweenId id;
        GameObject* go;
        bool completed = false;
    };
    // The actions below hold references to these elements, so the vector is filled completely
    // first and must not grow afterwards.
    std::vector<Case> cases = {{5, &engine.scene().CreateObject("int 5")},
                               {"5", &engine.scene().CreateObject("text 5")},
                               {"Scale5", &engine.scene().CreateObject("text Scale5")},
                               {{}, &engine.scene().CreateObject("no id")}};
    for (Case& c : cases) {
        // With a linear ease over 60 frames the objects stand at x = 5 after 30, which is where
        // the killed ones must stay.
        engine.tweens().Move(*c.go, {10, 0, 0}, 1).SetEase(Ease::Linear).SetId(c.id).OnComplete([&c] {
            c.completed = true;
        });
    }
    Frames(30);
    EXPECT_EQ(engine.tweens().Kill(5), 1);
    EXPECT_EQ(engine.tweens().Kill(5), 0);
    EXPECT_EQ(engine.tweens().Kill("5"), 1);
    // Ids match as a whole, so the beginning of "Scale5" finds nothing.
    EXPECT_EQ(engine.tweens().Kill("Scale"), 0);
    // An empty id kills nothing, not even the tween that was given an empty id. Otherwise one call
    // could stop every unnamed tween.
    EXPECT_EQ(engine.tweens().Kill(TweenId{}), 0);
    Frames(60);
    const bool expectCompleted[] = {false, false, true, true};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].go->name());
        EXPECT_EQ(cases[i].completed, expectCompleted[i]);
        // Ids 5 and "5" were killed halfway and remain at 5; the other two run on to 10.
        ExpectNear(cases[i].go->transform().position(), {expectCompleted[i] ? 10.0f : 5.0f, 0, 0});
    }
}

TEST_F(TweensTest, RealTimeTweensRunWhileTheGameIsPausedAndGameTimeOnesWait) {
    GameObject& gameTime = engine.scene().CreateObject("game time");
    engine.time().SetTimeScale(0);
    Frames(30);  // game time now lags real time by 0.5 s
    int realAt = 0, gameAt = 0;
    engine.tweens().Scale(target, {0.5f, 0.5f, 0.5f}, 0.3).SetRealTime().OnComplete([&] { realAt = frame(); });
    engine.tweens().Scale(gameTime, {0.5f, 0.5f, 0.5f}, 0.3).OnComplete([&] { gameAt = frame(); });
    Frames(120);
    // Started after frame 30 and lasting 18 frames, the real-time tween ends on frame 48. The
    // clock's earlier lead must not count towards its duration.
    EXPECT_EQ(realAt, 48);
    EXPECT_EQ(target.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(gameAt, 0);
    EXPECT_EQ(gameTime.transform().localScale(), Vec3(1, 1, 1));
    engine.time().SetTimeScale(1);
    Frames(18);
    // The paused tween needs its full 18 frames once time runs again, counted from frame 150.
    EXPECT_EQ(gameAt, 168);
}

TEST_F(TweensTest, ADestroyedTargetDropsItsTweensSilentlyWhileADeactivatedOneRunsToTheEnd) {
    GameObject& hidden = engine.scene().CreateObject("hidden");
    bool destroyedCompleted = false, hiddenCompleted = false;
    engine.tweens().Move(target, {1, 0, 0}, 0.5).OnComplete([&] { destroyedCompleted = true; });
    engine.tweens().Move(hidden, {1, 0, 0}, 0.5).OnComplete([&] { hiddenCompleted = true; });
    Frames(10);
    engine.scene().Destroy(target);
    hidden.SetActive(false);
    // Frame 40 is well past the end at frame 30, so the destroyed target's action had every chance
    // to run.
    Frames(30);
    EXPECT_FALSE(destroyedCompleted);
    EXPECT_TRUE(hiddenCompleted);
    EXPECT_EQ(hidden.transform().position(), Vec3(1, 0, 0));
}

TEST_F(TweensTest, PathRunsAtOneSpeedOverStraightSegmentsFacingAheadIn3D) {
    // Segments of 3, 4 and 5 units over 12 s: one unit per second.
    const Vec3 points[] = {{3, 0, 0}, {3, 0, 4}, {3, 3, 8}};
    engine.tweens().Path(target, points, 12).SetEase(Ease::Linear).SetLookAhead(0.01f);
    struct Sample {
        int frame;
        Vec3 position, forward;
    };
    // At one unit per second, frame 300 is 5 units along: 3 on the first segment and 2 on the
    // second. Frame 570 is 9.5 units, halfway along the third, whose direction (0, 3, 4) / 5 gives
    // the forward (0, 0.6, 0.8).
    const Sample samples[] = {
        {90, {1.5f, 0, 0}, {1, 0, 0}},
        {300, {3, 0, 2}, {0, 0, 1}},
        {570, {3, 1.5f, 6}, {0, 0.6f, 0.8f}},
        {720, {3, 3, 8}, {0, 0.6f, 0.8f}},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frame);
        // Steps only the difference, so samples must be listed in rising frame order; a negative
        // count would step nothing.
        Frames(s.frame - frame());
        ExpectNear(target.transform().position(), s.position, 1e-3f);
        ExpectNear(target.transform().forward(), s.forward, 1e-3f);
    }
    // Ended at its first step, a path still faces along its last stretch.
    GameObject& quick = engine.scene().CreateObject("quick");
    // The first stretch runs along +z and the last along +x, so the two directions cannot be
    // confused.
    const Vec3 sideways[] = {{0, 0, 1}, {5, 0, 1}};
    engine.tweens().Path(quick, sideways, 0).SetLookAhead(0.01f);
    engine.Step();
    ExpectNear(quick.transform().forward(), {1, 0, 0});
}

TEST_F(TweensTest, LocalRotationTurnsTheShortWayAcrossZero) {
    target.transform().SetLocalEulerAngles({0, 350, 0});
    engine.tweens().LocalRotate(target, {0, 10, 0}, 0.5).SetEase(Ease::Linear);
    for (int i = 1; i <= 30; ++i) {
        engine.Step();
        float y = target.transform().localEulerAngles().y;
        // Maps 350 to -10, so the short way is one unbroken range from -10 to 10. A turn the long
        // way round would leave that range.
        if (y > 180) y -= 360;
        EXPECT_GE(y, -10.01f) << "frame " << i;
        EXPECT_LE(y, 10.01f) << "frame " << i;
        if (i == 15) {
            EXPECT_NEAR(y, 0, 1e-3f);
        }
    }
}

TEST_F(TweensTest, JumpsAddArcsOfThePowerOnTopOfTheStraightMove) {
    struct Case {
        float power;
        int jumps;
        int frame;
        float y;
    };
    // One jump is a parabola peaking at the power: a quarter of the way along it is 4 * 2 * 0.25 *
    // 0.75 = 1.5 high. Two jumps split the time, so frame 15 is a peak and frame 30 a landing. A
    // negative power dips below the line, and zero jumps give a straight move.
    const Case cases[] = {
        {2, 1, 30, 2}, {2, 1, 15, 1.5f}, {-4, 1, 30, -4}, {2, 2, 15, 2}, {2, 2, 30, 0}, {2, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << ", jumps " << c.jumps << ", frame " << c.frame);
        target.transform().SetPosition({0, 0, 0});
        engine.tweens().Jump(target, {4, 0, 0}, c.power, c.jumps, 1).SetEase(Ease::Linear).SetId("jump");
        Frames(c.frame);
        ExpectNear(target.transform().position(), {4.0f * static_cast<float>(c.frame) / 60, c.y, 0});
        // Lets the tween finish, so that it cannot still be moving the target when the next case
        // begins.
        Frames(60 - c.frame);
        EXPECT_EQ(target.transform().position(), Vec3(4, 0, 0));
    }
}

TEST_F(TweensTest, RotationShakeSwingsWithinItsStrengthEndsOnTheStartAndReplaysWithTheSeed) {
    target.transform().SetLocalEulerAngles({20, 0, 0});
    const Quat start = target.transform().localRotation();
    // Records the rotation after each of the 36 frames that 0.6 s takes, so the last entry is the
    // end value.
    auto shake = [&] {
        std::vector<Quat> rotations;
        engine.tweens().ShakeRotation(target, 0.6, 2, 20, 90, true).SetRealTime();
        for (int i = 0; i < 36; ++i) {
            engine.Step();
            rotations.push_back(target.transform().localRotation());
        }
        return rotations;
    };
    Random::Seed(3);
    const std::vector<Quat> first = shake();
    float largest = 0;
    for (const Quat& q : first) largest = std::max(largest, DegreesBetween(q, start));
    // The lower bound matters as well, since a shake that never moved would pass the upper one.
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, 2.01f);
    EXPECT_EQ(first.back(), start);
    Random::Seed(3);
    // Exact replay needs the same seed and the same starting rotation; the second comes from the
    // first shake having ended precisely on its start.
    EXPECT_EQ(shake(), first);
}

}  // namespace
