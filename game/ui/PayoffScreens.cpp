// The finish's tally: a card on the left under the key badge that counts the
// batteries the finish takes and the coins it pays, out of the way of the
// coins streaming up to the counter on the right; a "+15" beside it when the
// extra-battery offer pays.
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

// The card colour with its alpha lowered to 0.88, so a little of the scene shows through.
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
  // On the left, clear of the coins streaming to the counter.
  RectTransform& tally = Element(layer, "FinishTally", at::kTopLeft, {210, 146}, {120, -172});
  PopIn(tally, 0, 0.4f).fromScale = 0.3f;

  engine::Image& batteries = Card(tally, "Batteries", kPill, at::kTop, {200, 72}, {0, -36}, 36);
  batteries.SetRaycastTarget(false);
  RectTransform& row = *batteries.GetRectTransform();
  Picture(row, "Glow", sprites::Glow(), {0.5f, 1.0f, 0.45f, 0.45f}, at::kLeft, {96, 96}, {42, 0});
  Picture(row, "Battery", sprites::Battery(), palette::kText, at::kLeft, {56, 56}, {42, 0});
  out.tallyBatteries = &Text(row, "Count", "x0", Number(40, palette::kText), at::kLeft, {118, 60}, {136, 2});

  engine::Image& coins = Card(tally, "Coins", kPill, at::kTop, {200, 60}, {0, -114}, 30);
  coins.SetRaycastTarget(false);
  RectTransform& coinRow = *coins.GetRectTransform();
  Picture(coinRow, "Coin", sprites::Coin(), palette::kText, at::kLeft, {44, 44}, {34, 0});
  out.tallyCoins = &Text(coinRow, "Amount", "+0", Number(34, palette::kVolt), at::kLeft, {130, 50}, {128, 2});
  PopIn(coinRow, 0.15f, 0.3f).fromScale = 0;
  out.tallyCoinRow = &coinRow.Owner();

  engine::Label& callout = Text(tally, "Extra", "+" + std::to_string(ExtraBatteryPanel::kBatteries), Number(54, palette::kGreen), at::kTop, {130, 76}, {170, -36});
  PopIn(*callout.GetRectTransform(), 0, 0.35f).fromScale = 0;
  out.tallyCallout = &callout.Owner();

  tally.Owner().SetActive(false);
  out.finishTally = &tally.Owner();
}

}  // namespace game::screens
