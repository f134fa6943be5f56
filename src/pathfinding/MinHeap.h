#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pathfinding/InvalidOperationError.h"

// A minimum heap in a growable array, ordered by a three-way comparer (negative, zero, positive).
// Every comparison is strict, so which of two equal elements leaves first is fixed by the sifts
// alone; the searches' choice between equal ways depends on exactly that. Keys are read afresh at
// every comparison and the heap is never told when they change. Compare may be any three-way callable;
// a search hands its own comparison type so the calls inline.
template <class T, class Compare = std::function<int(const T&, const T&)>>
class MinHeap {
public:
    using Comparer = Compare;
    static constexpr int InitialCapacity = 4;

    MinHeap() : MinHeap(InitialCapacity) {}
    explicit MinHeap(int capacity) : MinHeap(capacity, DefaultComparer()) {}
    explicit MinHeap(Comparer comparer) : MinHeap(InitialCapacity, std::move(comparer)) {}
    MinHeap(int capacity, Comparer comparer) : lastItemIndex_(-1), comparer_(std::move(comparer)) {
        // A store of no slots would stay empty when doubled, and the next Add would write past it.
        if (capacity < 1) throw std::invalid_argument("MinHeap capacity must be at least 1");
        items_.resize(static_cast<size_t>(capacity));
    }

    int32_t Count() const { return lastItemIndex_ + 1; }
    // Length of the store; grows by doubling, never shrinks.
    int capacity() const { return static_cast<int>(items_.size()); }

    void Add(T item) {
        if (static_cast<int32_t>(items_.size()) == lastItemIndex_ + 1) Resize();
        lastItemIndex_ += 1;
        Slot(lastItemIndex_) = std::move(item);
        MinHeapifyUp(lastItemIndex_);
    }

    T Remove() {
        ThrowIfEmpty();
        T top = std::move(items_[0]);
        items_[0] = Slot(lastItemIndex_);
        lastItemIndex_ -= 1;
        MinHeapifyDown(0);
        return top;
    }

    const T& Peek() const {
        ThrowIfEmpty();
        return items_[0];
    }

    // Empties the heap; the store keeps its length and its old contents, which are never read.
    void Clear() { lastItemIndex_ = -1; }

private:
    static Comparer DefaultComparer() {
        return [](const T& x, const T& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    }

    // Indices are signed so that an empty heap's last index can be -1; every one read here is of a
    // filled slot, never negative.
    T& Slot(int32_t index) { return items_[static_cast<size_t>(index)]; }

    void ThrowIfEmpty() const {
        if (lastItemIndex_ == -1) throw InvalidOperationError("The heap is empty");
    }

    // Rises only past a strictly greater parent: an element equal to its parent stays below it.
    void MinHeapifyUp(int32_t index) {
        while (index != 0) {
            const int32_t parent = (index - 1) / 2;
            if (comparer_(Slot(index), Slot(parent)) >= 0) return;
            std::swap(Slot(index), Slot(parent));
            index = parent;
        }
    }

    // Takes the left child unless the right one is strictly smaller than the best so far.
    void MinHeapifyDown(int32_t index) {
        while (true) {
            int32_t smallest = index;
            const int32_t left = 2 * index + 1;
            const int32_t right = 2 * index + 2;
            if (left <= lastItemIndex_ && comparer_(Slot(left), Slot(smallest)) < 0) smallest = left;
            if (right <= lastItemIndex_ && comparer_(Slot(right), Slot(smallest)) < 0) smallest = right;
            if (smallest == index) return;
            std::swap(Slot(index), Slot(smallest));
            index = smallest;
        }
    }

    void Resize() {
        std::vector<T> larger(items_.size() * 2);
        for (size_t i = 0; i < items_.size(); ++i) larger[i] = items_[i];
        items_ = std::move(larger);
    }

    std::vector<T> items_;
    int32_t lastItemIndex_;
    Comparer comparer_;
};
