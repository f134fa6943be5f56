#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Random.h"

// Small list operations shared by the generator and the tile grid.
namespace ListHelpers {

// Fisher-Yates on the game's one random generator: n - 1 draws for n >= 2, none otherwise.
template <class T>
void Shuffle(std::vector<T>& ts) {
    const int n = static_cast<int>(ts.size());
    for (size_t i = 0; i + 1 < ts.size(); ++i) {
        const auto r = static_cast<size_t>(engine::Random::Range(static_cast<int>(i), n));
        T saved = ts[i];
        ts[i] = ts[r];
        ts[r] = saved;
    }
}

// Index of the first element equal to element, or -1.
template <class T>
int32_t IndexOf(const std::vector<T>& list, const T& element) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == element) return static_cast<int32_t>(i);
    return -1;
}

// The first three elements (fewer if the list is shorter), sorted stably; the rest is dropped.
template <class T>
std::vector<T> FirstThreeSorted(const std::vector<T>& list) {
    std::vector<T> result(list.begin(), list.begin() + std::min<std::ptrdiff_t>(3, std::ssize(list)));
    std::stable_sort(result.begin(), result.end());
    return result;
}

}  // namespace ListHelpers
