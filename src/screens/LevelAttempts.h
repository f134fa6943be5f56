#pragma once

// The level controller (play/) as the screens drive it, found by the scene search: the loading
// pass starts an attempt at the stored level, the restart asks whether the attempt in play
// still has customers to serve, and the Undo button takes back a tap.
class LevelAttempts {
public:
    virtual void GenerateLevel() = 0;
    virtual bool HasCustomersLeft() const = 0;
    // Whether the attempt in play, not yet won, has a tap that released a customer.
    virtual bool CanUndo() const = 0;
    // Takes back the attempt's last tap that released a customer, its customer still walking or
    // not: the level starts again as the attempt did and its taps before that one replay, run
    // ahead within the frame to the board as it stood when the taken-back tap was made.
    virtual void UndoLastTap() = 0;

protected:
    ~LevelAttempts() = default;
};
