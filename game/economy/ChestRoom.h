#pragma once
// The chest room: each key held opens one chest, which pays a random prize
// (a multiple of 10 up to the best prize). When the keys run out the room
// offers three more keys for a rewarded advertisement, once per visit, with
// a way out shown two seconds later; after the extra keys are spent only the
// way out remains.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "framework/events/CallbackList.h"

#include <string>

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
};

class ChestManager : public engine::Component {
 public:
  static constexpr double kNoThanksDelay = 2.0;
  static constexpr int kExtraKeys = 3;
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

  int prize_ = 0;
  int maxPrize_ = 0;
  bool hasGetRewarded_ = false;
  bool subscribed_ = false;
};

}  // namespace game
