#include "game/economy/ChestRoom.h"

#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/TypedGameEvents.h"
#include "game/economy/Currency.h"
#include "game/economy/KeyDataHandler.h"
#include "game/content/GameConfigs.h"
#include "game/content/GameConfigsHandler.h"
#include "game/services/AdsHandler.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {
void Show(const engine::Weak<engine::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->Owner().SetActive(shown);
}
}  // namespace

void ChestButton::OpenChest(const std::string& prize) {
  if (auto* label = prizeText.Get()) label->SetText(prize);
  if (auto* o = chestIcon.Get()) o->SetActive(false);
  if (auto* o = prizeContainer.Get()) o->SetActive(true);
  if (auto* b = button.Get()) b->SetInteractable(false);
  if (auto* o = starParticle.Get()) o->SetActive(true);
}

void ChestManager::OnActivate() {
  const auto* handler = GameConfigsHandler::Instance();
  const GameConfigs* configs = handler && handler->gameConfigs ? handler->gameConfigs : gameConfigs;
  if (auto* label = bestPrizeText.Get()) label->SetText(fmt::format("Best : {}", configs ? configs->MaxPrize() : 0));
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = extraKeyButton.Get()) b->OnClick().Subscribe([this] { OfferExtraKeys(); }).AddTo(*this);
    if (auto* b = noThanksButton.Get()) b->OnClick().Subscribe([this] { Leave(); }).AddTo(*this);
    if (auto* b = continueButton.Get()) b->OnClick().Subscribe([this] { Leave(); }).AddTo(*this);
  }
  maxPrize_ = gameConfigs ? gameConfigs->MaxPrize() / 10 : 0;
  hasGetRewarded_ = false;
  // The slots show the keys brought in.
  const int keys = KeyDataHandler::Instance() ? KeyDataHandler::Instance()->KeyCount() : 0;
  for (int i = 0; i < kExtraKeys; ++i) SetSlot(i, i < keys ? defaultKeySprite : emptyKeySprite);
  Show(extraKeyButton, false);
  Show(noThanksButton, false);
  Show(continueButton, false);
}

void ChestManager::SetSlot(int index, const engine::Sprite& sprite) {
  engine::RectTransform* panel = keyPanel.Get();
  if (!panel || index < 0 || index >= static_cast<int>(panel->GetTransform().ChildCount())) return;
  engine::Transform* slot = panel->GetTransform().GetChild(static_cast<size_t>(index));
  if (auto* image = slot ? slot->Owner().GetComponent<engine::Image>() : nullptr) image->SetSprite(sprite);
}

void ChestManager::OpenChest(ChestButton& button) {
  KeyDataHandler* keys = KeyDataHandler::Instance();
  if (!keys || keys->KeyCount() <= 0) return;
  // The key and its prize are saved as one.
  engine::Preferences::Transaction save;
  SetSlot(keys->KeyCount() - 1, emptyKeySprite);
  keys->SetKeyCount(keys->KeyCount() - 1);
  keys->SaveKeys();
  // A best prize under 10 still pays the smallest prize.
  prize_ = 10 * engine::Random::Global().Range(1, std::max(1, maxPrize_) + 1);
  button.OpenChest(std::to_string(prize_));
  if (gameConfigs && gameConfigs->GetCurrency()) gameConfigs->GetCurrency()->AddCurrency(prize_);
  if (onChestOpened) onChestOpened->Raise(prize_);
  if (keys->KeyCount() != 0) return;
  if (hasGetRewarded_) {
    Show(continueButton, true);
    return;
  }
  Show(extraKeyButton, true);
  engine::Weak<engine::Button> noThanks = noThanksButton;
  engine::streams::Timer(kNoThanksDelay)
      .Subscribe([noThanks] { Show(noThanks, true); })
      .AddToActivePeriod(*this);
}

void ChestManager::OfferExtraKeys() {
  AdsHandler* ads = AdsHandler::Instance();
  if (!ads) return;
  engine::Weak<ChestManager> self(this);
  ads->ShowRewardedVideo([self] {
    ChestManager* room = self.Get();
    KeyDataHandler* keys = KeyDataHandler::Instance();
    if (!room || !keys || room->hasGetRewarded_) return;
    keys->AddKey(kExtraKeys);  // stored with the next chest opened
    for (int i = 0; i < kExtraKeys; ++i) room->SetSlot(i, room->defaultKeySprite);
    Show(room->extraKeyButton, false);
    Show(room->noThanksButton, false);
    room->hasGetRewarded_ = true;
  });
}

void ChestManager::Leave() {
  // Each way out is pressed once: the room is on its way to the next level.
  Show(noThanksButton, false);
  Show(continueButton, false);
  Show(extraKeyButton, false);
  if (auto* ads = AdsHandler::Instance()) ads->ShowInterstitial();
  if (auto* fader = successFader.Get()) fader->Play();
  onLeave.Invoke();
}

}  // namespace game
