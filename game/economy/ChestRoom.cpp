/*
 * Spends held keys on chests that pay random prizes, and carries the visit from the first tap to
 * the exit. OnActivate resets the visit and draws the key slots, then ChestManager::OpenChest
 * takes one key per chest. The first time the keys run out the extra-key offer appears, and a
 * finished video leads back to the same chest path; the second time only the continue button is
 * shown. Both ways out run RevealRest before Leave. The key count stays in KeyDataHandler and is
 * read afresh at each tap.
 */
#include "game/economy/ChestRoom.h"

#include "engine/core/Random.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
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


#include <algorithm>
#include <cmath>

namespace game {

namespace {
void Show(const engine::Weak<engine::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->Owner().SetActive(shown);
}
}  // namespace

// Sets open_, which RevealRest reads to skip this chest, and turns the button off so a second tap
// cannot spend another key on it.
void ChestButton::OpenChest(const std::string& prize) {
  open_ = true;
  if (auto* label = prizeText.Get()) label->SetText(prize);
  if (auto* o = chestIcon.Get()) o->SetActive(false);
  if (auto* o = missedShade.Get()) o->SetActive(false);
  if (auto* o = prizeContainer.Get()) o->SetActive(true);
  if (auto* b = button.Get()) b->SetInteractable(false);
  if (auto* o = starParticle.Get()) o->SetActive(true);
}

// Goes through OpenChest first, which lights the star and hides the shade, so both have to be
// switched back afterwards.
void ChestButton::Reveal(const std::string& prize) {
  OpenChest(prize);
  if (auto* o = starParticle.Get()) o->SetActive(false);
  if (auto* o = missedShade.Get()) o->SetActive(true);
}

void ChestButton::Refuse() {
  engine::Transform& t = GetTransform();
  // A tap during a running shake ends that one first, so two tweens never turn the same transform.
  shake_.Kill();
  shake_ = engine::tweens::Float(0, 1, 0.4f, [&t](float k) {
             // Three full swings of up to 10 degrees that fade out as k reaches 1: at k = 1/12 the
             // sine is 1 and the angle about 9.2 degrees.
             t.SetLocalEulerAngles({0, 0, 10.0f * std::sin(k * 6.2831853f * 3) * (1 - k)});
           })
               .WithUpdate(engine::TweenUpdate::Unscaled)
               .OnComplete([&t] { t.SetLocalEulerAngles({0, 0, 0}); })
               .BoundTo(*this);
}

void ChestManager::OnActivate() {
  const auto* handler = GameConfigsHandler::Instance();
  const GameConfigs* configs = handler && handler->gameConfigs ? handler->gameConfigs : gameConfigs;
  if (auto* label = bestPrizeText.Get())
    label->SetText(engine::FormatTranslation("Chest.Best", "Best : {0}", {std::to_string(configs ? configs->MaxPrize() : 0)}));
  // Activation can happen again on a later visit; subscribing twice would run each handler twice
  // per click.
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = extraKeyButton.Get()) b->OnClick().Subscribe([this] { OfferExtraKeys(); }).AddTo(*this);
    // Declining the extra keys ends the visit: the chests left show what they held, then the room goes.
    if (auto* b = noThanksButton.Get())
      b->OnClick().Subscribe([this] {
        if (leaving_) return;
        leaving_ = true;
        Show(noThanksButton, false);
        Show(extraKeyButton, false);
        RevealRest();
        // Outlasts the reveal: with nine chests the last one starts at 0.8 seconds, before the 1.4
        // are up.
        engine::streams::Timer(kRevealSeconds).Subscribe([this] { Leave(); }).AddToActivePeriod(*this);
      }).AddTo(*this);
    if (auto* b = continueButton.Get()) b->OnClick().Subscribe([this] { Leave(); }).AddTo(*this);
  }
  // Counted in tens, with the remainder dropped: a best prize of 255 gives 25, and the draw
  // multiplies back by 10.
  maxPrize_ = gameConfigs ? gameConfigs->MaxPrize() / 10 : 0;
  hasGetRewarded_ = false;
  revealed_ = leaving_ = false;
  if (auto* note = noKeyNote.Get()) note->SetActive(false);
  // The slots show the keys brought in.
  const int keys = KeyDataHandler::Instance() ? KeyDataHandler::Instance()->KeyCount() : 0;
  for (int i = 0; i < kExtraKeys; ++i) SetSlot(i, i < keys ? defaultKeySprite : emptyKeySprite);
  Show(extraKeyButton, false);
  Show(noThanksButton, false);
  Show(continueButton, false);
}

