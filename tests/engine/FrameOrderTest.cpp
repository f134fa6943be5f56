// The order in which behaviours are called across frames, recorded by a spy.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Shared by all spies, so one list shows how their calls interleave; tests clear it to drop the
// calls of their setup.
std::vector<std::string> calls;

class Spy : public Behaviour {
public:
    std::string tag;
    void OnCreate() override { calls.push_back(tag + ".create"); }
    void OnEnable() override { calls.push_back(tag + ".enable"); }
    void Start() override {
        calls.push_back(tag + ".start");
        // The task runs at once up to its first wait, so the frame of Start records no ".task"
        // entry; the first one comes a frame later.
        StartCoroutine(Ticks());
    }
    void Update() override { calls.push_back(tag + ".update"); }
    void LateUpdate() override { calls.push_back(tag + ".late"); }
    void OnDisable() override { calls.push_back(tag + ".disable"); }
    void OnDestroy() override { calls.push_back(tag + ".destroy"); }

    // The loop has no end of its own: it stops when the behaviour is disabled or destroyed.
    Task Ticks() {
        for (;;) {
            co_await NextFrame();
            calls.push_back(tag + ".task");
        }
    }
};

// The tag is set after AddComponent returns. Creation entries therefore carry it only where
// creation calls are held back, as in a template or a Build; the tests that add spies directly
// clear the list afterwards.
Spy& AddSpy(GameObject& go, std::string tag) {
    Spy& spy = go.AddComponent<Spy>();
    spy.tag = std::move(tag);
    return spy;
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine{EngineOptions{.seed = 1}};
};

}  // namespace

TEST_F(FrameOrder, TemplateTreeIsBuiltBeforeCreationCallsWhichRunParentFirst) {
    Template recipe{"Parent", [](GameObject& root) {
                        AddSpy(root, "parent");
                        GameObject& child = root.scene().CreateObject("Child", &root);
                        AddSpy(child, "child");
                        calls.push_back("built");
                    }};
    engine.scene().Instantiate(recipe);
    // Each object gets its create and enable calls as a pair before the next object's turn; the
    // creates are not all run first.
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "parent.create", "parent.enable", "child.create", "child.enable"}));
}

TEST_F(FrameOrder, ABuildHoldsCreationCallsBackUntilEverythingStands) {
    GameObject& existing = engine.scene().CreateObject("Existing");
    engine.scene().Build([&] {
        // A behaviour added to an object that already stood before the build is held back too, and
        // takes its turn in the order of adding.
        AddSpy(existing, "added");
        GameObject& top = engine.scene().CreateObject("Top");
        AddSpy(top, "top");
        AddSpy(engine.scene().CreateObject("Below", &top), "below");
        calls.push_back("built");
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "added.create", "added.enable", "top.create", "top.enable",
                                               "below.create", "below.enable"}));
}

TEST_F(FrameOrder, EveryCallOfTheFrameInItsPlace) {
    GameObject& a = engine.scene().CreateObject("A");
    AddSpy(a, "a");
    GameObject& b = engine.scene().CreateObject("B");
    AddSpy(b, "b");
    calls.clear();

    // Both starts come before the first update, so a behaviour can rely in Update on the others
    // present having started.
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    calls.clear();

    engine.Step();  // tasks resume after every update and before any after-frame call
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "b.update", "a.task", "b.task", "a.late", "b.late"}));
    calls.clear();

    engine.scene().Destroy(a);  // stops at once, freed at the end of the frame
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable"}));
    // The list was not cleared after Destroy, so "a.disable" is still its first entry; the step
    // itself adds only the calls of b and, last, "a.destroy".
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "b.update", "b.task", "b.late", "a.destroy"}));
}

TEST_F(FrameOrder, DeactivationRunsChildrenFirstAndReactivationParentFirst) {
    GameObject& parent = engine.scene().CreateObject("Parent");
    AddSpy(parent, "parent");
    AddSpy(engine.scene().CreateObject("Child", &parent), "child");
    calls.clear();

    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.disable", "parent.disable", "parent.enable", "child.enable"}));
}

