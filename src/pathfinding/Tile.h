#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Render.h"

class TileGrid;

// One board cell mirrored for a path query: its integer grid position, its step weight and the
// working values of the search that ran last. Shows search progress on the cell's sprite and label.
class Tile {
public:
    Tile(TileGrid& grid, int32_t row, int32_t col, int32_t weight, int32_t stt, engine::GameObject& object);

    TileGrid& Grid;
    const int32_t Stt;  // index in Grid.Tiles and of the cell in the query's cell list
    const int32_t Row;  // from the cell's world x
    const int32_t Col;  // from the cell's world z
    int32_t Weight;
    int32_t Cost = 0;
    Tile* PrevTile = nullptr;
    engine::Ref<engine::GameObject> tileObject;  // the cell's object; not owned

    void Init();
    // Both do nothing when the cell has no sprite or label to show them.
    void SetColor(const engine::Color& color);
    void SetText(const std::string& text);
    // The cell has a sprite or a label on which the search can be shown.
    bool ShowsSearch() const { return spriteRenderer || textComponent; }
    engine::Vec2 ToVector2() const { return {static_cast<float>(Col), static_cast<float>(Row)}; }

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::TextMesh> textComponent;
};
