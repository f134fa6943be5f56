#pragma once
#include <memory>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "analytics/AnalyticsSdk.h"

// The bridge to the publisher's analytics service: reports the start, completion and failure of
// levels, and the use of undo and of the hint, once the service says it is ready. Events asked for before that wait, each sending itself
// on the first frame it finds the bridge ready, with the stored level of that moment.
class AnalyticsBridge : public engine::Behaviour {
public:
    enum class EventType { Start = 0, Complete = 1, Fail = 2, Undo = 3, Hint = 4 };

    // The bridge created last on this thread.
    static thread_local engine::Ref<AnalyticsBridge> Instance;
    // The service every bridge created from now on on this thread talks to; it must outlive them. With none, each
    // bridge makes a recording one of its own, which also reports ready.
    static void SetSdk(AnalyticsSdk* sdk);

    bool isInit = false;  // status: the service has reported ready

    // Starts the event task and returns at once.
    void CallEvent(EventType eventType);
    // The readiness listener handed to the service.
    void OnSdkReady();
    engine::Task SendWhenReady(EventType eventType);

    static std::string_view Name(EventType eventType);
    AnalyticsSdk& sdk() const { return *sdk_; }

protected:
    void OnCreate() override;
    // The service delivers its readiness from here.
    void Update() override;

private:
    engine::Task InitialiseLater();

    std::unique_ptr<AnalyticsSdk> ownSdk_;
    AnalyticsSdk* sdk_ = nullptr;
};
