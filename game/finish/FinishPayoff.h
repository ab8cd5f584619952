#pragma once
// What a plain or bulb finish shows as the chain pays off. A tally card comes
// up counting the batteries that leave the chain at the end gate, one by one
// even when many go at once (the extra-battery offer's fifteen get their own
// "+15" first); at a bulb finish it also counts the coins the converter pays,
// and each converted battery lights the next pair of bulbs from the line on.
// The camera rises and pulls back to show the chain running in.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
class Label;
class SceneObject;
class VirtualCamera;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class BulbGroup;
class BulbFinish;

class FinishPayoff : public engine::Component {
 public:
  // The tally counts at least this many batteries a second, and catches up
  // faster with a long queue, so it is never far behind the chain.
  static constexpr float kCountPerSecond = 12;
  static constexpr float kCatchUpSeconds = 0.8f;

  // ---- set by the wiring ----
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedBulbFinish = nullptr;
  EventArchitecture::GameEventBase* onSpawnedExtraBatteries = nullptr;
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  std::function<int()> batteryCount;
  // The bulb finish of the loaded level, when it has one.
  std::function<BulbFinish*()> findBulbFinish;

  engine::Weak<engine::SceneObject> tally;       // hidden until a finish is reached
  engine::Weak<engine::Label> batteryText;       // batteries counted so far
  engine::Weak<engine::SceneObject> coinRow;     // shown at a bulb finish
  engine::Weak<engine::Label> coinText;          // coins converted so far
  engine::Weak<engine::SceneObject> callout;     // "+15", shown for a moment
  engine::Weak<engine::VirtualCamera> lens;      // moved up and back at the finish

  // ---- state, for tests ----
  bool IsShowing() const { return showing_; }
  int Banked() const { return banked_; }
  int ShownBanked() const { return shownBanked_; }
  int Converted() const { return converted_; }
  int ShownConverted() const { return shownConverted_; }

  void OnCreate() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "FinishPayoff"; }

 private:
  void Reached(bool bulbs);
  void CountChain(int count);
  void ConvertedAt();
  void ExtraBatteries();
  void Won();
  void Show();
  void Pop(engine::Label* label);

  bool showing_ = false;
  bool bulbs_ = false;
  int lastCount_ = -1;
  int banked_ = 0, shownBanked_ = 0;
  int converted_ = 0, shownConverted_ = 0;
  float owed_ = 0;  // fraction of a battery the tally may count next
  std::vector<engine::Weak<BulbGroup>> unlit_;  // nearest the line first
  engine::Tween pop_;
};

}  // namespace game
