#pragma once
// The chest room: each key held opens one chest, which pays a random prize
// (a multiple of 10 up to the best prize). When the keys run out the room
// offers three more keys for a rewarded advertisement, once per visit, with
// a way out shown two seconds later; after the extra keys are spent only the
// way out remains. A chest tapped without a key shakes and the room says so;
// when the visit is over the chests left closed show what they held.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "framework/events/CallbackList.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
class SceneObject;
class TweenAnimation;
}  // namespace engine
namespace EventArchitecture {
class IntGameEvent;
}

namespace game {

class GameConfigs;

// One chest; opens once.
class ChestButton : public engine::Component {
 public:
  engine::Weak<engine::Label> prizeText;
  engine::Weak<engine::SceneObject> chestIcon;
  engine::Weak<engine::SceneObject> prizeContainer;
  engine::Weak<engine::Button> button;
  engine::Weak<engine::SceneObject> starParticle;

  void OpenChest(const std::string& prize);
  // What it held, shown as not won: the visit is over.
  void Reveal(const std::string& prize);
  // A tap without a key: a shake.
  void Refuse();
  bool IsOpen() const { return open_; }

  // Shown over a revealed prize (not over a won one).
  engine::Weak<engine::SceneObject> missedShade;

 private:
  bool open_ = false;
  engine::Tween shake_;
};

class ChestManager : public engine::Component {
 public:
  static constexpr double kNoThanksDelay = 2.0;
  static constexpr int kExtraKeys = 3;
  static constexpr double kRevealStep = 0.1;     // between one chest's reveal and the next
  static constexpr double kRevealSeconds = 1.4;  // the reveal is seen before leaving
  static constexpr float kNoKeySeconds = 1.2;
  // A key opens one chest: more keys than chests would keep the room shut.
  static constexpr int kChests = 9;

  GameConfigs* gameConfigs = nullptr;
  // Its first three children carry the key slots' images, in order.
  engine::Weak<engine::RectTransform> keyPanel;
  engine::Sprite emptyKeySprite;
  engine::Sprite defaultKeySprite;
  engine::Weak<engine::Button> extraKeyButton;
  engine::Weak<engine::Button> noThanksButton;
  engine::Weak<engine::Button> continueButton;
  engine::Weak<engine::TweenAnimation> successFader;
  engine::Weak<engine::Label> bestPrizeText;
  // Raised with each prize as it is paid.
  EventArchitecture::IntGameEvent* onChestOpened = nullptr;
  // The room's chests, revealed at the end of the visit.
  std::vector<engine::Weak<ChestButton>> chests;
  // Says "no keys left" for a while after a tap without a key.
  engine::Weak<engine::SceneObject> noKeyNote;
  // What leaving leads to (the next level), after the interstitial and the fade start.
  EventArchitecture::CallbackList<> onLeave;

  int Prize() const { return prize_; }
  int MaxPrize() const { return maxPrize_; }
  bool HasGetRewarded() const { return hasGetRewarded_; }

  // Bound to each chest's button, with that chest.
  void OpenChest(ChestButton& button);

  void OnActivate() override;

 private:
  void SetSlot(int index, const engine::Sprite& sprite);
  void OfferExtraKeys();
  void Leave();
  void RevealRest();
  void SayNoKey();

  int prize_ = 0;
  int maxPrize_ = 0;
  bool hasGetRewarded_ = false;
  bool subscribed_ = false;
  bool revealed_ = false;
  bool leaving_ = false;
  engine::Tween noKeyTween_;
};

}  // namespace game
