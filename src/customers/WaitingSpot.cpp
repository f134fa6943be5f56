/*
 * Keeps a spot's occupancy and its look in step: the customer reference alone decides IsEmpty, and
 * PlaceCustomer and Refresh change it together with icon and symbol.
 */
#include "customers/WaitingSpot.h"

#include "common/ReferenceManager.h"
#include "customers/Customer.h"
#include "presentation/ColorSymbol.h"
#include "progress/LevelLock.h"

void WaitingSpot::PlaceCustomer(Customer* occupant) {
    customer = occupant;
    // A negative colour number becomes a huge index here, so at throws.
    customerIcon->color = ReferenceManager::Instance().spotIconColors.at(static_cast<size_t>(occupant->colorNumber));
    if (customerSymbol) customerSymbol->SetColor(occupant->colorNumber);
}

bool WaitingSpot::IsEmpty() const { return !customer; }

bool WaitingSpot::IsLock() const { return lockByLevel->IsLock(); }

void WaitingSpot::Refresh() {
    customer.reset();
    customerIcon->color = engine::Color::White();
    if (customerSymbol) customerSymbol->SetColor(-1);
}