TEST_F(FrameOrder, ObjectMadeDuringUpdateStartsNextFrame) {
    struct Maker : Behaviour {
        bool made = false;
        void Update() override {
            if (made) return;
            made = true;
            // Create and enable run inside this call, but the late pass of the same frame leaves
            // the new object out: its first start, update and late calls all come in the next
            // step.
            gameObject().scene().Instantiate(Template{"Late", [](GameObject& root) { AddSpy(root, "late"); }});
        }
    };
    engine.scene().CreateObject("Maker").AddComponent<Maker>();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.create", "late.enable"}));
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.start", "late.update", "late.late"}));
}

TEST_F(FrameOrder, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    Template recipe{"Hidden", [](GameObject& root) {
                        AddSpy(root, "hidden");
                        // Switching off while the template is still being built comes before the
                        // held-back creation calls, so these wait for the first activation instead
                        // of running at the end of the build.
                        root.SetActive(false);
                    }};
    GameObject& go = engine.scene().Instantiate(recipe);
    engine.Step();
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.create", "hidden.enable", "hidden.start", "hidden.update", "hidden.late"}));
}

namespace {

// Three behaviours made in turn (the switch before or after the hidden one, the last one after
// both); once the hidden object has been off for some frames, the switch turns it on from its
// Update. The calls of that frame, frame tasks left out.
std::vector<std::string> CallsOfTheFrameSwitchedOn(Engine& engine, bool switchFirst) {
    struct Switch : Behaviour {
        GameObject* target = nullptr;
        void Update() override {
            calls.push_back("switch.update");
            // The target is cleared before the activation, so the switch acts once and later
            // updates only record themselves.
            if (target) std::exchange(target, nullptr)->SetActive(true);
        }
    };
    Scene& scene = engine.scene();
    // Creation order decides the place in the update pass, so making the switch here or after the
    // hidden object is the whole difference between the two cases.
    Switch* switcher = switchFirst ? &scene.CreateObject("Switch").AddComponent<Switch>() : nullptr;
    GameObject& hidden = scene.CreateObject("Hidden");
    AddSpy(hidden, "hidden");
    if (!switcher) switcher = &scene.CreateObject("Switch").AddComponent<Switch>();
    AddSpy(scene.CreateObject("Last"), "last");
    // This step uses up the starts, so the measured frame holds none; switching on again does not
    // repeat Start.
    engine.Step();
    hidden.SetActive(false);
    for (int i = 0; i < 3; ++i) engine.Step();
    // Set only after the idle frames, so that the activation happens inside the measured step, in
    // the middle of its update pass.
    switcher->target = &hidden;
    calls.clear();
    engine.Step();
    std::erase_if(calls, [](const std::string& call) { return call.ends_with(".task"); });
    return calls;
}

}  // namespace

// Switched on during the frame's updates, a behaviour is called in its creation place: in this
// frame's updates if that place is still to come, from the next frame's if it is passed.
TEST_F(FrameOrder, ObjectSwitchedOnFromBeforeItsPlaceIsUpdatedInTheSameFrame) {
    EXPECT_EQ(CallsOfTheFrameSwitchedOn(engine, true),
              (std::vector<std::string>{"switch.update", "hidden.enable", "hidden.update", "last.update", "hidden.late", "last.late"}));
}

TEST_F(FrameOrder, ObjectSwitchedOnFromAfterItsPlaceIsUpdatedFromTheNextFrame) {
    // The hidden object's place had passed when it was switched on, so it misses this update, yet
    // it still gets its late call because that pass begins afterwards.
    EXPECT_EQ(CallsOfTheFrameSwitchedOn(engine, false),
              (std::vector<std::string>{"switch.update", "hidden.enable", "last.update", "hidden.late", "last.late"}));
}
