/*
 * Fills one board position with customers and lets them go again. Activate places and types the
 * cell at once, then SetType runs after the set-up delay and either stands the first queued
 * customer here or starts the gate's release loop. Both paths take colours from the front of the
 * record's customerColors, so that list is the live queue. The methods here change customer
 * through PlaceCustomer, which keeps its colliders in step, and a gate behind reads the outcome
 * through IsEmpty and IsGateEmpty.
 */
#include "board/Cell.h"

#include <string>

#include "board/Board.h"
#include "board/BoardRules.h"
#include "common/ReferenceManager.h"
#include "customers/Customer.h"
#include "engine/Engine.h"
#include "settings/AudioManager.h"
#include "settings/VibrationManager.h"

void Cell::Activate(CellData& data, Board& owner) {
    board = owner;
    cellData = &data;
    SetData();
    Invoke(&Cell::SetType, BoardRules::kCellSetUpSeconds);
}

void Cell::SetData() {
    transform().SetLocalPosition(cellData->cellPosition);
    cellType = cellData->isGate ? CellType::Gate : CellType::Normal;
}

void Cell::SetType() {
    if (cellType == CellType::Gate) {
        ShowGate(true);
        ShowGateNumber(static_cast<int>(cellData->customerColors.size()));
        cellAhead = board->CellAhead(*this);
        if (cellAhead) MakeGateCustomers();  // without a cell ahead it never releases one
        StartCoroutine(ReleaseFromGate());
    } else {
        ShowGate(false);
        SpawnCustomer();
    }
}

void Cell::SpawnCustomer() {
    std::vector<int32_t>& queue = cellData->customerColors;
    if (queue.empty()) return;  // a cell with nothing to supply stays empty
    SpawnCustomerOfColor(queue.front());
    // With one colour queued this leaves the list empty, which is what lets a gate behind release
    // onto this cell once the customer has left.
    queue.erase(queue.begin());
}

void Cell::SpawnCustomerOfColor(int colorNumber) { StandCustomer(MakeCustomer(), colorNumber); }

Customer& Cell::MakeCustomer() {
    return engine::scene().Instantiate<Customer>(ReferenceManager::Instance().customerTemplate, &board->customerContainer());
}

void Cell::StandCustomer(Customer& arriving, int colorNumber) {
    PlaceCustomer(&arriving);
    arriving.level = board->level;
    arriving.Activate(transform().position(), colorNumber);
}

void Cell::MakeGateCustomers() {
    // Made while the board is set up, hidden until released: a release then makes no objects.
    gateCustomers_.reserve(cellData->customerColors.size());
    for (size_t i = 0; i < cellData->customerColors.size(); ++i) {
        Customer& made = MakeCustomer();
        made.gameObject().SetActive(false);
        gateCustomers_.push_back(made);
    }
}

Customer& Cell::NextGateCustomer() {
    // Skips customers destroyed since set-up, whose refs read as empty. The index moves on either
    // way, so none is handed out twice.
    while (nextGateCustomer_ < gateCustomers_.size()) {
        if (Customer* made = gateCustomers_[nextGateCustomer_++].get()) {
            made->gameObject().SetActive(true);
            return *made;
        }
    }
    return MakeCustomer();
}

engine::Task Cell::ReleaseFromGate() {
    co_await engine::WaitSeconds(BoardRules::kGateCheckSeconds);
    std::vector<int32_t>& queue = cellData->customerColors;
    // Without a cell ahead nothing can ever be released: the gate gives up at its first check.
    while (!queue.empty() && cellAhead) {
        Cell& forward = *cellAhead;
        // Both tests are needed: a cell still holding a colour in its own queue can look empty
        // before its customer is made. A gate of 3 shows 2 after its first release; a blocked
        // check changes nothing and the loop looks again a second later.
        if (forward.IsEmpty() && forward.IsGateEmpty()) {
            forward.StandCustomer(NextGateCustomer(), queue.front());
            queue.erase(queue.begin());
            ShowGateNumber(static_cast<int>(queue.size()));
        }
        co_await engine::WaitSeconds(BoardRules::kGateCheckSeconds);
    }
}

void Cell::ForgetCustomer() { PlaceCustomer(nullptr); }

void Cell::ReleaseCustomer(std::span<const engine::Vec3> way, WaitingSpot* waitingSpot) {
    // The walk belongs to the customer, so it goes on whatever becomes of this cell.
    customer->Release(way, waitingSpot);
    AudioManager::Play(SoundEffect::CustomerReleased);
    VibrationManager::Pulse();
    // Cleared last, because the release above still goes through customer; the caller must make
    // sure that one stands here.
    PlaceCustomer(nullptr);
}

bool Cell::IsEmpty() const { return !customer; }

bool Cell::IsGateEmpty() const { return cellData->customerColors.empty(); }

// Changes only the number, the models and the gate colliders; the queue and cellType stay as they
// were.
void Cell::SetGateCount(int gateCount) {
    ShowGateNumber(gateCount);
    ShowGate(true);
}

void Cell::PlaceCustomer(Customer* newCustomer) {
    customer = newCustomer;
    for (auto& collider : customerColliders) collider->enabled = newCustomer != nullptr;
}

void Cell::ShowGate(bool gate) {
    for (auto& collider : gateColliders) collider->enabled = gate;
    if (gateObject) gateObject->SetActive(gate);
    if (ground) ground->SetActive(!gate);
}

void Cell::ShowGateNumber(int count) {
    if (textGateNumber) textGateNumber->text = std::to_string(count);
}
