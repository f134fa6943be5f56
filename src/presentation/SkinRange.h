#pragma once
#include <cstddef>
#include <optional>

// The element a skin number shows among count skins. A number past the end is an authoring
// fault: it logs "Skin Out Of Range Array" and falls back to the first skin (none when there is
// no skin at all).
std::optional<size_t> SkinIndexInRange(int skinId, size_t count);
