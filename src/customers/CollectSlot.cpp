/*
 * Keeps a waiting spot's holder, icon colour and symbol in step: SetHuman sets them together and
 * Refresh clears them together.
 */
#include "customers/CollectSlot.h"

#include "common/ReferenceManager.h"
#include "customers/Human.h"
#include "presentation/ColorSymbol.h"
#include "shell/LockByLevel.h"

void CollectSlot::SetHuman(Human* _human) {
    human = _human;
    // A colour number outside the table makes at() throw instead of reading past its end.
    humanIcon->color = ReferenceManager::Instance().color_HumanArray.at(static_cast<size_t>(_human->colorNumber));
    if (humanSymbol) humanSymbol->SetColor(_human->colorNumber);
}

bool CollectSlot::IsEmpty() const { return !human; }

bool CollectSlot::IsLock() const { return lockByLevel->IsLock(); }

void CollectSlot::Refresh() {
    human.reset();
    humanIcon->color = engine::Color::White();
    if (humanSymbol) humanSymbol->SetColor(-1);
}
