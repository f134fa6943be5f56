#pragma once

// The part of the generator's cell template that shows the author a gate and the count of
// customers it will release. The board's Cell (board/) is the one.
class GatePreview {
public:
    virtual void SetGateCount(int gateCount) = 0;

protected:
    ~GatePreview() = default;
};
