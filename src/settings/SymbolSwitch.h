#pragma once
#include "common/GenericSingleton.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "engine/Ui.h"

// The symbols switch of the settings panel, kept in stored settings ("symbols", 1 = on) like the
// sound and vibration switches: a fresh install starts with it flipped from its scene value, so on.
// While it is on every customer, food item and claimed waiting spot shows its colour's symbol.
class SymbolSwitch : public GenericSingleton<SymbolSwitch> {
public:
    static constexpr const char* kSymbolsKey = "symbols";
    static constexpr const char* kFirstRunKey = "f_symbols";

    bool isSymbols = false;  // the switch; before the first run its value comes from the scene
    // References.
    engine::Sprite symbolsSpr;     // button image while on
    engine::Sprite notsymbolsSpr;  // button image while off
    engine::Ref<engine::Image> symbolsBtn;

    // The symbols button: flips the switch, shows it, stores it and shows or hides every symbol.
    void ToggleSymbols();

protected:
    // Gives the first-run value once per install ("f_symbols"). Takes no slot: Instance finds this
    // manager by its scene search.
    void OnCreate() override;
    // Reads the stored switch, after every object's creation step.
    void Start() override;

private:
    void ShowSwitch();
};
