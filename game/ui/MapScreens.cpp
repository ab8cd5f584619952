// The station map's screens and the menu's buttons for the collections.
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/StationMap.h"
#include "game/text/LocalizationManager.h"
#include "game/text/LocalizedText.h"
#include "game/content/CollectionContent.h"
#include "game/ui/CollectionParts.h"
#include "game/ui/Entrance.h"
#include "game/ui/CollectionScreens.h"
#include "game/ui/CollectionSprites.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiSprites.h"

namespace game::screens {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;
using parts::Style;

namespace {

// Round button in the top left corner with a "<" drawn as text, since the sprite passed in is
// empty.
ButtonParts BackButton(RectTransform& parent) {
  ButtonParts back = MakeRoundButton(parent, "Back", palette::kCardDeep, {}, at::kTopLeft, 62, {48, -122});
  // The face's first child is switched off to leave the place to the arrow; the count is checked
  // first because a face without children has nothing to hide.
  if (back.face->GetTransform().ChildCount() > 0) back.face->GetTransform().GetChild(0)->Owner().SetActive(false);
  Text(*back.rect, "Arrow", "<", Style(40), at::kCentre, {60, 60}, {-2, 3});
  return back;
}

}  // namespace

void StationGoal::Refresh() {
  int open = 0;
  for (const auto& s : stations) open += s && s.Get()->IsUnlocked() ? 1 : 0;
  if (open == unlocked_) return;
  unlocked_ = open;
  const int all = static_cast<int>(stations.size());
  if (auto* label = text.Get())
    label->SetText(open >= all ? engine::FormatTranslation("Map.Complete", "Every station is yours!", {})
                               : engine::FormatTranslation("Map.Goal", "{0}/{1} stations",
                                                           {std::to_string(open), std::to_string(all)}));
  if (auto* bar = fill.Get()) bar->SetFillAmount(all > 0 ? static_cast<float>(open) / static_cast<float>(all) : 0);
}

MapScreenParts BuildMapScreen(RectTransform& parent, const CollectionRefs& refs) {
  RectTransform& screen = Fill(parent, "MapScreen");
  engine::Image& banner = Card(screen, "Banner", {0.09f, 0.12f, 0.24f, 0.85f}, at::kTop, {340, 70}, {0, -124}, 35);
  banner.SetRaycastTarget(false);
  SlideIn(*banner.GetRectTransform(), {0, 220});
  Picture(*banner.GetRectTransform(), "Pin", sprites::MapPin(), palette::kText, at::kLeft, {56, 56}, {38, 0});
  Translated(*banner.GetRectTransform(), "Title", "Map.Title", Style(34, palette::kVolt), at::kCentre, {250, 48},
             {26, 0}, refs.gameConfigs);
  // The goal: how many stations are open, under the title.
  engine::Image& goalCard = Card(screen, "Goal", {0.09f, 0.12f, 0.24f, 0.85f}, at::kTop, {260, 62}, {0, -196}, 24);
  goalCard.SetRaycastTarget(false);
  SlideIn(*goalCard.GetRectTransform(), {0, 260}, 0.08f);
  RectTransform& goalRect = *goalCard.GetRectTransform();
  auto& goal = screen.Owner().AddComponent<StationGoal>();
  goal.text = &Text(goalRect, "Text", "", Style(24, palette::kText), at::kTop, {240, 30}, {0, -20});
  goal.text->SetShrinkToFit(true, 14);
  goal.text->SetFont(ScreenFont(refs.gameConfigs, LocalizationManager::Instance().GetCurrentLanguage()));
  engine::Image& track = Card(goalRect, "Track", palette::kCardDeep, at::kBottom, {200, 14}, {0, 13}, 7);
  track.SetRaycastTarget(false);
  engine::Image& fill = Card(*track.GetRectTransform(), "Fill", palette::kVolt, at::kCentre, {194, 8}, {0, 0}, 4);
  fill.SetRaycastTarget(false);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  goal.fill = &fill;

  engine::Image& hint = Card(screen, "Hint", {0.05f, 0.07f, 0.14f, 0.7f}, at::kBottom, {320, 58}, {0, 120}, 29);
  hint.SetRaycastTarget(false);
  Picture(*hint.GetRectTransform(), "Tap", sprites::Tap(), palette::kText, at::kLeft, {46, 46}, {36, 0});
  Translated(*hint.GetRectTransform(), "Text", "Map.Hint", Style(28), at::kCentre, {230, 44}, {22, 0}, refs.gameConfigs)
      .SetShrinkToFit(true, 16);
  engine::tweens::Scale(hint.GetTransform(), 1.05f, 0.8f).WithEase(engine::Ease::InOutSine).WithLoops(-1, engine::LoopType::Yoyo);
  ButtonParts back = BackButton(screen);
  screen.Owner().SetActive(false);
  return {&screen.Owner(), back.button, &goal};
}

CloseUpParts BuildStationCloseUp(RectTransform& parent, const StationData& station, const CollectionRefs& refs,
                                 engine::SceneObject* mapScreen) {
  RectTransform& screen = Fill(parent, "CloseUp " + station.name);
  // Its own header and way back stand where the map's are.
  screen.Owner().AddComponent<parts::HidesWhileShown>().hidden = {mapScreen};
  // Presses around the card stay on this screen.
  AddImage(screen, {}, {0, 0, 0, 0});
  RectTransform& card = *Card(screen, "Card", {0.09f, 0.12f, 0.24f, 0.9f}, at::kBottom, {440, 190}, {0, 190}, 34)
                             .GetRectTransform();
  PopIn(card).fromScale = 0.8f;
  Text(card, "Name", station.name, Style(44, palette::kVolt), at::kTop, {400, 60}, {0, -48});
  engine::Image& check = Picture(card, "Check", sprites::Check(), palette::kText, at::kCentre, {44, 44}, {-90, -22});
  check.SetRaycastTarget(false);
  Translated(card, "State", "Map.Unlocked", Style(30, palette::kGreen), at::kCentre, {200, 44}, {30, -22},
             refs.gameConfigs);
  ButtonParts back = BackButton(screen);
  screen.Owner().SetActive(false);
  return {&screen.Owner(), back.button};
}

MenuButtons BuildCollectionButtons(RectTransform& startScreen) {
  // A column on the right, under the coin counter.
  MenuButtons out;
  RectTransform& column = Element(startScreen, "Collections", at::kTopRight, {90, 300}, {-56, -270});
  auto add = [&column](const char* name, engine::Color color, const engine::Sprite& icon, float y) {
    ButtonParts b = MakeRoundButton(column, name, color, icon, at::kTop, 80, {0, y});
    // Lower buttons start later: y of -40, -136 and -232 gives delays of 0.14, 0.236 and 0.332
    // seconds, so the column pops in from the top down.
    PopIn(*b.rect, 0.1f + -y / 1000.0f).fromScale = 0.7f;
    return b.button;
  };
  out.shop = add("SkinShopButton", palette::kPurple, sprites::Hanger(), -40);
  out.map = add("MapButton", palette::kGreen, sprites::MapPin(), -136);
  out.leaderboard = add("LeaderboardButton", palette::kOrange, sprites::Trophy(), -232);
  return out;
}

}  // namespace game::screens
