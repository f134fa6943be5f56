/*
 * Keeps the symbols switch in step with stored settings, its button and the symbols in the scene.
 * Loading and clicking both end in ShowSwitch, which sets the button image and refreshes each
 * symbol it finds.
 */
#include "shell/ColorSymbolManager.h"

#include "engine/Engine.h"
#include "presentation/ColorSymbol.h"
#include "shell/FirstRun.h"

void ColorSymbolManager::OnCreate() {
    TurnOnAtFirstRun(kFirstRunKey, [this] { OnClick_SetSymbols(); });
}

void ColorSymbolManager::Start() {
    isSymbols = engine::settings().GetInt(kSymbolsKey) != 0;
    ShowSwitch();
}

void ColorSymbolManager::OnClick_SetSymbols() {
    // Flipped before ShowSwitch, which picks the image from this flag.
    isSymbols = !isSymbols;
    engine::settings().SetInt(kSymbolsKey, isSymbols ? 1 : 0);
    ShowSwitch();
}

void ColorSymbolManager::ShowSwitch() {
    if (symbolsBtn) symbolsBtn->sprite = isSymbols ? symbolsSpr : notsymbolsSpr;
    // Hidden figures catch up when they are shown again.
    for (ColorSymbol* symbol : engine::scene().FindObjectsOfType<ColorSymbol>()) symbol->Refresh();
}
