#pragma once
#include <memory>

#include "engine/Sound.h"

// The game's sound effects, each a short clip synthesised once, when first asked for.
enum class SoundEffect {
    CustomerReleased,  // a tapped customer sets off
    ItemTaken,         // a customer takes a food item from the shelf
    CustomerLeaving,   // a served customer walks away
    CoinLanded,        // a coin of the reward reaches the counter
    LevelComplete,
    LevelFailed,
    ButtonPress,
};
inline constexpr int kSoundEffectCount = 7;

const std::shared_ptr<const engine::SoundClip>& ClipOf(SoundEffect effect);
