/*
 * Records when a burst or clip was last started, in game time; nothing is drawn here.
 */
#include "engine/Render.h"

#include "engine/Engine.h"

namespace engine {

void ParticleSystem::Play() {
    playTime_ = Engine::Current().time().time();
    played_ = true;
}

void Animation::Play(const std::string& clip) {
    playing_ = clip;
    startTime_ = Engine::Current().time().time();
    ++playCount_;
}

}  // namespace engine
