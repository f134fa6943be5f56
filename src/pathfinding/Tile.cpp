/*
 * Ties a tile to its cell's object: construction looks up the sprite and label once, and the
 * setters write through those kept references, skipping whichever is absent.
 */
#include "pathfinding/Tile.h"

Tile::Tile(TileGrid& grid, int32_t row, int32_t col, int32_t weight, int32_t stt, engine::GameObject& _tileObject)
    : Grid(grid), Stt(stt), Row(row), Col(col), Weight(weight), tileObject(_tileObject) {
    Init();
}

void Tile::Init() {
    _spriteRenderer = tileObject->GetComponent<engine::SpriteRenderer>();
    _textComponent = tileObject->GetComponentInChildren<engine::TextMesh>();
}

void Tile::SetColor(const engine::Color& color) {
    if (auto* sprite = _spriteRenderer.get()) sprite->color = color;
}

void Tile::SetText(const std::string& text) {
    if (auto* label = _textComponent.get()) label->text = text;
}
