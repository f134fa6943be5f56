#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class Product;

// One place of a shelf column.
class ProductSlot : public engine::Behaviour {
public:
    engine::Ref<Product> product;  // the item standing on, or moving onto, this place

    // Places a pooled item of the supply's next colour; nothing once the supply is used up.
    void SpawnProduct();
    void Refresh() { product.reset(); }
};
