/*
 * Switches the run's layers on and off: two events flip a flag, and each late update weighs it
 * against the covers' live state, so covers need no event of their own.
 */
#include "game/ui/RunLayers.h"

#include "engine/scene/SceneObject.h"
#include "framework/events/GameEventBase.h"

#include <algorithm>

namespace game {

void RunLayers::OnCreate() {
  if (onGameStart) onGameStart->Subscribe([this] { running_ = true, Apply(); }).AddTo(*this);
  if (onGameEnded) onGameEnded->Subscribe([this] { running_ = false, Apply(); }).AddTo(*this);
  Apply();
}

void RunLayers::Apply() {
  const bool covered = std::any_of(covers.begin(), covers.end(), [](const engine::Weak<engine::SceneObject>& c) {
    const engine::SceneObject* o = c.Get();
    return o && o->ActiveInHierarchy();
  });
  const bool shown = running_ && !covered;
  // A layer already in the wanted state is left alone.
  for (const auto& weak : layers)
    if (engine::SceneObject* layer = weak.Get(); layer && layer->ActiveSelf() != shown) layer->SetActive(shown);
}

}  // namespace game
