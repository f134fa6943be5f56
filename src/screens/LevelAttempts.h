#pragma once

// The level controller (play/) as the screens drive it, found by the scene search: the loading
// pass starts an attempt at the stored level, and the restart asks whether the attempt in play
// still has customers to serve.
class LevelAttempts {
public:
    virtual void GenerateLevel() = 0;
    virtual bool HasCustomersLeft() const = 0;

protected:
    ~LevelAttempts() = default;
};
