#pragma once
// The leaderboard shown after a win: the player among generated rivals. The
// rows get random names and flags, rank numbers around the player's rank and
// coin totals around the player's lifetime total; each showing moves the
// player up by a number of places that shrinks near the top, stores the new
// rank ("PlayerRank") and scrolls the list from the old place to the new one.
//
// The rows agree with the player's own row at every moment of the climb: it
// starts at the total the board last showed ("LeaderboardTotal", a look from
// the menu included; the run's coins less on the first), the rivals passed on the way hold
// totals between that and the new one, and the player's rank and total
// count with the scroll, so each rival passed is one with fewer coins.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "framework/events/CallbackList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Currency;
class GameConfigs;

inline constexpr const char* kPlayerRankKey = "PlayerRank";
inline constexpr const char* kBoardTotalKey = "LeaderboardTotal";
inline constexpr int kStartRank = 1500;
// The rank in the save data; a player who has never climbed stands at kStartRank.
int StoredRank();

// Places gained by one showing at stored rank `rank`; `unchanged` outside the table.
int RankUpAmount(const GameConfigs& configs, int rank, int unchanged = 0);

// One row.
class PersonPanel : public engine::Component {
 public:
  engine::Weak<engine::Label> rank;
  engine::Weak<engine::Label> name;
  engine::Weak<engine::Label> currency;
  engine::Weak<engine::Image> flag;
  engine::Weak<engine::SceneObject> diamondImage;
  const std::vector<engine::Sprite>* flags = nullptr;  // the pictures a flag is drawn from

  void SetContent(const std::string& rankText, const std::string& nameText, const std::string& currencyText,
                  bool showFlag);
  // Hides what the row says while the player's own row covers it: it holds
  // the player's rank, and half seen under the player's row it reads as a twin.
  void SetVeiled(bool veiled);
  bool IsVeiled() const { return veiled_; }

 private:
  bool veiled_ = false;
  bool filled_ = false;
};

// Fills the rows (its children, in order) and advances the rank.
class PersonManager : public engine::Component {
 public:
  static PersonManager* Instance() { return instance_.Get(); }
  static constexpr int kPlayerRow = 44;  // the row that shows the stored rank

  Currency* currency = nullptr;
  GameConfigs* gameConfigs = nullptr;
  std::vector<engine::Weak<PersonPanel>> rows;
  // The names file's text; none when the content has no names file.
  std::optional<std::string> textSourceData;
  // The pictures the rows' flags are drawn from (the rows point at them).
  std::shared_ptr<const std::vector<engine::Sprite>> flags;
  // False for a look at the board from the menu: nobody moves.
  bool climb = true;

  int PlayerRank() const { return playerRank_; }
  int RankBefore() const { return rankBefore_; }
  // The player's lifetime total now, and where the climb starts it from.
  int Total() const { return total_; }
  int TotalBefore() const { return totalBefore_; }
  // The coins of the m-th rival the climb passes (1 the first, at the old place).
  int PassedRivalCoins(int m) const;
  // Veils the row under the player's own row once the climb has passed `passed` rivals.
  void VeilRowUnderPlayer(int passed);
  int RankUpAmountValue() const { return rankUpAmount_; }
  const std::vector<std::string>& Names() const { return data_; }

  void OnActivate() override;
  void OnFirstFrame() override;

 private:
  static inline engine::Weak<PersonManager> instance_;
  int playerRank_ = kStartRank;
  int rankBefore_ = kStartRank;
  int rankUpAmount_ = 0;
  int total_ = 0;
  int totalBefore_ = 0;
  std::vector<std::string> data_;
  engine::Weak<PersonPanel> veiled_;
};

// The player's own row and the scroll from the old place to the new one:
// a short pause to read the old place, then one eased move that takes
// ClimbSeconds() (scrollSpeed 5: 1.6 s).
class LeaderBoardManager : public engine::Component {
 public:
  static constexpr double kScrollDelay = 0.5;

  Currency* currency = nullptr;
  GameConfigs* gameConfigs = nullptr;
  engine::Weak<engine::ScrollView> scrollView;
  engine::Weak<engine::RectTransform> container;  // the scrolled content; its children are the rows
  engine::Weak<engine::Label> playerRank;
  engine::Weak<engine::Label> playerCurrency;
  // The scroll runs only while this is set.
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  float scrollSpeed = 5.0f;
  int playerRankPos = 45;  // child index of the row the list starts at

  engine::RectTransform* TargetPos() const { return targetPos_.Get(); }
  engine::RectTransform* PlayerPos() const { return playerPos_.Get(); }
  // 0 before the climb, 1 once it has landed.
  float Climbed() const { return climbed_; }
  double ClimbSeconds() const;

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  engine::RectTransform* Child(int index) const;
  void ShowPlayer(float climbed);

  engine::Weak<engine::RectTransform> targetPos_;
  engine::Weak<engine::RectTransform> playerPos_;
  int rankUpAmount_ = 0;
  double shownFor_ = 0;
  bool started_ = false;
  float climbed_ = 0;
  engine::Vec2 from_{0, 0}, to_{0, 0};  // the content's positions at the old place and the new
};

// The way on: shown one second after the board, it shows an interstitial and then `onContinue`.
class LeaderboardPanel : public engine::Component {
 public:
  static constexpr double kButtonDelay = 1.0;
  engine::Weak<engine::Button> continueButton;
  EventArchitecture::CallbackList<> onContinue;

  void OnActivate() override;

 private:
  bool subscribed_ = false;
};

}  // namespace game
