#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class Board;
class Cell;

// The first level's hint on a fresh install: a hand points at a customer that a tap would release
// (the first in board order) and one line of text says what to do, until the player's first
// release, which is remembered ("f_firsthint" = 1).
class FirstLevelHint : public engine::Behaviour {
public:
    static constexpr const char* kDoneKey = "f_firsthint";
    // Redraws a second the hand's bob needs on its own (engine::PacedRedraw on the hand): seven a
    // bob, between two of them it moves a few pixels at most.
    static constexpr float kHandRedrawRate = 10;

    // References.
    engine::Ref<engine::GameObject> hand;  // the pointing hand figure, in the world
    engine::Ref<engine::GameObject> line;  // the line of text, on the in-game screen
    // Status: the cell pointed at.
    engine::Ref<Cell> pointedCell;

protected:
    void Update() override;

private:
    void Show(bool handShown, bool lineShown);
    void Show(bool shown) { Show(shown, shown); }
    engine::Ref<Board> board_;  // the board the hint was armed for
    bool armed_ = false;
};
