#pragma once
// The colliders entering its object's triggers (those of a rigid body's
// children included), as a stream, for code that watches another object's
// trigger volume.
#include "engine/core/Weak.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class TriggerEntries : public engine::Component {
 public:
  // The entering collider, still alive when it arrives.
  engine::Observable<engine::Weak<engine::Collider>> Entered() const { return entered_.AsObservable(); }

  void OnTriggerEnter(engine::Collider& other) override { entered_.OnNext(engine::Weak<engine::Collider>(&other)); }

 private:
  engine::Subject<engine::Weak<engine::Collider>> entered_;
};

}  // namespace game
