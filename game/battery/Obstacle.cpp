#include "game/battery/Obstacle.h"

#include "game/battery/ChannelStreams.h"

namespace game {

// Subscribed once for the object's life, so an obstacle shown again does not run its callbacks twice.
void Obstacle::OnCreate() {
  Raised(onGameStart).Subscribe([this] { onStart.Invoke(); }).AddTo(*this);
}

}  // namespace game
