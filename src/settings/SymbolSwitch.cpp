/*
 * Keeps the symbols switch in stored settings and passes each change on to the button image and
 * the symbols in the scene.
 */
#include "settings/SymbolSwitch.h"

#include "engine/Engine.h"
#include "settings/FirstRun.h"
#include "settings/SymbolDisplay.h"

void SymbolSwitch::OnCreate() {
    // The flip stores its result, which Start then reads back, so the first-run value lasts.
    TurnOnAtFirstRun(kFirstRunKey, [this] { ToggleSymbols(); });
}

void SymbolSwitch::Start() {
    isSymbols = engine::settings().GetInt(kSymbolsKey) != 0;
    ShowSwitch();
}

void SymbolSwitch::ToggleSymbols() {
    isSymbols = !isSymbols;
    engine::settings().SetInt(kSymbolsKey, isSymbols ? 1 : 0);
    ShowSwitch();
}

void SymbolSwitch::ShowSwitch() {
    if (symbolsBtn) symbolsBtn->sprite = isSymbols ? symbolsSpr : notsymbolsSpr;
    // Hidden figures catch up when they are shown again.
    for (SymbolDisplay* symbol : engine::scene().FindObjectsOfType<SymbolDisplay>()) symbol->Refresh();
}
