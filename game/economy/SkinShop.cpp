/*
 * Shows one set of skins at a time over the same slots, sells a random unowned skin of that set
 * and equips owned ones on a tap. The rarity flag, the index offset and the price change together
 * when the set is switched, and they steer the ownership check, the purchase and the tap alike.
 * The lists of skins on offer hold slot numbers, while preference keys and the skin record add 6
 * to them in the rare set. A purchase is drawn and saved first; the roulette then plays it back,
 * with buying and set switching off until it ends.
 */
#include "game/economy/SkinShop.h"

#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/Currency.h"
#include "game/economy/SkinData.h"
#include "game/content/GameConfigs.h"
#include "game/services/AdsHandler.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Preferences;

// ---- one slot ------------------------------------------------------------------------

void SkinContent::OnFirstFrame() {
  // The flag carries the state, so the result is the same whether the manager filled this slot
  // before or after its first frame.
  if (auto* b = button.Get()) b->SetInteractable(selectable);
}

void SkinContent::SetWinSprite(bool rare) {
  if (auto* q = questionMark.Get()) q->Owner().SetActive(false);
  if (auto* i = icon.Get()) {
    i->SetSprite(rare ? rareSkinSprite : commonSkinSprite);
    i->Owner().SetActive(true);
  }
  selectable = true;
  if (auto* b = button.Get()) b->SetInteractable(true);
}

void SkinContent::SetDefaultSprite() {
  if (auto* q = questionMark.Get()) q->Owner().SetActive(true);
  if (auto* i = icon.Get()) {
    i->Owner().SetActive(false);
    i->SetSprite({});
  }
  selectable = false;
  if (auto* b = button.Get()) b->SetInteractable(false);
}

void SkinContent::OnSelect() {
  engine::SceneObject* mark = checkmark.Get();
  if (!mark) return;
  // Shrunk to nothing before it is activated, so the mark grows in and does not appear at full
  // size first.
  mark->GetTransform().SetLocalScale(engine::Vec3{0.0f});
  engine::tweens::Scale(mark->GetTransform(), 1.0f, 0.25f);
  mark->SetActive(true);
}

void SkinContent::OnDeselect() {
  if (auto* mark = checkmark.Get()) mark->SetActive(false);
}

void SkinContent::PlayStarParticle() {
  if (auto* stars = starParticle.Get()) {
    stars->SetActive(false);  // again from the start
    stars->SetActive(true);
  }
}

void SkinContent::StopStarParticle() {
  if (auto* stars = starParticle.Get()) stars->SetActive(false);
}

void SkinContent::SetOpacity(bool active) {
  if (auto* glow = glowImage.Get()) glow->SetActive(active);
}

// ---- the shop ------------------------------------------------------------------------

int SkinManager::RewardAmount() const {
  if (!gameConfigs) return 0;
  return rare_ ? gameConfigs->RareSkinPriceAD() : gameConfigs->SkinPriceAD();
}

void SkinManager::ShowRewardAmount() {
  if (auto* label = rewardText.Get()) label->SetText("+" + std::to_string(RewardAmount()));
}

void SkinManager::OnFirstFrame() {
  skinPrice_ = gameConfigs ? gameConfigs->SkinPrice() : 0;
  Preferences::SetInt("0", 1);  // the first common skin is always owned
  ShowCommonSet();
  // Switching the set does not write the price label, so each set button does it through this
  // helper.
  auto setPrice = [this](int price) {
    if (auto* label = priceText.Get()) label->SetText(std::to_string(price));
  };
  if (auto* b = rareButton.Get())
    b->OnClick().Subscribe([this, setPrice] {
      setPrice(gameConfigs ? gameConfigs->RareSkinPrice() : 0);
      ShowRareSet();
    }).AddTo(*this);
  if (auto* b = commonButton.Get())
    b->OnClick().Subscribe([this, setPrice] {
      setPrice(gameConfigs ? gameConfigs->SkinPrice() : 0);
      ShowCommonSet();
    }).AddTo(*this);
  if (auto* b = backButton.Get())
    b->OnClick().Subscribe([this] {
      if (onExitShop) onExitShop->Raise();
    }).AddTo(*this);
  if (auto* b = buyButton.Get()) b->OnClick().Subscribe([this] { SkinBuy(); }).AddTo(*this);
  if (auto* b = rewardButton.Get())
    b->OnClick().Subscribe([this] {
      // The reward comes back later, when the shop may be gone, so the callback holds a weak
      // handle.
      engine::Weak<SkinManager> self(this);
      if (auto* ads = AdsHandler::Instance()) ads->ShowRewardedVideo([self] {
          SkinManager* shop = self.Get();
          if (shop && shop->currency) shop->currency->AddCurrency(shop->RewardAmount());
        }, RewardOffer{RewardOffer::Kind::Coins, RewardAmount()});
    }).AddTo(*this);
  for (auto& weak : slots) {
    SkinContent* slot = weak.Get();
    if (!slot || !slot->button) continue;
    engine::Weak<SkinContent> target = slot;
    slot->button->OnClick().Subscribe([this, target] {
      if (SkinContent* s = target.Get()) SkinSelect(*s);
    }).AddTo(*this);
  }
  ShowRewardAmount();
  setPrice(skinPrice_);
}

