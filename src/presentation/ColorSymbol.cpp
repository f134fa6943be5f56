/*
 * Keeps a figure's symbol in step with its colour number, the symbols switch and its own
 * activation.
 */
#include "presentation/ColorSymbol.h"

#include "common/ReferenceManager.h"
#include "engine/Render.h"
#include "shell/ColorSymbolManager.h"

void ColorSymbol::SetColor(int _colorNumber) {
    colorNumber = _colorNumber;
    Refresh();
}

void ColorSymbol::OnDisable() {
    if (symbol) symbol->SetActive(false);
}

void ColorSymbol::Refresh() {
    if (!symbol) return;
    const auto& sprites = ReferenceManager::Instance().symbolSprites;
    // Both bounds are tested before indexing: with 5 sprites, colours -1 and 5 hide the symbol.
    const bool shown = colorNumber >= 0 && static_cast<size_t>(colorNumber) < sprites.size() &&
                       ColorSymbolManager::Instance().isSymbols;
    if (shown) symbol->GetComponent<engine::SpriteRenderer>()->sprite = sprites[static_cast<size_t>(colorNumber)];
    symbol->SetActive(shown);
}
