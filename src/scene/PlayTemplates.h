#pragma once
#include "engine/Template.h"

// The authored templates of the play objects, handed out by ReferenceManager and the pool.
namespace play_templates {

engine::Template Board();     // Chess + TileGrid + TouchController, with its three containers
engine::Template Cell();      // Slot: ground plate, gate model with its count label, collider
engine::Template Obstacle();  // a crate
engine::Template Customer();  // Human: body, head, three hand items, count label
engine::Template FoodItem();  // Product: two model variants of nine coloured figures each
engine::Template SmokeBurst();
engine::Template CubeBreak();
engine::Template Splash();

}  // namespace play_templates
