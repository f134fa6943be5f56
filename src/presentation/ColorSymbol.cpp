/*
 * Keeps a figure's symbol sprite in step with its colour number: a new colour, or the object being
 * enabled, leads to Refresh, which decides afresh whether it shows.
 */
#include "presentation/ColorSymbol.h"

#include "common/ReferenceManager.h"
#include "engine/Render.h"
#include "settings/SymbolSwitch.h"

void ColorSymbol::SetColor(int color) {
    colorNumber = color;
    Refresh();
}

void ColorSymbol::OnDisable() {
    if (symbol) symbol->SetActive(false);
}

void ColorSymbol::Refresh() {
    if (!symbol) return;
    const auto& sprites = ReferenceManager::Instance().symbolSprites;
    // With 5 sprites, colours 0 to 4 can show; -1 and 5 hide the symbol before any indexing.
    const bool shown = colorNumber >= 0 && static_cast<size_t>(colorNumber) < sprites.size() &&
                       SymbolSwitch::Instance().isSymbols;
    if (shown) symbol->GetComponent<engine::SpriteRenderer>()->sprite = sprites[static_cast<size_t>(colorNumber)];
    symbol->SetActive(shown);
}
