#include "analytics/RecordingAnalyticsSdk.h"

#include "engine/Engine.h"

void RecordingAnalyticsSdk::SetReadyListener(std::function<void()> listener) {
    Record("SetReadyListener");
    readiness_.SetListener(std::move(listener));
}

void RecordingAnalyticsSdk::Initialize() {
    Record("Initialize");
    readiness_.Initialize();
}

void RecordingAnalyticsSdk::Poll() {
    if (!holdReady) readiness_.Poll();
}

void RecordingAnalyticsSdk::NotifyLevelStarted(int64_t level) {
    Record("NotifyLevelStarted", level);
    if (forwardTo) forwardTo->NotifyLevelStarted(level);
}

void RecordingAnalyticsSdk::NotifyLevelCompleted(int64_t level) {
    Record("NotifyLevelCompleted", level);
    if (forwardTo) forwardTo->NotifyLevelCompleted(level);
}

void RecordingAnalyticsSdk::NotifyLevelFailed(int64_t level) {
    Record("NotifyLevelFailed", level);
    if (forwardTo) forwardTo->NotifyLevelFailed(level);
}

void RecordingAnalyticsSdk::ReportReady() {
    readiness_.Report();
}

std::vector<RecordingAnalyticsSdk::Call> RecordingAnalyticsSdk::notifications() const {
    std::vector<Call> out;
    for (const Call& call : calls_)
        if (call.name.starts_with("Notify")) out.push_back(call);
    return out;
}

void RecordingAnalyticsSdk::Record(std::string name, int64_t level) {
    calls_.push_back({std::move(name), level, engine::Engine::HasCurrent() ? engine::time().time() : 0.0});
}
