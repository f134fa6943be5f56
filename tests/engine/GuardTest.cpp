// Game code that throws: every kind of call the engine makes is logged with the behaviour and its
// object, the faulty behaviour sits out the rest of that frame, and play goes on.
#include "engine/Guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Writes every call it gets into a shared record and throws from the one it is told to.
class Faulty : public Behaviour {
public:
    std::string throwIn;
    std::string* record = nullptr;

    void Ring() { Note("Invoke"); }
    void Echo() { Note("Echo"); }

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& call) {
        *record += " " + call;
        if (call == throwIn) {
            throwIn.clear();  // once
            throw std::runtime_error("spilled soup");
        }
    }
};

struct Witness : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(Guard, AThrowingCallIsLoggedAndItsBehaviourSitsOutTheRestOfTheFrame) {
    // The delayed call is due in the first frame's resume pass, between Update and LateUpdate.
    const std::string untouched =
        " OnCreate OnEnable | Start Update Invoke LateUpdate | Update LateUpdate | OnDisable | OnDestroy";
    const struct {
        const char* call;
        std::string record;  // the calls made, frames apart
    } cases[] = {
        {"OnCreate", untouched},
        {"OnEnable", untouched},
        {"Start", " OnCreate OnEnable | Start Invoke | Update LateUpdate | OnDisable | OnDestroy"},
        {"Update", " OnCreate OnEnable | Start Update Invoke | Update LateUpdate | OnDisable | OnDestroy"},
        {"Invoke", " OnCreate OnEnable | Start Update Invoke | Update LateUpdate | OnDisable | OnDestroy"},
        {"LateUpdate", untouched},
        {"OnDisable", untouched},
        {"OnDestroy", untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        Engine engine{EngineOptions{.seed = 1}};
        Witness& witness = engine.scene().CreateObject("Witness").AddComponent<Witness>();
        LogCapture log;
        std::string record;
        GameObject& go = engine.scene().CreateObject("Stall");
        Ref<GameObject> ref(go);
        Faulty* faulty = nullptr;
        engine.scene().Build([&] {
            faulty = &go.AddComponent<Faulty>();
            faulty->throwIn = c.call;
            faulty->record = &record;
        });
        faulty->Invoke(&Faulty::Ring, 0);
        for (int frame = 0; frame < 2; ++frame) {
            record += " |";
            EXPECT_NO_THROW(engine.Step());
        }
        record += " |";
        EXPECT_NO_THROW(go.SetActive(false));
        record += " |";
        engine.scene().Destroy(go);
        EXPECT_NO_THROW(engine.Step());

        EXPECT_EQ(record, c.record);
        EXPECT_EQ(log.Count(std::string(c.call) + " of Faulty on \"Stall\" failed: spilled soup"), 1);
        EXPECT_EQ(witness.updates, 3);  // play went on
        EXPECT_FALSE(ref);
    }
}

TEST(Guard, AThrowingEventHandlerOrTweenCompletionIsLoggedAndTheRestRun) {
    std::string record;  // outlives the engine, whose end destroys the behaviours writing to it
    Engine engine{EngineOptions{.seed = 1}};
    LogCapture log;
    GameObject& go = engine.scene().CreateObject("Stall");
    Faulty* first = nullptr;
    Faulty* second = nullptr;
    engine.scene().Build([&] {
        first = &go.AddComponent<Faulty>();
        second = &go.AddComponent<Faulty>();
        first->record = second->record = &record;
    });
    record.clear();

    Event<> bell;
    bell.Subscribe<&Faulty::Echo>(first);
    bell.Subscribe<&Faulty::Echo>(second);
    first->throwIn = "Echo";
    EXPECT_NO_THROW(bell.Invoke());
    EXPECT_EQ(record, " Echo Echo");
    EXPECT_TRUE(log.Contains("An event handler of Faulty on \"Stall\" failed: spilled soup"));

    int completed = 0;
    engine.tweens().Move(go, {1, 0, 0}, 0.1).OnComplete([] { throw 42; });
    engine.tweens().Move(go, {1, 0, 0}, 0.1).OnComplete([&] { ++completed; });
    EXPECT_NO_THROW(engine.StepSeconds(0.2));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains("The completion action of a tween of \"Stall\" failed with an unknown error"));
}

}  // namespace
