#pragma once
// The skin shop: one set of six skins at a time (common 0-5, rare 6-11). A
// purchase charges the set's price and lets a short roulette pick one of the
// skins of the set not owned yet, which is owned ("0".."11" hold 1) and
// equipped. Owned skins are equipped by tapping their slot; a rewarded
// advertisement pays coins.
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/economy/SkinData.h"  // IsSkinOwned

#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Currency;
class GameConfigs;

// One slot of the grid.
class SkinContent : public engine::Component {
 public:
  engine::Sprite commonSkinSprite;
  engine::Sprite rareSkinSprite;
  engine::Weak<engine::Image> questionMark;
  bool selectable = false;
  engine::Weak<engine::SceneObject> glowImage;
  engine::Weak<engine::Image> icon;
  engine::Weak<engine::Button> button;
  engine::Weak<engine::SceneObject> checkmark;
  engine::Weak<engine::SceneObject> starParticle;

  void SetWinSprite(bool rare);
  void SetDefaultSprite();
  void OnSelect();
  void OnDeselect();
  void PlayStarParticle();
  // Ends the celebration at once (the set shown changes).
  void StopStarParticle();
  void SetOpacity(bool active);

  void OnFirstFrame() override;
};

class SkinManager : public engine::Component {
 public:
  static constexpr int kSetSize = 6;
  static constexpr int kRouletteFlashes = 10;
  static constexpr double kFlashStep = 0.1;  // glow on after one step, off after the next
  static constexpr float kNotEnoughSeconds = 1.4f;

  GameConfigs* gameConfigs = nullptr;
  Currency* currency = nullptr;
  SkinData* skinData = nullptr;
  engine::Weak<engine::Button> backButton;
  engine::Weak<engine::Button> buyButton;
  engine::Weak<engine::Button> rareButton;
  engine::Weak<engine::Button> commonButton;
  engine::Weak<engine::Button> rewardButton;
  engine::Weak<engine::Label> priceText;
  engine::Weak<engine::Label> rewardText;
  // Says "not enough coins" for a while after a purchase the balance cannot pay.
  engine::Weak<engine::SceneObject> notEnoughMoney;
  // The grid's six slots, in slot order.
  std::vector<engine::Weak<SkinContent>> slots;
  // Slots of each set on offer and not owned yet; owned ones leave at run time.
  std::vector<int> skinNumbers{0, 1, 2, 3, 4, 5};
  std::vector<int> rareSkinNumbers{0, 1, 2, 3, 4, 5};
  // The hub's shop-closed channel, raised by the back button.
  EventArchitecture::GameEventBase* onExitShop = nullptr;

  int SkinPrice() const { return skinPrice_; }
  bool IsRare() const { return rare_; }
  bool CanBuy() const { return canBuy_; }
  // The roulette is still choosing on screen (the skin drawn is saved already).
  bool IsRolling() const { return !canBuy_; }
  // What the reward button shows and pays: the shown set's advertisement amount.
  int RewardAmount() const;
  SkinContent* SelectedSkin() const { return selectedSkin_.Get(); }
  const std::vector<int>& OnOffer() const { return rare_ ? rareSkinNumbers : skinNumbers; }
  // A set still holds a skin not owned yet (as its grid shows), whichever set is shown now.
  bool HasSkinsLeft(bool rareSet) const;
  int PriceOf(bool rareSet) const;

  void SkinBuy();
  void SkinSelect(SkinContent& content);
  void ShowCommonSet();
  void ShowRareSet();

  void OnFirstFrame() override;

 private:
  std::vector<int>& ShownList() { return rare_ ? rareSkinNumbers : skinNumbers; }
  void CheckOwnedSkins();
  void Select(SkinContent* content);
  void PopPrice();
  void ShowRewardAmount();
  void SetSetButtonsInteractable(bool interactable);
  // Flashes the slots of `shown` (the set as it was on offer) at `flashes`; the last is the skin bought.
  engine::Routine Roulette(std::vector<int> shown, std::vector<int> flashes);

  int skinPrice_ = 0;
  bool canBuy_ = true;
  bool rare_ = false;
  int rarity_ = 0;
  engine::Weak<SkinContent> skinContent_;
  engine::Weak<SkinContent> selectedSkin_;
  engine::Tween pricePopTween_;
  engine::Tween notEnoughTween_;
};

// The shop's view of the chain: live from the shop's opening to its closing.
class ShopCamera : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> root;
  void OnFirstFrame() override;
};

}  // namespace game
