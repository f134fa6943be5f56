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
    explicit VisualStep(Tile& tile) : tile_(tile) {}
    Tile& tile() const { return tile_; }

protected:
    Tile& tile_;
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
    PushTileInFrontierStep(Tile& tile, int32_t cost) : VisualStep(tile), cost_(cost) {}
    int32_t cost() const { return cost_; }
    void Execute() override;

private:
    int32_t cost_;
};

// The records of one search, in the order they happened. A list told not to keep them makes none:
// the grid's queries use one when no cell has a sprite or label to replay them on.
class VisualStepList {
public:
    explicit VisualStepList(bool keep = true) : keep_(keep) {}

    template <class Step, class... Args>
    void Add(Tile& tile, Args... args) {
        if (keep_) steps_.push_back(std::make_unique<Step>(tile, args...));
    }
    auto begin() const { return steps_.begin(); }
    auto end() const { return steps_.end(); }
    size_t size() const { return steps_.size(); }

private:
    bool keep_;
    std::vector<std::unique_ptr<IVisualStep>> steps_;
};

// The records of a search on tiles that have nothing to show them on (PlainTileGrid): none are made.
struct NoVisualSteps {
    template <class Step, class GridTile, class... Args>
    void Add(GridTile&, Args...) {}
};
