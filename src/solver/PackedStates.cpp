/*
 * Flattens model states into byte strings of one length and remembers which keys were seen. Pack
 * and Unpack walk the fields in the same order, so a change to one needs the same change in the
 * other. The exact frame sits behind the key, which holds only its phase, so states that differ
 * just by whole gate periods late in a game share a key. PackedKeySet stores keys back to back and
 * refers to them by index, which lets Grow rebuild the slot table without touching them.
 */
#include "solver/PackedStates.h"

#include <cstring>

#include "solver/GameFrames.h"

namespace {

// Columns, gates and the loss check poll on fixed lattices within one gate period (GameFrames);
// before the second gate check the phase is the frame itself.
int PhaseOf(int frame) {
    constexpr int kSteady = GameFrames::kFirstGateCheck + GameFrames::kGateCheck;
    // Were kSteady 66 and the gate period 30, frame 65 would stay 65, while frames 70 and 100
    // would both become 76. Adding kSteady keeps these phases apart from the early frames.
    return frame < kSteady ? frame : kSteady + frame % GameFrames::kGateCheck;
}

// Low byte first: 300 is written as 44, 1. Only 16 bits are kept, so values must lie between 0 and
// 65535 to come back unchanged.
void PutShort(uint8_t*& out, int value) {
    *out++ = static_cast<uint8_t>(value);
    *out++ = static_cast<uint8_t>(value >> 8);
}

int TakeShort(const uint8_t*& in) {
    const int value = in[0] | in[1] << 8;
    in += 2;
    return value;
}

constexpr size_t kPlaces = 3;  // the places of a column a state keeps

}  // namespace

StatePacking::StatePacking(const ModelLevel& level)
    : StatePacking(level.cells.size(), level.spots.size(), level.frontPlaces.size()) {}

// With 20 cells, 5 spots and 4 columns the key takes 40 + 15 + 12 + 6 = 73 bytes, and size() is
// 77. keySize_ is computed from the other members, so it must stay declared after them.
StatePacking::StatePacking(size_t cells, size_t spots, size_t columns)
    : cells_(cells),
      spots_(spots),
      columns_(columns),
      // occupants and queues handed out, spots (colour, held, order), columns, supply, customers, phase
      keySize_(2 * cells_ + 3 * spots_ + kPlaces * columns_ + 2 + 2 + 2) {}

// out needs room for size() bytes. No lengths are written, so the state's lists must match the
// counts given to the constructor.
void StatePacking::Pack(const ModelState& state, uint8_t* out) const {
    for (size_t i = 0; i < cells_; ++i) *out++ = static_cast<uint8_t>(state.occupant[i]);
    for (size_t i = 0; i < cells_; ++i) *out++ = state.supplied[i];
    for (const SpotCustomer& spot : state.spots) {
        *out++ = static_cast<uint8_t>(spot.colour);
        *out++ = static_cast<uint8_t>(spot.held);
        *out++ = static_cast<uint8_t>(spot.order);
    }
    for (const auto& column : state.columns)
        for (int8_t item : column) *out++ = static_cast<uint8_t>(item);
    PutShort(out, state.supplyNext);
    PutShort(out, state.customersLeft);
    // Stays last in the key, because keySizeAcrossPhases() cuts it off from the end.
    PutShort(out, PhaseOf(state.frame));
    const int32_t frame = state.frame;
    // Copied bytewise, since out may not be aligned for an int32_t here.
    std::memcpy(out, &frame, sizeof frame);
}

void StatePacking::Unpack(const uint8_t* in, ModelState& out) const {
    out.occupant.resize(cells_);
    out.supplied.resize(cells_);
    out.spots.resize(spots_);
    out.columns.resize(columns_);
    // The cast through int8_t brings negative values back: byte 255 becomes -1.
    for (size_t i = 0; i < cells_; ++i) out.occupant[i] = static_cast<int8_t>(*in++);
    for (size_t i = 0; i < cells_; ++i) out.supplied[i] = *in++;
    for (SpotCustomer& spot : out.spots) {
        spot.colour = static_cast<int8_t>(*in++);
        spot.held = *in++;
        spot.order = *in++;
    }
    for (auto& column : out.columns)
        for (int8_t& item : column) item = static_cast<int8_t>(*in++);
    out.supplyNext = TakeShort(in);
    out.customersLeft = TakeShort(in);
    in += 2;  // the phase follows from the frame
    int32_t frame = 0;
    std::memcpy(&frame, in, sizeof frame);
    out.frame = frame;
}

// The slot count must be a power of two for the masks in Insert and Grow; doubling keeps it one.
PackedKeySet::PackedKeySet(size_t keySize) : keySize_(keySize), slots_(1024, 0) {}

uint64_t PackedKeySet::Hash(const uint8_t* key) const {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ keySize_;
    size_t i = 0;
    for (; i + 8 <= keySize_; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, key + i, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    uint64_t tail = 0;
    // Takes the bytes left after the 8-byte words, padded with zeros: a 73-byte key has nine words
    // and a tail of one byte.
    std::memcpy(&tail, key + i, keySize_ - i);
    hash = (hash ^ tail) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 29);
}

bool PackedKeySet::Insert(const uint8_t* key) {
    const uint64_t hash = Hash(key);
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    // Linear probing ends at a free slot, and there is one because at most half the slots are
    // taken on entry.
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const size_t index = slots_[slot] - 1;
        if (hashes_[index] == hash && std::memcmp(keys_.data() + index * keySize_, key, keySize_) == 0) return false;
    }
    slots_[slot] = static_cast<uint32_t>(count_ + 1);
    keys_.insert(keys_.end(), key, key + keySize_);
    hashes_.push_back(hash);
    // With 1024 slots the 513th key triggers the first growth.
    if (++count_ * 2 > slots_.size()) Grow();
    return true;
}

void PackedKeySet::Grow() {
    slots_.assign(slots_.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (size_t index = 0; index < count_; ++index) {
        // The stored keys are all different, so finding a free slot is enough and no bytes are
        // compared.
        size_t slot = hashes_[index] & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<uint32_t>(index + 1);
    }
}
