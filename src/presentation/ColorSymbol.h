#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "settings/SymbolDisplay.h"

// The colour-blind symbol of a coloured figure: a child sprite drawn over it, showing the symbol
// of the figure's colour while the symbols switch is on. Colour -1 shows none (a free waiting spot).
class ColorSymbol : public engine::Behaviour, public SymbolDisplay {
public:
    engine::Ref<engine::GameObject> symbol;  // part of the template: carries the SpriteRenderer
    int colorNumber = -1;

    void SetColor(int color);
    // Shows the colour's symbol, or hides it while the switch is off or there is no colour.
    void Refresh() override;

protected:
    void OnEnable() override { Refresh(); }
    // A hidden figure shows no symbol (figures shown one at a time may share one sprite).
    void OnDisable() override;
};
