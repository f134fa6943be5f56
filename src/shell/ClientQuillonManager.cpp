/*
 * Sends level events to an analytics service by way of coroutines. OnCreate settles which service
 * is used and starts C_InitSdk, which registers the listener and initialises the service after a
 * delay. Update polls the service, its ready call sets isInit, and each waiting C_CallEvent sees
 * that flag and sends its event.
 */
#include "shell/ClientQuillonManager.h"

#include <string>

#include "engine/Log.h"
#include "shell/DataManager.h"
#include "shell/RecordingAnalyticsSdk.h"

namespace {
constexpr double kInitDelaySeconds = 1;

AnalyticsSdk*& ConfiguredSdk() {
    // A borrowed pointer, null until SetSdk is called; as a function-local static it is
    // initialised on first use.
    static AnalyticsSdk* sdk = nullptr;
    return sdk;
}
}  // namespace

engine::Ref<ClientQuillonManager> ClientQuillonManager::Instance;

void ClientQuillonManager::SetSdk(AnalyticsSdk* sdk) { ConfiguredSdk() = sdk; }

std::string_view ClientQuillonManager::Name(EventType eventType) {
    switch (eventType) {
        case EventType::Start: return "Start";
        case EventType::Complete: return "Complete";
        case EventType::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from another integer.
    return "Unknown";
}

void ClientQuillonManager::OnCreate() {
    Instance = this;
    // Read once, so a later SetSdk does not change the service of a bridge that already exists.
    sdk_ = ConfiguredSdk();
    if (!sdk_) {
        ownSdk_ = std::make_unique<RecordingAnalyticsSdk>();
        // sdk_ points to either kind of service, so the other methods need not know whether the
        // bridge owns it.
        sdk_ = ownSdk_.get();
    }
    StartCoroutine(C_InitSdk());
}

void ClientQuillonManager::Update() { sdk_->Poll(); }

engine::Task ClientQuillonManager::C_InitSdk() {
    // A shared service outlives this bridge: the listener must not reach a destroyed one.
    sdk_->SetReadyListener([self = engine::Ref<ClientQuillonManager>(this)] {
        if (self) self->OnBriskenReadyEvent();
    });
    co_await engine::WaitSeconds(kInitDelaySeconds);
    // The listener is in place before this call, so a readiness reported early is not missed.
    sdk_->Initialize();
}

void ClientQuillonManager::OnBriskenReadyEvent() {
    // Nothing here clears the flag, so a second ready call changes nothing for the events.
    isInit = true;
    engine::Log::Info("BRISKEN SDK INIT READY");
}

void ClientQuillonManager::CallEvent(EventType eventType) { StartCoroutine(C_CallEvent(eventType)); }

engine::Task ClientQuillonManager::C_CallEvent(EventType eventType) {
    const std::string name(Name(eventType));
    engine::Log::Info("Quillon Analytics Waiting " + name);
    while (!isInit) co_await engine::NextFrame();
    // Read after the wait: an event asked for at stored level 4 is sent as 5 if the level advanced
    // meanwhile. The number is zero-based, one less than the level label shows.
    const int level = DataManager::Instance().LevelGame();
    engine::Log::Info("Quillon Analytics Call " + name + " MapLevel" + std::to_string(level));
    switch (eventType) {
        case EventType::Start: sdk_->NotifyLevelStarted(level); break;
        case EventType::Complete: sdk_->NotifyLevelCompleted(level); break;
        case EventType::Fail: sdk_->NotifyLevelFailed(level); break;
    }
}
