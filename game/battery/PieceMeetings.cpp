#include "game/battery/PieceMeetings.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/GameEvent.h"
#include "game/flow/PieceKindMark.h"

#include <vector>

namespace game {

namespace {

using engine::Vec3;

// How far beyond its colliders a kind that acts from a distance reaches.
struct Reach {
  Vec3 grow;   // added to each box's size
  Vec3 shift;  // moves each box's centre
};

// A wall's probes stop the first battery a unit from its face (plus the battery's half width and a margin);
// a fail area reaches up to the height of a jump over it; a moving trap a unit either side of its crusher,
// which the chain passes as close as it dares.
const Reach* ReachOf(const std::string& kind) {
  static const Reach wall{{2.7f, 0, 0}, {0, 0, 0}};
  static const Reach failArea{{0, 5.0f, 0}, {0, 2.5f, 0}};
  static const Reach trap{{2.0f, 0, 0}, {0, 0, 0}};
  if (kind == "wall") return &wall;
  if (kind == "fail-area") return &failArea;
  if (kind == "animated-trap") return &trap;
  return nullptr;
}

void AddReach(const PieceKindMark& mark, const Reach& reach) {
  std::vector<engine::BoxCollider*> boxes;
  for (engine::BoxCollider* box : mark.Owner().GetComponentsInChildren<engine::BoxCollider>(true))
    if (box->Owner().Name() != "reach") boxes.push_back(box);
  for (engine::BoxCollider* box : boxes) {
    engine::SceneObject& o = engine::CreateObject("reach", &box->Owner().GetTransform());
    auto& trigger = o.AddComponent<engine::BoxCollider>(box->Size() + reach.grow, box->Center() + reach.shift);
    trigger.SetTrigger(true);
  }
}

}  // namespace

void PieceMeetings::OnActivate() {
  instance_ = this;
  if (onLevelLoaded) onLevelLoaded->Subscribe([] { AddPieceReaches(); }).AddToActivePeriod(*this);
}

void PieceMeetings::Met(const std::string& kind) {
  if (onPieceMet) onPieceMet->Raise(kind);
}

void AddPieceReaches() {
  for (const PieceKindMark* mark : engine::FindObjectsOfType<PieceKindMark>(true))
    if (const Reach* reach = ReachOf(mark->kind)) AddReach(*mark, *reach);
}

void PieceMeetingProbe::OnTriggerEnter(engine::Collider& other) { Touched(other); }

void PieceMeetingProbe::OnContactEnter(const engine::Contact& contact) {
  if (const engine::Collider* other = contact.otherCollider.Get()) Touched(*other);
}

void PieceMeetingProbe::Touched(const engine::Collider& other) const {
  // Only a battery still in the chain: one that left it (sliced, plugged in) meets nothing more.
  if (Owner().Tag() != "Battery") return;
  const auto* mark = other.Owner().GetComponentInParent<PieceKindMark>(true);
  PieceMeetings* meetings = PieceMeetings::Instance();
  if (mark && meetings) meetings->Met(mark->kind);
}

}  // namespace game
