#include "engine/Tweens.h"

namespace engine {

void Tweens::Advance(const Time&) {}
void Tweens::Clear() {}

}  // namespace engine
