// Frame tasks: on which frame each kind of wait resumes, and that stopped tasks free their frames.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Runs what it is given once, from its first per-frame call.
class Host : public Behaviour {
public:
    std::function<void()> onFirstUpdate;

protected:
    void Update() override {
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
    }
};

// Counts live instances, so a test can prove a coroutine frame holding one was freed.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

Task WaitThenMark(std::function<Task()> wait, uint64_t& resumedFrame) {
    co_await wait();
    resumedFrame = Engine::Current().time().frameCount();
}

Task Seconds(double s) { co_await WaitSeconds(s); }
Task RealSeconds(double s) { co_await WaitRealSeconds(s); }
Task OneFrame() { co_await NextFrame(); }
Task Nothing() { co_return; }

struct WaitCase {
    const char* name;
    std::function<Task(Host&)> wait;
    int at60, at30, atScale0;  // frame of resumption; -1: not within 200 frames
};

const WaitCase kWaits[] = {
    {"0.1 s", [](Host&) { return Seconds(0.1); }, 6, 3, -1},
    {"1 s", [](Host&) { return Seconds(1); }, 60, 30, -1},
    {"1.2 s real time", [](Host&) { return RealSeconds(1.2); }, 72, 36, 72},
    {"one frame", [](Host&) { return OneFrame(); }, 1, 1, 1},
    {"one frame in line", [](Host&) -> Task { co_await NextFrameInLine(); }, 1, 1, 1},
    {"a finished task",
     [](Host& host) {
         return [](Coroutine done) -> Task { co_await done; }(host.StartCoroutine(Nothing()));
     },
     1, 1, 1},
    {"a running task (0.1 s)",
     [](Host& host) {
         return [](Coroutine running) -> Task { co_await running; }(host.StartCoroutine(Seconds(0.1)));
     },
     6, 3, -1},
};

// Started between frames, or from the first per-frame call (frame 1), where the frame's own resume
// pass is still to come and must not take the new wait.
int FrameOfResumption(const WaitCase& c, double step, float timeScale, bool fromUpdate) {
    Engine engine{EngineOptions{.fixedStep = step, .seed = 1}};
    engine.time().SetTimeScale(timeScale);
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    uint64_t resumed = 0;
    auto start = [&] { host.StartCoroutine(WaitThenMark([&] { return c.wait(host); }, resumed)); };
    if (fromUpdate) {
        host.onFirstUpdate = start;
    } else {
        start();
    }
    for (int i = 0; i < 200 && resumed == 0; ++i) engine.Step();
    return resumed == 0 ? -1 : static_cast<int>(resumed);
}

}  // namespace

TEST(FrameTask, EachWaitResumesOnItsFrame) {
    for (const WaitCase& c : kWaits) {
        for (const bool fromUpdate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromUpdate ? ", started in Update" : ""));
            const auto expected = [&](int frame) { return frame < 0 || !fromUpdate ? frame : frame + 1; };
            EXPECT_EQ(FrameOfResumption(c, 1.0 / 60, 1, fromUpdate), expected(c.at60));
            EXPECT_EQ(FrameOfResumption(c, 1.0 / 30, 1, fromUpdate), expected(c.at30));
            EXPECT_EQ(FrameOfResumption(c, 1.0 / 60, 0, fromUpdate), expected(c.atScale0));
        }
    }
}

