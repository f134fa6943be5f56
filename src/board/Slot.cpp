/*
 * Supplies a cell with customers and tracks the one standing on it. Active fills the cell from its
 * record; SetType then either spawns one customer or starts the gate's loop, which spawns onto the
 * cell ahead. Both take colours from the front of colorHumanList, so the record itself shrinks as
 * customers appear. Arrivals and departures go through SetHuman, which keeps the customer's
 * colliders in step.
 */
#include "board/Slot.h"

#include <string>

#include "board/Chess.h"
#include "common/ReferenceManager.h"
#include "customers/Human.h"
#include "engine/Engine.h"
#include "shell/AudioManager.h"

void Slot::Active(SlotData& _slotData, Chess& _chess) {
    chess = _chess;
    slotData = &_slotData;
    // Must come before SetType, which chooses between gate and normal cell by the eSlotType set
    // here.
    SetData();
    Invoke(&Slot::SetType, 0.1);
}

void Slot::SetData() {
    transform().SetLocalPosition(slotData->slotPosition);
    eSlotType = slotData->isGate ? SlotType::Slot_Gate : SlotType::Slot_Normal;
}

void Slot::SetType() {
    if (eSlotType == SlotType::Slot_Gate) {
        ShowGate(true);
        ShowGateNumber(static_cast<int>(slotData->colorHumanList.size()));
        slotForward = chess->GetSlotForward(*this);
        StartCoroutine(C_GateSpawnHuman());
    } else {
        ShowGate(false);
        SpawnHuman();
    }
}

void Slot::SpawnHuman() {
    std::vector<int32_t>& queue = slotData->colorHumanList;
    if (queue.empty()) return;  // a cell with nothing to supply stays empty
    SpawnHumanByColor(queue.front());
    // A gate behind this cell waits for this queue to run empty, so the entry has to go once it is
    // used.
    queue.erase(queue.begin());
}

void Slot::SpawnHumanByColor(int _colorNumber) {
    Human& made = engine::scene().Instantiate<Human>(ReferenceManager::Instance().humanTemplate,
                                                     &chess->humanContainer());
    SetHuman(&made);
    made.Active(this, _colorNumber);
}

engine::Task Slot::C_GateSpawnHuman() {
    co_await engine::WaitSeconds(1);
    std::vector<int32_t>& queue = slotData->colorHumanList;
    // Without a cell ahead nothing can ever be released: the gate gives up at its first check.
    while (!queue.empty() && slotForward) {
        Slot& forward = *slotForward;
        // With a gate queue of {2, 5}, the first check that passes spawns colour 2 and the number
        // drops to 1; colour 5 waits until that customer has been released.
        if (forward.IsEmpty() && forward.IsOverColorNumber()) {
            forward.SpawnHumanByColor(queue.front());
            queue.erase(queue.begin());
            ShowGateNumber(static_cast<int>(queue.size()));
        }
        co_await engine::WaitSeconds(1);
    }
}

void Slot::RemoveHuman() { SetHuman(nullptr); }

void Slot::ReleaseHuman(const std::vector<Slot*>& _slotArray, CollectSlot* _collectSlot) {
    // The walk belongs to the customer, so it goes on whatever becomes of this cell.
    human->ReleaseFunction(_slotArray, _collectSlot);
    AudioManager::Play(SoundEffect::CustomerReleased);
    // Cleared last, because the release above is called through human.
    SetHuman(nullptr);
}

bool Slot::IsEmpty() const { return !human; }

bool Slot::IsOverColorNumber() const { return slotData->colorHumanList.empty(); }

void Slot::SetGateEditor(int _count) {
    ShowGateNumber(_count);
    ShowGate(true);
}

void Slot::SetHuman(Human* _human) {
    human = _human;
    for (auto& collider : humanColliders) collider->enabled = _human != nullptr;
}

void Slot::ShowGate(bool gate) {
    for (auto& collider : gateColliders) collider->enabled = gate;
    if (gateObject) gateObject->SetActive(gate);
    if (slotGround) slotGround->SetActive(!gate);
}

void Slot::ShowGateNumber(int count) {
    if (textGateNumber) textGateNumber->text = std::to_string(count);
}
