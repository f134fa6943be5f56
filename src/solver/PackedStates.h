#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/SettledModel.h"

// Settled states of one level packed into bytes of one fixed length: the search keeps thousands of
// them, and a packed state is a copy without allocations, a key to hash and a value to compare.
// The leading keySize() bytes decide the state's future (ModelState::Key holds the same); the
// frame itself follows them.
class StatePacking {
public:
    explicit StatePacking(const ModelLevel& level);
    StatePacking(size_t cells, size_t spots, size_t columns);
    size_t size() const { return keySize_ + sizeof(int32_t); }
    size_t keySize() const { return keySize_; }
    // The key less the frame's phase, its last bytes.
    size_t keySizeAcrossPhases() const { return keySize_ - kPhaseBytes; }
    void Pack(const ModelState& state, uint8_t* out) const;
    // Writes into out, reusing its storage.
    void Unpack(const uint8_t* packed, ModelState& out) const;

private:
    static constexpr size_t kPhaseBytes = 2;
    size_t cells_;
    size_t spots_;
    size_t columns_;
    size_t keySize_;
};

// The keys of packed states seen so far, each stored once, found by hash and compared byte for byte.
class PackedKeySet {
public:
    explicit PackedKeySet(size_t keySize);
    // False when the key was already in the set.
    bool Insert(const uint8_t* key);
    size_t size() const { return count_; }

private:
    uint64_t Hash(const uint8_t* key) const;
    void Grow();

    size_t keySize_;
    std::vector<uint8_t> keys_;    // the keys, one after another
    std::vector<uint64_t> hashes_; // of each key, to grow without hashing again
    std::vector<uint32_t> slots_;  // open addressing: key index + 1, 0 for free
    size_t count_ = 0;
};
