/*
 * Replays recorded search moments by painting each step's tile; the colour is read from the tile's
 * grid at replay, not when the step was recorded.
 */
#include "pathfinding/VisualSteps.h"

#include <string>

#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"

void MarkStartTileStep::Execute() { tile_.SetColor(tile_.Grid.TileColor_Start); }

void MarkEndTileStep::Execute() { tile_.SetColor(tile_.Grid.TileColor_End); }

void MarkPathTileStep::Execute() { tile_.SetColor(tile_.Grid.TileColor_Path); }

void VisitTileStep::Execute() { tile_.SetColor(tile_.Grid.TileColor_Visited); }

void PushTileInFrontierStep::Execute() {
    tile_.SetColor(tile_.Grid.TileColor_Frontier);
    tile_.SetText(cost_ == 0 ? std::string() : std::to_string(cost_));
}
