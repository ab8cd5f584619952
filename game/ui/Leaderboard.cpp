#include "game/ui/Leaderboard.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/economy/Currency.h"
#include "game/content/GameConfigs.h"
#include "game/services/AdsHandler.h"

#include <algorithm>

namespace game {

using engine::Preferences;

int RankUpAmount(const GameConfigs& c, int rank, int unchanged) {
  if (rank >= 1000 && rank <= 1500) return c.RankUpPointUntil1000();
  if (rank >= 750 && rank <= 999) return c.RankUpPointUntil750();
  if (rank >= 500 && rank <= 749) return c.RankUpPointUntil500();
  if (rank >= 100 && rank <= 499) return c.RankUpPointUntil100();
  if (rank >= 2 && rank <= 99) return c.RankUpPointUntil1();
  if (rank == 1) return 0;
  return unchanged;
}

int StoredRank() {
  const int rank = Preferences::GetInt(kPlayerRankKey, 0);
  return rank == 0 ? kStartRank : rank;
}

// ---- a row ---------------------------------------------------------------------------

void PersonPanel::SetContent(const std::string& rankText, const std::string& nameText,
                             const std::string& currencyText, bool showFlag) {
  if (auto* l = rank.Get()) l->SetText(rankText);
  if (auto* l = name.Get()) l->SetText(nameText);
  if (auto* l = currency.Get()) l->SetText(currencyText);
  engine::Image* image = flag.Get();
  if (showFlag) {
    if (image && flags && !flags->empty())
      image->SetSprite((*flags)[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(flags->size())))]);
    return;
  }
  if (image) image->SetColor({0, 0, 0, 0});
  if (auto* d = diamondImage.Get()) d->SetActive(false);
}

// ---- the rows ------------------------------------------------------------------------

void PersonManager::OnActivate() {
  instance_ = this;
  playerRank_ = StoredRank();
  rankBefore_ = playerRank_;
  rankUpAmount_ = climb && gameConfigs ? RankUpAmount(*gameConfigs, playerRank_, rankUpAmount_) : 0;
}

void PersonManager::OnFirstFrame() {
  data_.clear();
  if (!textSourceData) {
    engine::Log::Error("Source File Error");
  } else {
    // One name per line feed, empty pieces included.
    size_t from = 0;
    for (;;) {
      const size_t end = textSourceData->find('\n', from);
      data_.push_back(textSourceData->substr(from, end == std::string::npos ? std::string::npos : end - from));
      if (end == std::string::npos) break;
      from = end + 1;
    }
  }
  const int r = playerRank_;
  // Nobody climbs past the top: the row of the new rank is always there to land on.
  rankUpAmount_ = std::clamp(rankUpAmount_, 0, std::max(0, r - 1));
  const int k = rankUpAmount_;
  const int total = currency ? currency->TotalEarnedCurrency() : 0;
  auto& random = engine::Random::Global();
  int step = 10;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    PersonPanel* panel = rows[i].Get();
    const int rank = r + row - kPlayerRow;
    const std::string nameText =
        data_.empty() ? std::string{} : data_[static_cast<size_t>(random.Range(0, static_cast<int>(data_.size())))];
    const std::string coins = std::to_string(total + (kPlayerRow - row - k) * step);
    // Places above the first stay empty.
    if (panel) {
      if (rank >= 1) panel->SetContent("#" + std::to_string(rank), nameText, coins, true);
      else panel->SetContent("", "", "", false);
    }
    if (row % 10 == 0 && step > 2) --step;
  }
  playerRank_ = std::max(1, r - k);
  Preferences::SetInt(kPlayerRankKey, playerRank_);
}

// ---- the player's row and the scroll -------------------------------------------------

engine::RectTransform* LeaderBoardManager::Child(int index) const {
  engine::RectTransform* content = container.Get();
  if (!content || index < 0 || index >= static_cast<int>(content->GetTransform().ChildCount())) return nullptr;
  return content->GetTransform().GetChild(static_cast<size_t>(index))->Owner().GetComponent<engine::RectTransform>();
}

void LeaderBoardManager::OnFirstFrame() {
  if (Preferences::GetInt(kPlayerRankKey, 0) == 0) Preferences::SetInt(kPlayerRankKey, kStartRank);
  if (gameConfigs) scrollSpeed = gameConfigs->ScrollSpeed();
  const PersonManager* persons = PersonManager::Instance();
  rankUpAmount_ = persons ? persons->RankUpAmountValue() : 0;
  // The place the climb starts from.
  const int shownRank = persons ? persons->RankBefore() : Preferences::GetInt(kPlayerRankKey, kStartRank);
  if (auto* l = playerRank.Get()) l->SetText("#" + std::to_string(shownRank));
  if (auto* l = playerCurrency.Get()) l->SetText(std::to_string(currency ? currency->TotalEarnedCurrency() : 0));
  playerPos_ = Child(playerRankPos);
  // The first row (after the spacer) when the climb is longer than the rows above.
  targetPos_ = Child(std::max(1, playerRankPos - rankUpAmount_));
  engine::ScrollView* view = scrollView.Get();
  engine::RectTransform* start = playerPos_.Get();
  if (view && start) {
    view->RefreshLayout();
    const engine::Vec2 p = view->PositionInViewport(*start);
    view->SetContentPosition(view->ContentPosition() - p);
  }
  shownFor_ = 0;
  started_ = true;
}

void LeaderBoardManager::OnUpdate() {
  if (!started_ || !onGameWon) return;
  shownFor_ += engine::Time::DeltaTime();
  if (shownFor_ < kScrollDelay) return;
  engine::ScrollView* view = scrollView.Get();
  engine::RectTransform* target = targetPos_.Get();
  if (!view || !target) return;
  view->RefreshLayout();
  const float t = std::clamp(scrollSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  const engine::Vec2 remaining = view->PositionInViewport(*target);
  view->SetContentPosition(view->ContentPosition() - remaining * t);
  if (const PersonManager* persons = PersonManager::Instance())
    if (auto* l = playerRank.Get()) l->SetText("#" + std::to_string(persons->PlayerRank()));
}

// ---- the way on ----------------------------------------------------------------------

void LeaderboardPanel::OnActivate() {
  engine::Button* button = continueButton.Get();
  if (!button) return;
  if (!subscribed_) {
    subscribed_ = true;
    button->OnClick().Subscribe([this] {
      if (auto* b = continueButton.Get()) b->Owner().SetActive(false);
      if (auto* ads = AdsHandler::Instance()) ads->ShowInterstitial();
      onContinue.Invoke();
    }).AddTo(*this);
  }
  button->Owner().SetActive(false);
  engine::Weak<engine::Button> weak = button;
  engine::streams::Timer(kButtonDelay)
      .Subscribe([weak] {
        if (auto* b = weak.Get()) b->Owner().SetActive(true);
      })
      .AddToActivePeriod(*this);
}

}  // namespace game
