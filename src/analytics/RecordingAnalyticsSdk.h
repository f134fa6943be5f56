#pragma once
#include <string>
#include <vector>

#include "analytics/AnalyticsSdk.h"
#include "analytics/NextFrameReadiness.h"

// Remembers every call with the game time it came at. Ready on the frame after Initialize, like the
// shipped service, unless holdReady: then only ReportReady tells the listener. Serves tests and
// scenes that were given no service.
class RecordingAnalyticsSdk final : public AnalyticsSdk {
public:
    struct Call {
        std::string name;  // "SetReadyListener", "Initialize", "NotifyLevelStarted", ...
        int64_t level = 0;  // notifications only
        double time = 0;
        bool operator==(const Call&) const = default;
    };

    bool holdReady = false;
    AnalyticsSdk* forwardTo = nullptr;  // set: also told every notification (the simulator's log file)

    void SetReadyListener(std::function<void()> listener) override;
    void Initialize() override;
    void Poll() override;
    void NotifyLevelStarted(int64_t level) override;
    void NotifyLevelCompleted(int64_t level) override;
    void NotifyLevelFailed(int64_t level) override;
    void NotifyUndoUsed(int64_t level) override;
    void NotifyHintUsed(int64_t level) override;

    // Tells the listener now.
    void ReportReady();
    const std::vector<Call>& calls() const { return calls_; }
    // The notifications only, in order.
    std::vector<Call> notifications() const;

private:
    void Record(std::string name, int64_t level = 0);
    void Notify(std::string name, int64_t level, void (AnalyticsSdk::*forward)(int64_t));

    NextFrameReadiness readiness_;
    std::vector<Call> calls_;
};
