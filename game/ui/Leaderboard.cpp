#include "game/ui/Leaderboard.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/economy/Currency.h"
#include "game/content/GameConfigs.h"
#include "game/economy/CoinReward.h"
#include "game/services/AdsHandler.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Preferences;

// The bands leave no gap from 1 to 1500: rank 1000 still uses the first amount, 999 the second.
// Rank 1 gains nothing, and ranks such as 0 or 1501 return `unchanged`.
int RankUpAmount(const GameConfigs& c, int rank, int unchanged) {
  if (rank >= 1000 && rank <= 1500) return c.RankUpPointUntil1000();
  if (rank >= 750 && rank <= 999) return c.RankUpPointUntil750();
  if (rank >= 500 && rank <= 749) return c.RankUpPointUntil500();
  if (rank >= 100 && rank <= 499) return c.RankUpPointUntil100();
  if (rank >= 2 && rank <= 99) return c.RankUpPointUntil1();
  if (rank == 1) return 0;
  return unchanged;
}

// A missing key and a stored 0 read alike, so 0 can't serve as a rank.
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
  filled_ = !rankText.empty();
  engine::Image* image = flag.Get();
  if (showFlag) {
    if (image && flags && !flags->empty())
      image->SetSprite((*flags)[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(flags->size())))]);
    return;
  }
  if (image) image->SetColor({0, 0, 0, 0});
  if (auto* d = diamondImage.Get()) d->SetActive(false);
}

void PersonPanel::SetVeiled(bool veiled) {
  if (veiled == veiled_) return;
  veiled_ = veiled;
  for (engine::Label* l : {rank.Get(), name.Get(), currency.Get()})
    if (l && &l->Owner() != &Owner()) l->Owner().SetActive(!veiled);
  if (auto* f = flag.Get(); f && &f->Owner() != &Owner()) f->Owner().SetActive(!veiled);
  if (auto* d = diamondImage.Get()) d->SetActive(!veiled && filled_);
}

// ---- the rows ------------------------------------------------------------------------

void PersonManager::OnActivate() {
  instance_ = this;
  playerRank_ = StoredRank();
  rankBefore_ = playerRank_;
  rankUpAmount_ = climb && gameConfigs ? RankUpAmount(*gameConfigs, playerRank_, rankUpAmount_) : 0;
  // Nobody climbs past the top: the row of the new rank is always there to land on.
  rankUpAmount_ = std::clamp(rankUpAmount_, 0, std::max(0, playerRank_ - 1));
  // The totals are known before anyone's first frame: the player's row shows them from the start.
  const int k = rankUpAmount_;
  total_ = currency ? currency->TotalEarnedCurrency() : 0;
  // Where the player's total starts: room for each rival passed to hold fewer coins than the new total,
  // two coins apart, so the player's count always has a number between two rivals.
  const int before = Preferences::HasKey(kBoardTotalKey)
                         ? Preferences::GetInt(kBoardTotalKey, 0)
                         : total_ - CoinReward::Instance().CurrentLevelReward();
  totalBefore_ = k == 0 ? total_ : std::max(0, std::min(before, total_ - 2 * (k + 1)));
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
  const int k = rankUpAmount_;
  const int total = total_;
  const int landing = kPlayerRow - k;
  auto& random = engine::Random::Global();
  int step = 10;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    PersonPanel* panel = rows[i].Get();
    const int rank = r + row - kPlayerRow;
    const std::string nameText =
        data_.empty() ? std::string{} : data_[static_cast<size_t>(random.Range(0, static_cast<int>(data_.size())))];
    // Above the new place: more than the new total; the rivals passed: between the old total and the new;
    // below the old place: less than the old total.
    int amount = total + (landing - row) * step;
    if (row > landing && row <= kPlayerRow) {
      amount = PassedRivalCoins(kPlayerRow - row + 1);
    } else if (row > kPlayerRow) {
      amount = totalBefore_ - (row - kPlayerRow) * step;
    }
    const std::string coins = std::to_string(amount);
    // Places above the first stay empty.
    if (panel) {
      if (rank >= 1) panel->SetContent("#" + std::to_string(rank), nameText, coins, true);
      else panel->SetContent("", "", "", false);
    }
    if (row % 10 == 0 && step > 2) --step;
  }
  playerRank_ = std::max(1, r - k);
  Preferences::SetInt(kPlayerRankKey, playerRank_);
  // Where the next climb starts from: the total this showing ends on, a look
  // from the menu included (it shows coins earned since, offline ones too).
  Preferences::SetInt(kBoardTotalKey, total_);
}

