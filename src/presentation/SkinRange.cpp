#include "presentation/SkinRange.h"

#include "engine/Log.h"

std::optional<size_t> SkinIndexInRange(int skinId, size_t count) {
    if (skinId >= 0 && static_cast<size_t>(skinId) < count) return static_cast<size_t>(skinId);
    engine::Log::Error("Skin Out Of Range Array");
    if (count == 0) return std::nullopt;
    return 0;
}
