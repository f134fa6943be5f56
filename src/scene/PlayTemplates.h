#pragma once
#include "engine/Template.h"

// The authored templates of the play objects, handed out by ReferenceManager and the pool.
namespace play_templates {

engine::Template BoardTemplate();     // Board + TileGrid + TouchController, with its three containers
engine::Template CellTemplate();      // Cell: ground plate, gate model with its count label, collider
engine::Template Obstacle();  // a crate
engine::Template CustomerTemplate();  // Customer: body, head, three hand items, count label
engine::Template FoodItemTemplate();  // FoodItem: two model variants of nine coloured figures each
engine::Template SmokeBurst();
engine::Template CubeBreak();
engine::Template Splash();

}  // namespace play_templates
