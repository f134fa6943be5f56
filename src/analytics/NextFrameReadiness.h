#pragma once
#include <cstdint>
#include <functional>
#include <utility>

// Readiness of the stand-in analytics services: the first poll on a frame after Initialize tells
// the listener, once per Initialize.
class NextFrameReadiness {
public:
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }
    void Initialize();
    void Poll();
    // Tells the listener now, in place of the coming poll.
    void Report();

private:
    std::function<void()> listener_;
    bool pending_ = false;
    uint64_t initializeFrame_ = 0;
};
