#pragma once
#include <cstddef>
#include <optional>

namespace engine {
class Component;
}

// The element a skin number shows among count skins. A number past the end is an authoring
// fault: it logs "Skin Out Of Range Array" with the skin's owner and number and falls back to the
// first skin (none when there is no skin at all).
std::optional<size_t> SkinIndexInRange(const engine::Component& skin, int skinId, size_t count);
