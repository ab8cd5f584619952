/*
 * Activation subscribes once to the watched channel, and each raise then switches on the finish's
 * camera if it still exists.
 */
#include "game/finish/MobFinish.h"

#include "engine/scene/SceneObject.h"
#include "game/battery/ChannelStreams.h"

namespace game {

void MobFinish::OnActivate() {
  if (watching_) return;
  watching_ = true;
  Raised(onReachedMobFinish)
      .Subscribe([this] {
        if (engine::SceneObject* cam = virtualCam.Get()) cam->SetActive(true);
      })
      .AddTo(*this);
}

}  // namespace game
