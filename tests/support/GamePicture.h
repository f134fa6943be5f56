#pragma once
#include <sstream>
#include <string>

#include "customers/Customer.h"
#include "customers/WaitingSpot.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shelf/FoodItem.h"

// What the game is made of where play is concerned: every customer standing or walking (colour,
// place, items in hand), who holds each waiting spot and every food item in sight, in the order the
// scene made them.
inline std::string GamePicture(engine::Engine& engine) {
    std::ostringstream out;
    out.precision(4);
    out << std::fixed;
    for (const Customer* customer : engine.scene().FindObjectsOfType<Customer>()) {
        const engine::Vec3 p = customer->transform().position();
        out << "customer " << customer->colorNumber << " at " << p.x << "," << p.z << " holding "
            << (customer->heldCountText ? customer->heldCountText->text : "") << "\n";
    }
    for (const WaitingSpot* spot : engine.scene().FindObjectsOfType<WaitingSpot>())
        out << "spot " << (spot->customer ? std::to_string(spot->customer->colorNumber) : "free") << "\n";
    for (const FoodItem* item : engine.scene().FindObjectsOfType<FoodItem>()) {
        const engine::Vec3 p = item->transform().position();
        out << "item " << item->colorNumber << " at " << p.x << "," << p.y << "," << p.z << "\n";
    }
    return out.str();
}

