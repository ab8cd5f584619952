// The finish's tally: a card under the progress bar that counts the
// batteries reaching the end gate and, at a bulb finish, the coins they turn
// into; a "+15" beside it when the extra-battery offer pays.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Entrance.h"
#include "game/ui/ExtraBatteryPanel.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiSprites.h"

#include <string>

namespace game::screens {

using engine::RectTransform;
using namespace ui;

namespace {

constexpr engine::Color kPill{palette::kCardDeep.r, palette::kCardDeep.g, palette::kCardDeep.b, 0.88f};

TextStyle Number(float size, engine::Color color) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.outline = 3.5f;
  return s;
}

}  // namespace

void BuildFinishTally(RectTransform& parent, const ScreenRefs& /*refs*/, GameScreens& out) {
  // The finish shows and hides the tally; its layer hides it all between runs (RunLayers).
  RectTransform& layer = Fill(parent, "TallyLayer");
  out.tallyLayer = &layer.Owner();
  RectTransform& tally = Element(layer, "FinishTally", at::kTop, {360, 170}, {0, -196});
  PopIn(tally, 0, 0.4f).fromScale = 0.3f;

  engine::Image& batteries = Card(tally, "Batteries", kPill, at::kTop, {220, 84}, {0, -42}, 42);
  batteries.SetRaycastTarget(false);
  RectTransform& row = *batteries.GetRectTransform();
  Picture(row, "Glow", sprites::Glow(), {0.5f, 1.0f, 0.45f, 0.45f}, at::kLeft, {110, 110}, {48, 0});
  Picture(row, "Battery", sprites::Battery(), palette::kText, at::kLeft, {64, 64}, {48, 0});
  out.tallyBatteries = &Text(row, "Count", "x0", Number(44, palette::kText), at::kLeft, {124, 64}, {146, 2});

  engine::Image& coins = Card(tally, "Coins", kPill, at::kTop, {200, 66}, {0, -130}, 33);
  coins.SetRaycastTarget(false);
  RectTransform& coinRow = *coins.GetRectTransform();
  Picture(coinRow, "Coin", sprites::Coin(), palette::kText, at::kLeft, {48, 48}, {38, 0});
  out.tallyCoins = &Text(coinRow, "Amount", "+0", Number(36, palette::kVolt), at::kLeft, {120, 52}, {128, 2});
  PopIn(coinRow, 0.15f, 0.3f).fromScale = 0;
  out.tallyCoinRow = &coinRow.Owner();

  engine::Label& callout = Text(tally, "Extra", "+" + std::to_string(ExtraBatteryPanel::kBatteries), Number(58, palette::kGreen), at::kTop, {140, 80}, {170, -42});
  PopIn(*callout.GetRectTransform(), 0, 0.35f).fromScale = 0;
  out.tallyCallout = &callout.Owner();

  tally.Owner().SetActive(false);
  out.finishTally = &tally.Owner();
}

}  // namespace game::screens