int PersonManager::PassedRivalCoins(int m) const {
  const int k = rankUpAmount_;
  return total_ - static_cast<int>(static_cast<long long>(k + 1 - m) * (total_ - totalBefore_) / (k + 1));
}

void PersonManager::VeilRowUnderPlayer(int passed) {
  const int row = kPlayerRow - std::clamp(passed, 0, rankUpAmount_);
  PersonPanel* under = row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].Get() : nullptr;
  if (under == veiled_.Get()) return;
  if (PersonPanel* old = veiled_.Get()) old->SetVeiled(false);
  veiled_ = under;
  if (under) under->SetVeiled(true);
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
  playerPos_ = Child(playerRankPos);
  // The first row (after the spacer) when the climb is longer than the rows above.
  targetPos_ = Child(std::max(1, playerRankPos - rankUpAmount_));
  engine::ScrollView* view = scrollView.Get();
  engine::RectTransform* start = playerPos_.Get();
  engine::RectTransform* target = targetPos_.Get();
  if (view && start && target) {
    view->RefreshLayout();
    from_ = view->ContentPosition() - view->PositionInViewport(*start);
    view->SetContentPosition(from_);
    view->RefreshLayout();
    to_ = from_ - view->PositionInViewport(*target);
  }
  shownFor_ = 0;
  started_ = true;
  climbed_ = 0;
  ShowPlayer(0);
}

double LeaderBoardManager::ClimbSeconds() const {
  return std::clamp(8.0 / std::max(static_cast<double>(scrollSpeed), 1e-3), 0.5, 8.0);
}

void LeaderBoardManager::ShowPlayer(float climbed) {
  PersonManager* persons = PersonManager::Instance();
  if (!persons) return;
  // The row under the player's row as the list moves, and the rivals passed to reach it: rank and
  // total agree with the rows either side (a total between theirs) at every moment.
  const int k = rankUpAmount_;
  const int passed = climbed >= 1 ? k : std::clamp(static_cast<int>(std::floor(climbed * static_cast<float>(k) + 0.5f)), 0, k);
  const int before = persons->TotalBefore(), after = persons->Total();
  const int low = passed == 0 ? before : persons->PassedRivalCoins(passed) + 1;
  const int high = passed == k ? after : persons->PassedRivalCoins(passed + 1) - 1;
  const int counted = before + static_cast<int>(static_cast<float>(after - before) * climbed);
  const int total = climbed >= 1 ? after : std::clamp(counted, low, std::max(low, high));
  if (auto* l = playerRank.Get()) l->SetText("#" + std::to_string(persons->RankBefore() - passed));
  if (auto* l = playerCurrency.Get()) l->SetText(std::to_string(total));
  persons->VeilRowUnderPlayer(passed);
}

void LeaderBoardManager::OnUpdate() {
  if (!started_ || !onGameWon || climbed_ >= 1) return;
  shownFor_ += engine::Time::DeltaTime();
  if (shownFor_ < kScrollDelay) return;
  engine::ScrollView* view = scrollView.Get();
  if (!view) return;
  climbed_ = static_cast<float>(std::min(1.0, (shownFor_ - kScrollDelay) / ClimbSeconds()));
  const float eased = engine::ApplyEase(engine::Ease::InOutCubic, climbed_);
  view->SetContentPosition(from_ + (to_ - from_) * eased);
  ShowPlayer(climbed_ >= 1 ? 1.0f : eased);
}

// ---- the way on ----------------------------------------------------------------------

void LeaderboardPanel::OnActivate() {
  engine::Button* button = continueButton.Get();
  if (!button) return;
  if (!subscribed_) {
    subscribed_ = true;
    // Hiding the button first prevents a second press. onContinue runs once ShowInterstitial
    // returns, and also when there is no ads handler.
    button->OnClick().Subscribe([this] {
      if (auto* b = continueButton.Get()) b->Owner().SetActive(false);
      if (auto* ads = AdsHandler::Instance()) ads->ShowInterstitial();
      onContinue.Invoke();
    }).AddTo(*this);
  }
  button->Owner().SetActive(false);
  engine::Weak<engine::Button> weak = button;
  // The wait belongs to this active period, so each activation hides the button and starts its
  // own.
  engine::streams::Timer(kButtonDelay)
      .Subscribe([weak] {
        if (auto* b = weak.Get()) b->Owner().SetActive(true);
      })
      .AddToActivePeriod(*this);
}

}  // namespace game
