#pragma once
// A toy standing across the road. Each first battery of the chain that bumps
// into it pushes it ahead and, while a socket is free, leaves the chain and
// plugs into the next socket. When the last plug-in has settled the toy runs
// its filled list, shuts its lid and flies up; a big toy offers its
// batteries back on the HUD for a while.
#include <functional>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/CallbackList.h"
#include "game/flow/PoweredPieces.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class Toy : public engine::Component, public FillingPiece {
 public:
  // ---- designer-set ----
  engine::Weak<engine::Collider> baseCollider;
  std::vector<engine::Weak<engine::SceneObject>> batterySockets;  // filled in this order
  engine::Weak<engine::SceneObject> cover;
  engine::Weak<engine::SceneObject> root;
  // Shows the HUD's offer of the batteries back (ChainPieceWiring::offerToyBatteries).
  std::function<void(int sockets)> offerBatteries;

  EventArchitecture::CallbackList<>& OnFilled() override { return onFilled_; }
  int EmptySocketIndex() const { return emptySocketIndex_; }
  int CoverAnimationSocketIndex() const { return coverAnimationSocketIndex_; }
  int SocketCount() const { return static_cast<int>(batterySockets.size()); }
  bool IsFull() const { return SocketCount() > 0 && coverAnimationSocketIndex_ >= SocketCount(); }

  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "Toy"; }

 private:
  void OnBatterySeated();
  void Fill();

  EventArchitecture::CallbackList<> onFilled_;
  int emptySocketIndex_ = 0;
  int coverAnimationSocketIndex_ = 0;
};

}  // namespace game