void ChestManager::SetSlot(int index, const engine::Sprite& sprite) {
  engine::RectTransform* panel = keyPanel.Get();
  // An index without a slot is ignored, so a key count above the number of slots does no harm
  // here.
  if (!panel || index < 0 || index >= static_cast<int>(panel->GetTransform().ChildCount())) return;
  engine::Transform* slot = panel->GetTransform().GetChild(static_cast<size_t>(index));
  if (auto* image = slot ? slot->Owner().GetComponent<engine::Image>() : nullptr) image->SetSprite(sprite);
}

void ChestManager::OpenChest(ChestButton& button) {
  KeyDataHandler* keys = KeyDataHandler::Instance();
  if (!keys || keys->KeyCount() <= 0) {
    if (!button.IsOpen()) button.Refuse();
    SayNoKey();
    return;
  }
  // The key and its prize are saved as one.
  engine::Preferences::Transaction save;
  // The slot is cleared before the count drops: with 3 keys held, index 2 goes empty.
  SetSlot(keys->KeyCount() - 1, emptyKeySprite);
  keys->SetKeyCount(keys->KeyCount() - 1);
  keys->SaveKeys();
  // A best prize under 10 still pays the smallest prize.
  prize_ = 10 * engine::Random::Global().Range(1, std::max(1, maxPrize_) + 1);
  button.OpenChest(std::to_string(prize_));
  if (gameConfigs && gameConfigs->GetCurrency()) gameConfigs->GetCurrency()->AddCurrency(prize_);
  if (onChestOpened) onChestOpened->Raise(prize_);
  // Keys remain, so the room simply waits for the next tap.
  if (keys->KeyCount() != 0) return;
  if (hasGetRewarded_) {
    RevealRest();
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
    // The video may end after the room is gone, and a second reward in the same visit adds
    // nothing.
    if (!room || !keys || room->hasGetRewarded_) return;
    keys->AddKey(kExtraKeys);  // stored with the next chest opened
    for (int i = 0; i < kExtraKeys; ++i) room->SetSlot(i, room->defaultKeySprite);
    Show(room->extraKeyButton, false);
    Show(room->noThanksButton, false);
    room->hasGetRewarded_ = true;
  }, RewardOffer{RewardOffer::Kind::Keys, kExtraKeys});
}

void ChestManager::RevealRest() {
  if (revealed_) return;
  revealed_ = true;
  double delay = 0;
  for (const auto& weak : chests) {
    ChestButton* chest = weak.Get();
    if (!chest || chest->IsOpen()) continue;
    // Drawn now and carried by the timer, from the same range as a paid prize, but never added to
    // the currency.
    const std::string prize = std::to_string(10 * engine::Random::Global().Range(1, std::max(1, maxPrize_) + 1));
    engine::Weak<ChestButton> target = chest;
    engine::streams::Timer(delay)
        .Subscribe([target, prize] {
          if (ChestButton* c = target.Get()) c->Reveal(prize);
        })
        .AddToActivePeriod(*this);
    delay += kRevealStep;
  }
}

void ChestManager::SayNoKey() {
  engine::SceneObject* note = noKeyNote.Get();
  if (!note) return;
  // A repeated tap restarts the note's full display time.
  noKeyTween_.Kill();
  noKeyTween_ = engine::tweens::ShowFor(*note, kNoKeySeconds).BoundTo(*this);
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
