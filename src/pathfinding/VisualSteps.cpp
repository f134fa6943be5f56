/*
 * Replays a search by painting each step's tile in a colour read from its grid at that moment.
 */
#include "pathfinding/VisualSteps.h"

#include <string>

#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"

void MarkStartTileStep::Execute() { _tile.SetColor(_tile.Grid.TileColor_Start); }

void MarkEndTileStep::Execute() { _tile.SetColor(_tile.Grid.TileColor_End); }

void MarkPathTileStep::Execute() { _tile.SetColor(_tile.Grid.TileColor_Path); }

void VisitTileStep::Execute() { _tile.SetColor(_tile.Grid.TileColor_Visited); }

void PushTileInFrontierStep::Execute() {
    _tile.SetColor(_tile.Grid.TileColor_Frontier);
    // Searches that ignore weights record 0, so their tiles show no number.
    _tile.SetText(_cost == 0 ? std::string() : std::to_string(_cost));
}
