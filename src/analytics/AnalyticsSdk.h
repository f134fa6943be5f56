#pragma once
#include <cstdint>
#include <functional>

// The publisher's analytics service as the level events bridge talks to it. Everything runs on the
// main thread: readiness is delivered from Poll, which the bridge calls once per frame.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // Replaces the listener told once the service is ready (again after every Initialize).
    virtual void SetReadyListener(std::function<void()> listener) = 0;
    virtual void Initialize() = 0;
    virtual void Poll() = 0;
    virtual void NotifyLevelStarted(int64_t level) = 0;
    virtual void NotifyLevelCompleted(int64_t level) = 0;
    virtual void NotifyLevelFailed(int64_t level) = 0;
    // The player took a tap back, or asked for a hint, in the level.
    virtual void NotifyUndoUsed(int64_t level) = 0;
    virtual void NotifyHintUsed(int64_t level) = 0;
};
