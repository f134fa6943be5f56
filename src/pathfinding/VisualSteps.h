#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Tile;

// One recorded moment of a search, replayed on its tile as a colour (and a text) afterwards.
class IVisualStep {
public:
    virtual ~IVisualStep() = default;
    virtual void Execute() = 0;
};

class VisualStep : public IVisualStep {
public:
    explicit VisualStep(Tile& tile) : _tile(tile) {}
    Tile& tile() const { return _tile; }

protected:
    Tile& _tile;
};

class MarkStartTileStep : public VisualStep {
public:
    using VisualStep::VisualStep;
    void Execute() override;
};

class MarkEndTileStep : public VisualStep {
public:
    using VisualStep::VisualStep;
    void Execute() override;
};

class MarkPathTileStep : public VisualStep {
public:
    using VisualStep::VisualStep;
    void Execute() override;
};

class VisitTileStep : public VisualStep {
public:
    using VisualStep::VisualStep;
    void Execute() override;
};

// Shows the cost the tile had when it entered the frontier; a cost of 0 shows no text.
class PushTileInFrontierStep : public VisualStep {
public:
    PushTileInFrontierStep(Tile& tile, int32_t cost) : VisualStep(tile), _cost(cost) {}
    int32_t cost() const { return _cost; }
    void Execute() override;

private:
    int32_t _cost;
};

// The records of one search, in the order they happened.
using VisualStepList = std::vector<std::unique_ptr<IVisualStep>>;
