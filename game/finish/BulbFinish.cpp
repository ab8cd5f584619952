/*
 * Listens for colliders entering the converter's body and, for those tagged as batteries, pays
 * first and then announces the point of entry.
 */
#include "game/finish/BulbFinish.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/finish/TriggerEntries.h"

namespace game {

void BulbFinish::OnActivate() {
  engine::Rigidbody* converter = coverterRigidbody.Get();
  // Activation can come again, and a second watch would pay twice per entry. Without a converter
  // the flag stays unset, so a later activation can still start the watch.
  if (watching_ || !converter) return;
  watching_ = true;  // one watch for the component's life; every entry pays, no per-battery latch
  engine::SceneObject& body = converter->Owner();
  auto* entries = body.GetComponent<TriggerEntries>();
  if (!entries) entries = &body.AddComponent<TriggerEntries>();
  entries->Entered()
      .Subscribe([this](const engine::Weak<engine::Collider>& weak) {
        engine::Collider* c = weak.Get();
        if (!c || !c->Owner().CompareTag("Battery")) return;
        // Copied before paying, so the announcement keeps the entry point whatever the payer does.
        const engine::Vec3 at = c->GetTransform().Position();
        if (payCoins) payCoins(at, kCoinsPerConvertedBattery);
        converted_.OnNext(at);
      })
      .AddTo(*this);
}

}  // namespace game
