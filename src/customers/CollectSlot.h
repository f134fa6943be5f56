#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"

class ColorSymbol;
class Human;
class LockByLevel;

// One waiting spot between the board and the shelf. It is free exactly when no customer holds it;
// a customer holds it from its tap until it is full and walks away.
class CollectSlot : public engine::Behaviour {
public:
    engine::Ref<Human> human;
    // References, set by the scene.
    engine::Ref<LockByLevel> lockByLevel;  // every spot has one; while it is closed the spot sits the level out
    engine::SpriteRenderer* humanIcon = nullptr;  // tinted with the holder's colour, white while free
    engine::Ref<ColorSymbol> humanSymbol;  // the holder's symbol; none while free

    // Claimed: the icon takes the customer's colour and symbol.
    void SetHuman(Human* _human);
    bool IsEmpty() const;
    bool IsLock() const;
    // Free again, icon white, no symbol.
    void Refresh();
};
