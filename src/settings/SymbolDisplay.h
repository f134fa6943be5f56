#pragma once

// A colour-blind symbol as the symbols switch sees it: when the switch flips, every shown one
// shows or hides itself by the switch. ColorSymbol (presentation/) is the game's.
class SymbolDisplay {
public:
    virtual void Refresh() = 0;

protected:
    ~SymbolDisplay() = default;
};
