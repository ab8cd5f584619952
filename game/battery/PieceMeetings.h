#pragma once
// Which kinds of level piece the chain meets in a run, for the run summary.
// A battery of the chain meets a piece when it touches one of the piece's
// colliders or triggers (the finish counts as "finish:<kind>"). Three kinds
// act from a distance and are met within their reach instead: a wall holds
// the first battery a unit away through its probes, a fail area is met by a
// chain that jumps over it as well as by one that falls in, and a moving trap
// by a chain that dodges its crusher within a unit.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/TypedGameEvents.h"

#include <string>

namespace EventArchitecture {
class GameEvent;
}

namespace game {

// In the "Game" scene: announces each meeting on `onPieceMet`, and gives the
// pieces that act from a distance their reach once a level has loaded.
class PieceMeetings : public engine::Component {
 public:
  static PieceMeetings* Instance() { return instance_.Get(); }

  EventArchitecture::GameEvent* onLevelLoaded = nullptr;
  EventArchitecture::StringGameEvent* onPieceMet = nullptr;

  void Met(const std::string& kind);

  void OnActivate() override;

 private:
  static inline engine::Weak<PieceMeetings> instance_;
};

// Adds the reach triggers of the loaded level's walls and fail areas.
void AddPieceReaches();

// On each battery of the chain: tells the meetings what the battery touched.
class PieceMeetingProbe : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnContactEnter(const engine::Contact& contact) override;

 private:
  void Touched(const engine::Collider& other) const;
};

}  // namespace game
