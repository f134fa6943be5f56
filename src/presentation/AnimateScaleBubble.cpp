/*
 * Ties the pop-in to activation; Scale replays it on demand.
 */
#include "presentation/AnimateScaleBubble.h"

#include "presentation/PopInScale.h"

void AnimateScaleBubble::OnEnable() { Scale(); }

void AnimateScaleBubble::Scale() { PlayPopInScale(gameObject()); }
