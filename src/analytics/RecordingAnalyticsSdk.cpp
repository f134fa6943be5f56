/*
 * Keeps a list of the calls it gets and otherwise behaves as a working service. The five
 * notifications share Notify, which records the call and then passes it on to forwardTo. The
 * listener and Initialize are recorded and go to the readiness counter, while Poll and ReportReady
 * leave no record.
 */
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
    // While held, a report stays pending; the first poll on a later frame after holdReady is
    // cleared delivers it.
    if (!holdReady) readiness_.Poll();
}

void RecordingAnalyticsSdk::NotifyLevelStarted(int64_t level) { Notify("NotifyLevelStarted", level, &AnalyticsSdk::NotifyLevelStarted); }
void RecordingAnalyticsSdk::NotifyLevelCompleted(int64_t level) { Notify("NotifyLevelCompleted", level, &AnalyticsSdk::NotifyLevelCompleted); }
void RecordingAnalyticsSdk::NotifyLevelFailed(int64_t level) { Notify("NotifyLevelFailed", level, &AnalyticsSdk::NotifyLevelFailed); }
void RecordingAnalyticsSdk::NotifyUndoUsed(int64_t level) { Notify("NotifyUndoUsed", level, &AnalyticsSdk::NotifyUndoUsed); }
void RecordingAnalyticsSdk::NotifyHintUsed(int64_t level) { Notify("NotifyHintUsed", level, &AnalyticsSdk::NotifyHintUsed); }

void RecordingAnalyticsSdk::Notify(std::string name, int64_t level, void (AnalyticsSdk::*forward)(int64_t)) {
    Record(std::move(name), level);
    // The pointer names a virtual method of the base, so the call reaches forwardTo's own
    // override.
    if (forwardTo) (forwardTo->*forward)(level);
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
    // Without a current engine there is no clock to ask, and the time stays 0.
    calls_.push_back({std::move(name), level, engine::Engine::HasCurrent() ? engine::time().time() : 0.0});
}
