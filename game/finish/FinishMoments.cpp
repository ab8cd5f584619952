/*
 * Hooks effects onto two events: a battery entering the end gate, and the run being won. Both
 * components subscribe when activated and use watching_ to do so once, since a second subscription
 * would double the effects.
 */
#include "game/finish/FinishMoments.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/events/GameEventBase.h"
#include "game/finish/TriggerEntries.h"

namespace game {

void EndGatePop::OnActivate() {
  if (watching_) return;
  watching_ = true;
  auto* entries = Owner().GetComponent<TriggerEntries>();
  if (!entries) entries = &Owner().AddComponent<TriggerEntries>();
  entries->Entered()
      .Subscribe([this](const engine::Weak<engine::Collider>& weak) {
        engine::Collider* c = weak.Get();
        if (!c || !c->Owner().CompareTag("Battery")) return;
        if (spark) spark(c->GetTransform().Position());
        engine::SceneObject* glass = curtain.Get();
        // Batteries arriving during a flash still spark, but do not restart it.
        if (!glass || flash_.IsActive()) return;
        engine::Transform& t = glass->GetTransform();
        t.SetLocalScale({1, 1, 1});
        flash_ = engine::tweens::PunchScale(t, {0.04f, 0.08f, 2.0f}, 0.12f, 2, 1);
      })
      .AddTo(*this);
}

void FinishCelebration::OnActivate() {
  // Without a channel watching_ stays false, so a later activation can still subscribe.
  if (watching_ || !onGameWon) return;
  watching_ = true;
  onGameWon
      ->Subscribe([this] {
        if (celebrate) celebrate(GetTransform().Position());
      })
      .AddTo(*this);
}

}  // namespace game
