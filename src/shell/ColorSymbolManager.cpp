#include "shell/ColorSymbolManager.h"

#include "engine/Engine.h"
#include "presentation/ColorSymbol.h"

void ColorSymbolManager::OnCreate() {
    if (engine::settings().GetInt(kFirstRunKey) == 0) {
        OnClick_SetSymbols();
        engine::settings().SetInt(kFirstRunKey, 1);
    }
}

void ColorSymbolManager::Start() {
    isSymbols = engine::settings().GetInt(kSymbolsKey) != 0;
    ShowSwitch();
}

void ColorSymbolManager::OnClick_SetSymbols() {
    isSymbols = !isSymbols;
    engine::settings().SetInt(kSymbolsKey, isSymbols ? 1 : 0);
    ShowSwitch();
}

void ColorSymbolManager::ShowSwitch() {
    if (symbolsBtn) symbolsBtn->sprite = isSymbols ? symbolsSpr : notsymbolsSpr;
    // Hidden figures catch up when they are shown again.
    for (ColorSymbol* symbol : engine::scene().FindObjectsOfType<ColorSymbol>()) symbol->Refresh();
}
