/*
 * Watches the owner's tag and swaps the light's material the first time it differs from
 * waitingTag; First then ends the watch.
 */
#include "game/battery/SocketGlow.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"

namespace game {

void SocketGlow::OnFirstFrame() {
  engine::streams::EveryValueChanged<bool>([this] { return Owner().CompareTag(waitingTag); })
      .Where([](const bool& waiting) { return !waiting; })
      .First()
      .Subscribe([this] {
        if (engine::MeshRenderer* r = light.Get()) r->SetSharedMaterial(poweredMat);
      })
      .AddTo(*this);
}

}  // namespace game
