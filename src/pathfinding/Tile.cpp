/*
 * Looks up the cell's sprite and label when the tile is built and checks each before use, so a
 * cell lacking either still serves as a tile in a search.
 */
#include "pathfinding/Tile.h"

Tile::Tile(TileGrid& grid, int32_t row, int32_t col, int32_t weight, int32_t stt, engine::GameObject& object)
    : Grid(grid), Stt(stt), Row(row), Col(col), Weight(weight), tileObject(object) {
    Init();
}

void Tile::Init() {
    spriteRenderer = tileObject->GetComponent<engine::SpriteRenderer>();
    textComponent = tileObject->GetComponentInChildren<engine::TextMesh>();
}

void Tile::SetColor(const engine::Color& color) {
    if (auto* sprite = spriteRenderer.get()) sprite->color = color;
}

void Tile::SetText(const std::string& text) {
    if (auto* label = textComponent.get()) label->text = text;
}
