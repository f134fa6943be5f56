/*
 * Hides all the listed objects before showing the chosen one, so an object listed twice still ends
 * up active.
 */
#include "presentation/SkinByObject.h"

#include "engine/Guard.h"
#include "presentation/SkinRange.h"

void SkinByObject::ChangeSkin(int skinId) {
    const auto index = SkinIndexInRange(*this, skinId, skinArrays.size());
    if (!index) return;
    for (const auto& skin : skinArrays)
        if (skin) skin->SetActive(false);
    if (const auto& shown = skinArrays[*index]) shown->SetActive(true);
}