TEST(FrameTask, AFloatDurationEndsOnTheFrameOfItsDecimalValueOnEveryClock) {
    // 0.8f is 0.800000012: summed 1/60 s steps pass it only a frame after 0.8.
    const struct {
        float seconds;
        double decimal;
        uint64_t frame;  // at 60 fps
    } cases[] = {{0.1f, 0.1, 6}, {0.3f, 0.3, 18}, {0.8f, 0.8, 48}, {1.1f, 1.1, 66}, {1.2f, 1.2, 72}};
    struct Caller : Behaviour {
        uint64_t calledFrame = 0;
        void Ring() { calledFrame = Engine::Current().time().frameCount(); }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Engine engine{EngineOptions{.seed = 1}};
        GameObject& go = engine.scene().CreateObject("Host");
        Host& host = go.AddComponent<Host>();
        Caller& caller = go.AddComponent<Caller>();
        uint64_t floatWait = 0, doubleWait = 0, realWait = 0, tweenEnd = 0;
        host.StartCoroutine(WaitThenMark([&] { return Seconds(c.seconds); }, floatWait));
        host.StartCoroutine(WaitThenMark([&] { return Seconds(c.decimal); }, doubleWait));
        host.StartCoroutine(WaitThenMark([&] { return RealSeconds(c.seconds); }, realWait));
        caller.Invoke(&Caller::Ring, c.seconds);
        engine.tweens().Move(go, {1, 0, 0}, c.seconds).OnComplete([&] { tweenEnd = engine.time().frameCount(); });
        engine.StepSeconds(2);
        EXPECT_EQ(floatWait, c.frame);
        EXPECT_EQ(doubleWait, c.frame);
        EXPECT_EQ(realWait, c.frame);
        EXPECT_EQ(caller.calledFrame, c.frame);
        EXPECT_EQ(tweenEnd, c.frame);
    }
}

TEST(FrameTask, StartRunsAtOnceUpToTheFirstWait) {
    Engine engine{EngineOptions{.seed = 1}};
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    int steps = 0;
    host.StartCoroutine([](int& s) -> Task {
        ++s;
        co_await NextFrame();
        ++s;
    }(steps));
    EXPECT_EQ(steps, 1);
    engine.Step();
    EXPECT_EQ(steps, 2);
}

