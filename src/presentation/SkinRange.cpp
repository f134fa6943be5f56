/*
 * Turns a skin number into a usable index: with 3 skins, 2 gives 2, while 3 or -1 logs a fault and
 * gives 0.
 */
#include "presentation/SkinRange.h"

#include <string>

#include "engine/Guard.h"

std::optional<size_t> SkinIndexInRange(const engine::Component& skin, int skinId, size_t count) {
    if (skinId >= 0 && static_cast<size_t>(skinId) < count) return static_cast<size_t>(skinId);
    engine::LogFault(skin, "Skin Out Of Range Array", "skin " + std::to_string(skinId) + " of " + std::to_string(count));
    if (count == 0) return std::nullopt;
    return 0;
}