void SkinManager::ShowCommonSet() {
  rare_ = false;
  rarity_ = 0;
  skinPrice_ = gameConfigs ? gameConfigs->SkinPrice() : 0;
  CheckOwnedSkins();
  ShowRewardAmount();
  // Both sets share the slots: without this a tick on common skin 2 would stay on the same slot,
  // now showing rare skin 8.
  Select(nullptr);
  const int equipped = skinData ? skinData->CurrentSkinIndex() : 0;
  // A skin not owned is never ticked, whatever the record says.
  if (equipped >= 0 && equipped < kSetSize && equipped < static_cast<int>(slots.size()) && IsSkinOwned(equipped))
    Select(slots[static_cast<size_t>(equipped)].Get());
}

void SkinManager::ShowRareSet() {
  rare_ = true;
  rarity_ = kSetSize;
  skinPrice_ = gameConfigs ? gameConfigs->RareSkinPrice() : 0;
  CheckOwnedSkins();
  ShowRewardAmount();
  Select(nullptr);
  const int equipped = skinData ? skinData->CurrentSkinIndex() : 0;
  // Equipped skin 8 gives slot 2. A common skin such as 3 gives -3, fails the range check and
  // leaves the rare set without a tick.
  const int slot = equipped - kSetSize;
  if (slot >= 0 && slot < static_cast<int>(slots.size()) && IsSkinOwned(equipped))
    Select(slots[static_cast<size_t>(slot)].Get());
}

bool SkinManager::HasSkinsLeft(bool rareSet) const {
  const std::vector<int>& list = rareSet ? rareSkinNumbers : skinNumbers;
  const int offset = rareSet ? kSetSize : 0;
  // Ownership is asked for again because a list loses its owned slots when its set is shown; the
  // rare list may still be full before that.
  for (int s : list)
    if (!IsSkinOwned(s + offset)) return true;
  return false;
}

int SkinManager::PriceOf(bool rareSet) const {
  if (!gameConfigs) return 0;
  return rareSet ? gameConfigs->RareSkinPrice() : gameConfigs->SkinPrice();
}

void SkinManager::CheckOwnedSkins() {
  std::vector<int>& list = ShownList();
  for (int s = 0; s < kSetSize && s < static_cast<int>(slots.size()); ++s) {
    SkinContent* slot = slots[static_cast<size_t>(s)].Get();
    if (slot) slot->StopStarParticle();  // a win's celebration belongs to the set it was won in
    // In the rare set slot 2 is looked up as skin 8, but it is 2 that leaves the list. Erasing a
    // number already gone changes nothing, so the check can be repeated on each switch.
    if (IsSkinOwned(s + rarity_)) {
      list.erase(std::remove(list.begin(), list.end(), s), list.end());
      if (slot) slot->SetWinSprite(rare_);
    } else if (slot) {
      slot->SetDefaultSprite();
    }
  }
}

void SkinManager::Select(SkinContent* content) {
  // The old slot goes first: when the same slot is chosen again, the reverse order would hide the
  // tick just shown.
  if (SkinContent* old = selectedSkin_.Get()) old->OnDeselect();
  selectedSkin_ = content;
  if (content) content->OnSelect();
}