TEST(FrameTask, StoppingFreesTheFrameAndNestedFrames) {
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& go = engine.scene().CreateObject("Host");
    Host& host = go.AddComponent<Host>();
    auto holder = []() -> Task {
        Counted outer;
        co_await []() -> Task {
            Counted inner;
            co_await WaitSeconds(100);
        }();
    };

    const struct {
        const char* name;
        std::function<void(Coroutine)> stop;
    } kStops[] = {
        {"StopCoroutine", [&](Coroutine c) { host.StopCoroutine(c); }},
        {"StopAllCoroutines", [&](Coroutine) { host.StopAllCoroutines(); }},
        {"deactivating the owner", [&](Coroutine) { go.SetActive(false); }},
    };
    for (const auto& s : kStops) {
        SCOPED_TRACE(s.name);
        go.SetActive(true);
        const Coroutine c = host.StartCoroutine(holder());
        engine.Step();
        EXPECT_EQ(Counted::alive, 2);
        s.stop(c);
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_FALSE(engine.scheduler().IsRunning(c));
    }
    go.SetActive(true);
    host.StartCoroutine(holder());
    engine.scene().Destroy(go);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(FrameTask, ATaskCanStopItselfAndDestroyItsOwner) {
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& go = engine.scene().CreateObject("Host");
    Host& host = go.AddComponent<Host>();
    bool after = false;
    host.StartCoroutine([](Host& h, bool& reached) -> Task {
        Counted c;
        co_await NextFrame();
        h.gameObject().scene().Destroy(h.gameObject());
        reached = true;  // the task runs on to its next wait, then is freed
        co_await NextFrame();
        ADD_FAILURE() << "a stopped task resumed";
    }(host, after));
    engine.Step();
    EXPECT_TRUE(after);
    EXPECT_EQ(Counted::alive, 0);
    engine.Step();
}

TEST(FrameTask, WaitersOfAFinishingTaskResumeInItsFrameInStartOrder) {
    Engine engine{EngineOptions{.seed = 1}};
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    std::vector<int> order;
    const Coroutine target = host.StartCoroutine([](std::vector<int>& o) -> Task {
        co_await WaitSeconds(0.5);
        o.push_back(0);
    }(order));
    for (int i = 1; i <= 2; ++i)
        host.StartCoroutine([](Coroutine t, std::vector<int>& o, int me) -> Task {
            co_await t;
            o.push_back(me);
        }(target, order, i));
    engine.StepSeconds(0.5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// A task that waits a frame in line each frame, started before one that waits a plain frame each
// frame: whether it waits in line or awaits a one-frame task it starts, its first place comes before
// the other task, and from then on after it, where it last took its place.
std::string OrderOfResumption(bool inLine) {
    Engine engine{EngineOptions{.seed = 1}};
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    std::string order;
    host.StartCoroutine([](Host& h, std::string& o, bool line) -> Task {
        for (;;) {
            if (line) {
                co_await NextFrameInLine();
            } else {
                co_await h.StartCoroutine(OneFrame());
            }
            o += 'a';
        }
    }(host, order, inLine));
    host.StartCoroutine([](std::string& o) -> Task {
        for (;;) {
            co_await NextFrame();
            o += 'b';
        }
    }(order));
    for (int i = 0; i < 3; ++i) engine.Step();
    host.StopAllCoroutines();
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    engine.Step();  // stopped, the task leaves no place in line behind
    return order;
}

TEST(FrameTask, AWaitInLineResumesWhereAOneFrameTaskStartedThenWouldWakeIt) {
    for (const bool inLine : {true, false}) {
        SCOPED_TRACE(inLine ? "in line" : "awaiting a one-frame task");
        EXPECT_EQ(OrderOfResumption(inLine), "abbaba");
    }
}

TEST(FrameTask, DelayedCallRunsOnceAndDiesWithItsObjectOnly) {
    struct Caller : Behaviour {
        int* calls = nullptr;
        void Ring() { ++*calls; }
    };
    struct Destroyer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) victim->scene().Destroy(*victim);
        }
    };
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& go = engine.scene().CreateObject("Caller");
    int calls = 0;
    Caller& caller = go.AddComponent<Caller>();
    caller.calls = &calls;
    caller.Invoke(&Caller::Ring, 0.1);
    go.SetActive(false);  // a delayed call outlives deactivation
    engine.StepSeconds(0.1 - 1.0 / 60);
    EXPECT_EQ(calls, 0);
    engine.Step();
    EXPECT_EQ(calls, 1);
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 1);

    // Destroying cancels the pending delayed calls at once, not at the end of the frame: not even
    // a call due later in the same frame runs.
    caller.Invoke(&Caller::Ring, 0.1);
    caller.Invoke(&Caller::Ring, 0.5);
    engine.StepSeconds(0.1 - 1.0 / 60);
    engine.scene().CreateObject("Destroyer").AddComponent<Destroyer>().victim = go;
    EXPECT_EQ(engine.scheduler().runningCount(), 2u);
    engine.Step();  // the first call was due in this frame's resume pass, after the destroy
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    engine.StepSeconds(1);  // no call reaches the destroyed object (ASan would see it)
    EXPECT_EQ(calls, 1);
}

