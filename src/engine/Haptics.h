#pragma once
#include <functional>
#include <utility>

namespace engine {

// The device's vibration motor: the pulses the game asks for go to the output a platform connects
// (the browser's vibration); without one they go nowhere, as on the desktop, which has no motor.
class Haptics {
public:
    using Output = std::function<void(int milliseconds)>;

    void Connect(Output output) { output_ = std::move(output); }
    void Pulse(int milliseconds) const {
        if (output_) output_(milliseconds);
    }

private:
    Output output_;
};

}  // namespace engine