void SkinManager::SkinBuy() {
  // The draw below needs at least one entry. A finished set or a running roulette ends the press
  // silently; too few coins are answered on screen.
  if (ShownList().empty() || !canBuy_) return;
  if (!currency || currency->CurrentCurrency() < skinPrice_) {
    PopPrice();
    return;
  }
  // The skin is drawn when it is paid for, and saved with its price: a kill
  // during the roulette must not keep the coins and lose the skin. The
  // roulette then shows the draw.
  std::vector<int>& list = ShownList();
  std::vector<int> flashes(kRouletteFlashes);
  for (int& flash : flashes) flash = engine::Random::Global().Range(0, static_cast<int>(list.size()));
  // Flashes are positions in the list, and the last one is the purchase. With 1, 3 and 4 on offer,
  // a last flash of 2 means slot 4, which is skin 10 in the rare set.
  const int index = list[static_cast<size_t>(flashes.back())] + rarity_;
  {
    Preferences::Transaction save;
    currency->AddCurrency(-skinPrice_);
    Preferences::SetInt(std::to_string(index), 1);
    if (skinData) skinData->SaveSkin(index);
  }
  // Copied before the erase, because the flashes count positions in the list as it was: once 4 has
  // left 1, 3 and 4, position 2 would lie past the end.
  std::vector<int> shown = list;
  list.erase(list.begin() + flashes.back());
  engine::StartRoutine(*this, Roulette(std::move(shown), std::move(flashes)));
}

void SkinManager::PopPrice() {
  if (engine::SceneObject* note = notEnoughMoney.Get()) {
    notEnoughTween_.Kill();
    notEnoughTween_ = engine::tweens::ShowFor(*note, kNotEnoughSeconds).BoundTo(*this);
  }
  engine::Label* label = priceText.Get();
  if (!label) return;
  label->SetColor({1, 0, 0, 1});
  // Pressing again stops the running punch before the scale is reset, so that each punch starts
  // from full size and not from wherever the last one stood.
  pricePopTween_.Kill();
  label->GetTransform().SetLocalScale(engine::Vec3{1.0f});
  engine::Weak<engine::Label> weak = label;
  pricePopTween_ = engine::tweens::PunchScale(label->GetTransform(), engine::Vec3{0.2f}, 0.25f, 1, 1).OnComplete([weak] {
    if (auto* l = weak.Get()) {
      l->SetColor({1, 1, 1, 1});
      l->GetTransform().SetLocalScale(engine::Vec3{1.0f});
    }
  });
}

void SkinManager::SetSetButtonsInteractable(bool interactable) {
  if (auto* b = commonButton.Get()) b->SetInteractable(interactable);
  if (auto* b = rareButton.Get()) b->SetInteractable(interactable);
}

// The vectors are taken by value because the routine outlives the purchase that starts it. Ten
// flashes of two 0.1 second steps last about 2 seconds. The set buttons stay off meanwhile, since
// the rarity flag read at the end must still be that of the set bought from.
engine::Routine SkinManager::Roulette(std::vector<int> shown, std::vector<int> flashes) {
  SetSetButtonsInteractable(false);
  canBuy_ = false;
  for (int flash : flashes) {
    skinContent_ = slots[static_cast<size_t>(shown[static_cast<size_t>(flash)])];
    co_await engine::WaitSeconds(kFlashStep);
    if (auto* s = skinContent_.Get()) s->SetOpacity(true);
    co_await engine::WaitSeconds(kFlashStep);
    if (auto* s = skinContent_.Get()) s->SetOpacity(false);
  }
  if (SkinContent* s = skinContent_.Get()) {
    s->SetOpacity(false);
    s->SetWinSprite(rare_);
    s->PlayStarParticle();
    Select(s);
  }
  canBuy_ = true;
  SetSetButtonsInteractable(true);
}

void SkinManager::SkinSelect(SkinContent& content) {
  int position = 0;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].Get() == &content) position = static_cast<int>(i);
  // Ownership is not checked here: the caller must pass an owned slot. Taps meet this because
  // unowned slots have their button switched off.
  if (skinData) skinData->SaveSkin(position + (rare_ ? kSetSize : 0));
  Select(&content);
}

// ---- the shop's camera ---------------------------------------------------------------

void ShopCamera::OnFirstFrame() {
  EventArchitecture::EventManager* hub = EventArchitecture::EventManager::Instance();
  if (!hub) return;
  // The handlers hold the view weakly, so an event after its removal does nothing.
  engine::Weak<engine::SceneObject> target = root;
  auto show = [target](bool shown) {
    if (auto* o = target.Get()) o->SetActive(shown);
  };
  if (hub->OnClickShopButton) hub->OnClickShopButton->Subscribe([show] { show(true); }).AddTo(*this);
  if (hub->OnExitShop) hub->OnExitShop->Subscribe([show] { show(false); }).AddTo(*this);
}

}  // namespace game
