// Frame tasks: on which frame each kind of wait resumes, and that stopped tasks free their frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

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

int FrameOfResumption(const WaitCase& c, double step, float timeScale) {
    Engine engine{EngineOptions{.fixedStep = step, .seed = 1}};
    engine.time().SetTimeScale(timeScale);
    Host& host = engine.scene().CreateObject("Host").AddComponent<Host>();
    uint64_t resumed = 0;
    host.StartCoroutine(WaitThenMark([&] { return c.wait(host); }, resumed));
    for (int i = 0; i < 200 && resumed == 0; ++i) engine.Step();
    return resumed == 0 ? -1 : static_cast<int>(resumed);
}

}  // namespace

TEST(FrameTask, EachWaitResumesOnItsFrame) {
    for (const WaitCase& c : kWaits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameOfResumption(c, 1.0 / 60, 1), c.at60);
        EXPECT_EQ(FrameOfResumption(c, 1.0 / 30, 1), c.at30);
        EXPECT_EQ(FrameOfResumption(c, 1.0 / 60, 0), c.atScale0);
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

TEST(FrameTask, DelayedCallRunsOnceAndDiesWithItsObjectOnly) {
    struct Caller : Behaviour {
        int calls = 0;
        void Ring() { ++calls; }
    };
    Engine engine{EngineOptions{.seed = 1}};
    GameObject& go = engine.scene().CreateObject("Caller");
    Caller& caller = go.AddComponent<Caller>();
    caller.Invoke(&Caller::Ring, 0.1);
    go.SetActive(false);  // a delayed call outlives deactivation
    engine.StepSeconds(0.1 - 1.0 / 60);
    EXPECT_EQ(caller.calls, 0);
    engine.Step();
    EXPECT_EQ(caller.calls, 1);
    engine.StepSeconds(1);
    EXPECT_EQ(caller.calls, 1);

    caller.Invoke(&Caller::Ring, 0.1);
    engine.scene().Destroy(go);
    engine.StepSeconds(1);  // no call reaches the destroyed object (ASan would see it)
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
    EXPECT_TRUE(log.Contains("A frame task failed: spilled soup"));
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
