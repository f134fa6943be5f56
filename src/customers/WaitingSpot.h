#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Render.h"

class ColorSymbol;
class Customer;
class LevelLock;

// One waiting spot between the board and the shelf. It is free exactly when no customer holds it;
// a customer holds it from its tap until it is full and walks away.
class WaitingSpot : public engine::Behaviour {
public:
    engine::Ref<Customer> customer;
    // References, set by the scene.
    engine::Ref<LevelLock> lockByLevel;  // every spot has one; while it is closed the spot sits the level out
    engine::SpriteRenderer* customerIcon = nullptr;  // tinted with the holder's colour, white while free
    engine::Ref<ColorSymbol> customerSymbol;  // the holder's symbol; none while free

    // Claimed: the icon takes the customer's colour and symbol.
    void PlaceCustomer(Customer* occupant);
    bool IsEmpty() const;
    bool IsLock() const;
    // Free again, icon white, no symbol.
    void Refresh();
};