TEST(FrameTask, AStepThatFreesItsOwnObjectAtOnceLeavesNothingBehind) {
    struct Owner : Behaviour {
        void FreeSelf() { gameObject().scene().DestroyImmediate(gameObject()); }
    };
    auto freeThenWait = [](Owner& owner) -> Task {
        Counted c;
        co_await NextFrame();
        owner.FreeSelf();  // owner is gone from here on
        co_await NextFrame();
        ADD_FAILURE() << "a task of a freed object resumed";
    };
    auto freeThenEnd = [](Owner& owner) -> Task {
        Counted c;
        co_await NextFrame();
        owner.FreeSelf();
    };
    auto freeAtStart = [](Owner& owner) -> Task {
        Counted c;
        owner.FreeSelf();
        co_await NextFrame();
        ADD_FAILURE() << "a task of a freed object resumed";
    };
    const struct {
        const char* name;
        std::function<void(Owner&)> start;
    } cases[] = {
        {"a frame task that then waits", [&](Owner& o) { o.StartCoroutine(freeThenWait(o)); }},
        {"a frame task that then ends", [&](Owner& o) { o.StartCoroutine(freeThenEnd(o)); }},
        {"a frame task on its first run", [&](Owner& o) { o.StartCoroutine(freeAtStart(o)); }},
        {"a delayed call", [](Owner& o) { o.Invoke(&Owner::FreeSelf, 0.05); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);  // a freed behaviour written through shows under AddressSanitizer
        Engine engine{EngineOptions{.seed = 1}};
        GameObject& go = engine.scene().CreateObject("Owner");
        Ref<GameObject> ref(go);
        Owner& owner = go.AddComponent<Owner>();
        go.AddComponent<Owner>();  // a second behaviour, freed with the first
        c.start(owner);
        engine.StepSeconds(0.1);
        EXPECT_FALSE(ref);
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(engine.scheduler().runningCount(), 0u);
        engine.scene().CreateObject("Newcomer").AddComponent<Owner>();  // may take the freed memory
        engine.StepSeconds(0.1);
    }
}

TEST(FrameTask, AFailingTaskIsLoggedAndEnds) {
    Engine engine{EngineOptions{.seed = 1}};
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    LogCapture log;
    const Coroutine c = host.StartCoroutine([]() -> Task {
        co_await NextFrame();
        throw std::runtime_error("spilled soup");
    }());
    engine.Step();
    EXPECT_TRUE(log.Contains("A frame task of Host on \"Host\" failed: spilled soup"));
    EXPECT_FALSE(engine.scheduler().IsRunning(c));
}

TEST(FrameTask, LongChainsOfImmediateAwaitsRunInConstantStack) {
    Engine engine{EngineOptions{.seed = 1}};
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    int count = 0;
    host.StartCoroutine([](int& n) -> Task {
        for (int i = 0; i < 1'000'000; ++i) co_await [](int& k) -> Task {
                ++k;
                co_return;
            }(n);
    }(count));
    EXPECT_EQ(count, 1'000'000);
}

// How long a still window may sleep: until the earliest wait on a clock (game time at its scale),
// at once while a task waits for the next frame or a tween moves an active object.
TEST(FrameTask, ScheduledWorkIsDueAtTheEarliestWait) {
    Engine engine{EngineOptions{.seed = 1}};
    EXPECT_EQ(engine.SecondsUntilScheduledWork(), std::numeric_limits<double>::infinity());
    GameObject& object = engine.scene().CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    host.StartCoroutine(Seconds(2));
    host.StartCoroutine(RealSeconds(1.5));
    EXPECT_DOUBLE_EQ(engine.SecondsUntilScheduledWork(), 1.5);
    engine.time().SetTimeScale(2);
    EXPECT_DOUBLE_EQ(engine.SecondsUntilScheduledWork(), 1);
    engine.time().SetTimeScale(0);  // game time stands still: only the real-time wait comes due
    EXPECT_DOUBLE_EQ(engine.SecondsUntilScheduledWork(), 1.5);
    engine.time().SetTimeScale(1);

    object.SetActive(false);  // stops its tasks
    EXPECT_EQ(engine.SecondsUntilScheduledWork(), std::numeric_limits<double>::infinity());
    engine.tweens().Move(object, {1, 0, 0}, 1);
    EXPECT_EQ(engine.SecondsUntilScheduledWork(), std::numeric_limits<double>::infinity()) << "it moves nothing on screen";
    object.SetActive(true);
    EXPECT_EQ(engine.SecondsUntilScheduledWork(), 0);
    object.SetActive(false);
    GameObject& other = engine.scene().CreateObject("Other");
    other.AddComponent<Host>().StartCoroutine(OneFrame());
    EXPECT_EQ(engine.SecondsUntilScheduledWork(), 0);
}
