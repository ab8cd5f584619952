// The leaderboard: sixty rows of rivals in a scrolled list, the player's own
// row held in the middle of it, and the way on.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "game/content/CollectionContent.h"
#include "game/ui/CollectionParts.h"
#include "game/ui/Entrance.h"
#include "game/ui/CollectionScreens.h"
#include "game/ui/CollectionSprites.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiSprites.h"

#include <memory>

namespace game::screens {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;
using parts::Style;

namespace {

constexpr int kRows = 60;
constexpr float kRowHeight = 66;

// The texts of one row, laid out the same for the rivals and the player.
struct RowLabels {
  engine::Label* rank;
  engine::Label* name;
  engine::Label* coins;
  engine::Image* flag;
  engine::Image* coin;
};

// `inset` moves the texts in from the row's ends (the player's row is wider than the others).
RowLabels BuildRowContents(RectTransform& row, engine::Color text, engine::Color coinsText, float inset = 0) {
  RowLabels out{};
  TextStyle style = Style(26, text);
  TextStyle coins = Style(26, coinsText);
  // Dark text on the bright row reads best without the white texts' outline.
  if (text == palette::kInk) style.outline = coins.outline = 0, style.shadow = coins.shadow = false;
  out.rank = &Text(row, "Rank", "", style, at::kLeft, {96, 40}, {56 + inset, 0});
  out.flag = &Picture(row, "Flag", {}, palette::kText, at::kLeft, {48, 32}, {132 + inset, 0});
  out.flag->SetRaycastTarget(false);
  out.name = &Text(row, "Name", "", style, at::kLeft, {150, 40}, {250 + inset, 0});
  out.name->SetAlignment(engine::TextAlign::Left);
  out.coin = &Picture(row, "Coin", sprites::Coin(), palette::kText, at::kRight, {30, 30}, {-124 - inset, 0});
  out.coin->SetRaycastTarget(false);
  out.coins = &Text(row, "Coins", "", coins, at::kRight, {100, 40}, {-58 - inset, 0});
  return out;
}

}  // namespace

LeaderboardParts BuildLeaderboard(RectTransform& parent, const CollectionRefs& refs, bool climb) {
  RectTransform& screen = Fill(parent, climb ? "Leaderboard" : "LeaderboardView");
  FadeIn(Dim(screen));
  RectTransform& card = *Card(screen, "Card", palette::kCard, at::kCentre, {500, 820}, {0, -20}, 34).GetRectTransform();
  PopIn(card, 0, 0.3f).fromScale = 0.6f;
  Picture(card, "Trophy", sprites::Trophy(), palette::kText, at::kTop, {96, 96}, {-150, -20});
  Translated(card, "Title", "Leaderboard.Title", Style(46, palette::kVolt), at::kTop, {320, 64}, {40, -56},
             refs.gameConfigs);

  RectTransform& viewport = *Card(card, "Viewport", palette::kCardDeep, at::kTop, {470, 560}, {0, -400}, 24)
                                 .GetRectTransform();
  auto& scroll = viewport.Owner().AddComponent<engine::ScrollView>();
  RectTransform& content = engine::CreateUiElement("Rows", viewport);
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto& layout = content.Owner().AddComponent<engine::VerticalLayout>();
  layout.spacing = 4;
  scroll.SetContent(&content);

  auto flags = std::make_shared<std::vector<engine::Sprite>>();
  if (refs.content)
    for (const FlagData& f : refs.content->flags) flags->push_back(sprites::Flag(f.stripes, f.horizontal));

  auto& persons = content.Owner().AddComponent<PersonManager>();
  persons.currency = refs.currency;
  persons.gameConfigs = refs.gameConfigs;
  persons.climb = climb;
  if (refs.content) persons.textSourceData = refs.content->names;
  persons.flags = flags;
  // A spacer first: the rows are children 1 and on, so child 45 is the row of the stored rank.
  engine::CreateUiElement("Top", content).SetSizeDelta({0, 8});
  for (int i = 0; i < kRows; ++i) {
    RectTransform& row = engine::CreateUiElement("Row" + std::to_string(i), content);
    row.SetSizeDelta({0, kRowHeight});
    AddImage(row, sprites::Panel(64, 64, 18), {0.2f, 0.26f, 0.45f, 1}).SetRaycastTarget(false);
    RowLabels labels = BuildRowContents(row, palette::kText, palette::kVolt);
    auto& panel = row.Owner().AddComponent<PersonPanel>();
    panel.rank = labels.rank;
    panel.name = labels.name;
    panel.currency = labels.coins;
    panel.flag = labels.flag;
    panel.diamondImage = &labels.coin->Owner();
    panel.flags = flags.get();
    persons.rows.push_back(&panel);
  }

  // The player's own row, held at the viewport's middle while the list moves under it.
  RectTransform& you = *Card(viewport, "You", palette::kVolt, at::kCentre, {486, kRowHeight + 10}, {0, 0}, 22)
                            .GetRectTransform();
  RowLabels mine = BuildRowContents(you, palette::kInk, palette::kInk, 8);
  mine.flag->Owner().SetActive(false);
  mine.name->Owner().SetActive(false);
  Translated(you, "You", "Leaderboard.You", Style(30, palette::kText), at::kLeft, {150, 44}, {258, 0},
             refs.gameConfigs)
      .SetAlignment(engine::TextAlign::Left);
  PopIn(you, 0.2f).fromScale = 0.7f;

  auto& board = screen.Owner().AddComponent<LeaderBoardManager>();
  board.currency = refs.currency;
  board.gameConfigs = refs.gameConfigs;
  board.scrollView = &scroll;
  board.container = &content;
  board.playerRank = mine.rank;
  board.playerCurrency = mine.coins;
  board.onGameWon = refs.onGameWon;

  ButtonParts next = MakeButton(card, "Continue", palette::kBlue, at::kBottom, {330, 86}, {0, 64});
  Translated(*next.rect, "Text", climb ? "Result.Continue" : "Menu.Back", Style(34), at::kCentre, {300, 52}, {0, 3},
             refs.gameConfigs);
  auto& panel = screen.Owner().AddComponent<LeaderboardPanel>();
  panel.continueButton = next.button;

  screen.Owner().SetActive(false);
  return {&screen.Owner(), &panel};
}

}  // namespace game::screens
