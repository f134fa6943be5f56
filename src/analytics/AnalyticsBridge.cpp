/*
 * Passes level events to an analytics service, holding each one back until the service reports
 * ready. Creation picks the configured service or a recording fallback, then a coroutine registers
 * the ready listener and initialises the service after a delay. Each event runs as its own
 * coroutine, waiting on the flag that listener sets. SetSdk must come before OnCreate on the same
 * thread, as the pointer is read only there.
 */
#include "analytics/AnalyticsBridge.h"

#include <string>

#include "engine/Log.h"
#include "progress/ProgressStore.h"
#include "analytics/RecordingAnalyticsSdk.h"

namespace {
constexpr double kInitDelaySeconds = 1;

// Returns a reference so that SetSdk writes the very slot OnCreate reads.
AnalyticsSdk*& ConfiguredSdk() {
    thread_local AnalyticsSdk* sdk = nullptr;  // of the thread's game
    return sdk;
}
}  // namespace

thread_local engine::Ref<AnalyticsBridge> AnalyticsBridge::Instance;

void AnalyticsBridge::SetSdk(AnalyticsSdk* sdk) { ConfiguredSdk() = sdk; }

std::string_view AnalyticsBridge::Name(EventType eventType) {
    switch (eventType) {
        case EventType::Start: return "Start";
        case EventType::Complete: return "Complete";
        case EventType::Fail: return "Fail";
        case EventType::Undo: return "Undo";
        case EventType::Hint: return "Hint";
    }
    return "Unknown";
}

void AnalyticsBridge::OnCreate() {
    Instance = this;
    sdk_ = ConfiguredSdk();
    // Only the fallback is owned here; a configured service is borrowed and must stay alive while
    // Update polls it.
    if (!sdk_) {
        ownSdk_ = std::make_unique<RecordingAnalyticsSdk>();
        sdk_ = ownSdk_.get();
    }
    StartCoroutine(InitialiseLater());
}

void AnalyticsBridge::Update() { sdk_->Poll(); }

engine::Task AnalyticsBridge::InitialiseLater() {
    // A shared service outlives this bridge: the listener must not reach a destroyed one.
    sdk_->SetReadyListener([self = engine::Ref<AnalyticsBridge>(this)] {
        if (self) self->OnSdkReady();
    });
    co_await engine::WaitSeconds(kInitDelaySeconds);
    // The listener is already registered, so readiness reported from within this call still
    // arrives.
    sdk_->Initialize();
}

void AnalyticsBridge::OnSdkReady() {
    isInit = true;
    engine::Log::Info("BRISKEN SDK INIT READY");
}

void AnalyticsBridge::CallEvent(EventType eventType) { StartCoroutine(SendWhenReady(eventType)); }

engine::Task AnalyticsBridge::SendWhenReady(EventType eventType) {
    const std::string name(Name(eventType));
    engine::Log::Info("Quillon Analytics Waiting " + name);
    while (!isInit) co_await engine::NextFrame();
    // Read after the wait: an event called at level 4 but released once the store holds 5 is sent
    // with 5.
    const int level = ProgressStore::Instance().LevelGame();
    engine::Log::Info("Quillon Analytics Call " + name + " MapLevel" + std::to_string(level));
    switch (eventType) {
        case EventType::Start: sdk_->NotifyLevelStarted(level); break;
        case EventType::Complete: sdk_->NotifyLevelCompleted(level); break;
        case EventType::Fail: sdk_->NotifyLevelFailed(level); break;
        case EventType::Undo: sdk_->NotifyUndoUsed(level); break;
        case EventType::Hint: sdk_->NotifyHintUsed(level); break;
    }
}
