/*
 * Starts the bound animation on activation; an unbound one is skipped.
 */
#include "game/battery/AnimativeTrap.h"

namespace game {

void AnimativeTrap::OnActivate() {
  if (engine::TweenAnimation* animation = firstAnimation.Get()) animation->Play();
}

}  // namespace game
