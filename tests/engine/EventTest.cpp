/*
 * Subscribes listeners to one event, fires it after each change and compares the tags they append
 * to a shared list, which has to be cleared between firings.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Event.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

struct Listener : Behaviour {
    std::string tag;
    Event<>* event = nullptr;
    void Hear() { heard.push_back(tag); }
    void HearAndLeave() {
        heard.push_back(tag);
        event->Unsubscribe<&Listener::HearAndLeave>(this);
    }
};

}  // namespace

TEST(Event, SubscribeUnsubscribeAndFiringOnASnapshot) {
    Engine engine{EngineOptions{.seed = 1}};
    heard.clear();
    Event<> event;
    auto make = [&](const char* tag) -> Listener& {
        Listener& l = engine.scene().CreateObject(tag).AddComponent<Listener>();
        l.tag = tag;
        l.event = &event;
        return l;
    };
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& c = make("c");
    event.Subscribe<&Listener::Hear>(&a);
    event.Subscribe<&Listener::HearAndLeave>(&b);  // leaves during the firing
    event.Subscribe<&Listener::Hear>(&c);
    event.Subscribe<&Listener::Hear>(&a);           // twice: called twice

    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a"}));

    heard.clear();
    // Removing the older subscription of a instead would leave the order c, a; the expected a, c
    // proves that the later one went.
    event.Unsubscribe<&Listener::Hear>(&a);  // the most recent one goes
    event.Unsubscribe<&Listener::Hear>(&b);  // never subscribed: nothing happens
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));

    heard.clear();
    // Here c is destroyed without unsubscribing, so the event itself must leave it out of the next
    // firing.
    engine.scene().DestroyImmediate(c.gameObject());
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}
