#pragma once
// What a finish shows as the chain pays off. A tally card comes up counting
// the batteries that leave the chain at the finish (into the end gate, the
// sockets, the converter or the throw), one by one even when many go at once
// (the extra-battery offer's fifteen get their own "+15" first), and the
// coins the finish itself pays, as they count for the run: the tally's coins,
// the finish's share of the coin counter and what the run reports are one
// number at every moment. At a bulb finish each converted battery lights the
// next pair of bulbs from the line on.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
class Label;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
class IntGameEvent;
}  // namespace EventArchitecture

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
  EventArchitecture::GameEventBase* onReachedFinish = nullptr;  // plain and vertical
  EventArchitecture::GameEventBase* onReachedBulbFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedMobFinish = nullptr;
  EventArchitecture::GameEventBase* onReachedFortuneFinish = nullptr;
  // Coins of the finish's own prize as the run's counter takes them.
  EventArchitecture::IntGameEvent* onFinishBonus = nullptr;
  // Raised with the tally's coins each time they change.
  EventArchitecture::IntGameEvent* onFinishTally = nullptr;
  EventArchitecture::GameEventBase* onSpawnedExtraBatteries = nullptr;
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  std::function<int()> batteryCount;
  // The bulb finish of the loaded level, when it has one.
  std::function<BulbFinish*()> findBulbFinish;

  engine::Weak<engine::SceneObject> tally;       // hidden until a finish is reached
  engine::Weak<engine::Label> batteryText;       // batteries counted so far
  engine::Weak<engine::SceneObject> coinRow;     // shown once the finish pays
  engine::Weak<engine::Label> coinText;          // coins the finish has paid
  engine::Weak<engine::SceneObject> callout;     // "+15", shown for a moment

  // ---- state, for tests ----
  bool IsShowing() const { return showing_; }
  int Banked() const { return banked_; }
  int ShownBanked() const { return shownBanked_; }
  // Coins the finish has paid into the run's counter, as the tally shows them.
  int Coins() const { return coins_; }

  void OnCreate() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "FinishPayoff"; }

 private:
  void Reached(bool bulbs);
  void LightBulbs();
  void CountChain(int count);
  void Paid(int coins);
  void ConvertedAt();
  void ExtraBatteries();
  void Won();
  void Show();
  void Pop(engine::Label* label, engine::Tween& pop);

  bool showing_ = false;
  int lastCount_ = -1;
  int banked_ = 0, shownBanked_ = 0;
  int coins_ = 0;
  float owed_ = 0;  // fraction of a battery the tally may count next
  std::vector<engine::Weak<BulbGroup>> unlit_;  // nearest the line first
  engine::Tween batteryPop_, coinPop_;
};

}  // namespace game
