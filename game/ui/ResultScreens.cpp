// The dialogs that end or pause a run: the extra-battery offer and the win
// and loss screens. Each button shows what it pays or costs.
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinReward.h"
#include "game/ui/ExtraBatteryPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/SuccessPanel.h"
#include "game/ui/Entrance.h"
#include "game/ui/UiSprites.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace game::screens {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;

namespace {

// The shade fades in and the card pops up over it.
RectTransform& DialogCard(RectTransform& screen, Vec2 size, float y) {
  // The shade is added before the card so that it lies behind it.
  FadeIn(Dim(screen));
  RectTransform& card = *Card(screen, "Card", palette::kCard, at::kCentre, size, {0, y}, 34).GetRectTransform();
  PopIn(card, 0.05f, 0.4f).fromScale = 0.55f;
  return card;
}

// The dialog's pieces pop one after another once the card is up, unseen until their turn.
void Stagger(std::initializer_list<RectTransform*> parts, float first = 0.12f, float step = 0.08f) {
  // With the defaults, a list of five starts its parts at 0.12, 0.20, 0.28, 0.36 and 0.44 seconds.
  float delay = first;
  for (RectTransform* part : parts) {
    if (part) PopIn(*part, delay, 0.32f).fromScale = 0;
    // Runs for a null part too, so leaving one out keeps the timing of the rest.
    delay += step;
  }
}

TextStyle Style(float size, engine::Color color = palette::kText) {
  TextStyle s;
  s.size = size;
  s.color = color;
  return s;
}

// The needle's dial: zones x2, x5, x3, x2 from 0 down to the end of the
// swing. The needle points along 160° (left, a little up) at rotation 0 and
// turns clockwise to 20°.
void BuildDial(RectTransform& card, CoinReward& reward) {
  constexpr float kRestAngle = 160;  // screen angle of the needle at rotation 0
  constexpr float kRadius = 150;
  // A point of no size: the rings, labels and needle are placed around it, so the polar offsets
  // below can be used as they are.
  RectTransform& hub = Element(card, "Dial", at::kTop, {0, 0}, {0, -330});

  // One coloured arc of the dial. The rotations are zero or negative, as the needle turns
  // clockwise, which is why from is the greater.
  struct Zone {
    float from, to;  // needle rotations, from > to
    int multiplier;
    engine::Color color;
  };
  const engine::Color blue{0.25f, 0.6f, 1.0f}, yellow{1.0f, 0.83f, 0.15f}, orange{1.0f, 0.5f, 0.15f};
  // Each zone starts where the one before ends, so the arcs cover the whole swing without overlap.
  // This needs the blue, yellow and orange limits to fall in that order between 0 and kSwing. The
  // limits are read from reward, so the picture agrees with its numbers; the multipliers and
  // colours are set here.
  const Zone zones[] = {{0, static_cast<float>(reward.blueArea), 2, blue},
                        {static_cast<float>(reward.blueArea), static_cast<float>(reward.yellowArea), 5, yellow},
                        {static_cast<float>(reward.yellowArea), static_cast<float>(reward.orangeArea), 3, orange},
                        {static_cast<float>(reward.orangeArea), CoinReward::kSwing, 2, blue}};
  constexpr float kGap = 1.2f;  // degrees left dark between zones
  // A dark band behind the zones, a little longer than the swing.
  engine::Image& back =
      Picture(hub, "Back", sprites::Ring(0.36f), palette::kCardDeep, at::kCentre, {kRadius * 2 + 16, kRadius * 2 + 16});
  back.SetType(engine::ImageType::Filled);
  back.SetFillMethod(engine::FillMethod::Radial);
  // kSwing is negative, -140 for a needle going from 160° to 20°, so the band spans 148 degrees, a
  // fill of about 0.41.
  back.SetFillAmount((-CoinReward::kSwing + 8) / 360.0f);
  // Starts 4 degrees before the swing, at 164°, and so ends 4 after it, at 16°. The 90 comes off
  // because an unturned fill starts at the top, which is 90° on screen.
  back.GetTransform().SetLocalEulerAngles({0, 0, kRestAngle + 4 - 90});
  for (const Zone& z : zones) {
    // From needle rotation to screen angle: the last zone, ending at -140, has its low end at 160
    // - 140 = 20°.
    const float high = kRestAngle + z.from, low = kRestAngle + z.to;
    engine::Image& band = Picture(hub, "x" + std::to_string(z.multiplier), sprites::Ring(0.3f), z.color, at::kCentre,
                                  {kRadius * 2, kRadius * 2});
    band.SetType(engine::ImageType::Filled);
    band.SetFillMethod(engine::FillMethod::Radial);
    // The gap is taken half from each end: the arc is 1.2 degrees short and its start is turned
    // 0.6 further in, so neighbours are parted evenly.
    band.SetFillAmount((high - low - kGap) / 360.0f);
    // A radial fill sweeps clockwise from the top; turn the top to the zone's start.
    band.GetTransform().SetLocalEulerAngles({0, 0, high - kGap * 0.5f - 90});
    // The label goes on the zone's middle angle, 150 * 0.85 = 127.5 from the hub; cos and sin need
    // the angle in radians.
    const float mid = (high + low) * 0.5f * engine::kDeg2Rad, r = kRadius * 0.85f;
    Text(hub, "Label", "x" + std::to_string(z.multiplier), Style(26), at::kCentre, {60, 34},
         {std::cos(mid) * r, std::sin(mid) * r});
  }
  RectTransform& base = Element(hub, "NeedleBase", at::kCentre, {0, 0});
  // The fixed base takes up the offset, so the indicator inside it can be turned by plain swing
  // values: the picture points up, the base adds 70°, and rotation 0 shows as 160°. At -70 the
  // needle stands upright.
  base.GetTransform().SetLocalEulerAngles({0, 0, kRestAngle - 90});
  RectTransform& indicator = Element(base, "Indicator", at::kCentre, {0, 0});
  // The needle picture's hub sits 1/8 of its height above its bottom edge.
  Picture(indicator, "Needle", sprites::Needle(), {1.0f, 0.35f, 0.3f}, at::kCentre, {34, 170})
      .GetRectTransform()
      ->SetPivot({0.5f, 0.125f});
  // Drawn after the needle to cover its pivot.
  Picture(hub, "Cap", sprites::Circle(), palette::kInk, at::kCentre, {30, 30});
  Picture(hub, "CapLight", sprites::Circle(), palette::kText, at::kCentre, {18, 18});
  reward.indicator = &indicator.Owner();
}

}  // namespace

// A compact card low on the screen, over no dimming: the run stands still
// for the offer, and the payoff it interrupts stays in view above it.
ExtraBatteryPanel& BuildExtraBatteryOffer(RectTransform& parent, const ScreenRefs& refs) {
  RectTransform& screen = Fill(parent, "ExtraBatteryPanel");
  RectTransform& card = *Card(screen, "Card", palette::kCard, at::kBottom, {440, 250}, {0, 290}, 30).GetRectTransform();
  PopIn(card, 0.05f, 0.35f).fromScale = 0.55f;
  engine::Label& title = Translated(card, "Title", "Offer.ExtraBatteries", Style(34, palette::kVolt), at::kTop,
                                    {410, 48}, {0, -34}, refs.gameConfigs);
  Picture(card, "Glow", sprites::Glow(), {0.5f, 1.0f, 0.45f, 0.35f}, at::kLeft, {140, 140}, {62, 8});
  engine::Image& battery = Picture(card, "Battery", sprites::Battery(), palette::kText, at::kLeft, {84, 84}, {62, 8});
  engine::Label& amount = Text(card, "Amount", "+" + std::to_string(ExtraBatteryPanel::kBatteries),
                               Style(50, palette::kText), at::kLeft, {110, 72}, {158, 8});

  auto& panel = screen.Owner().AddComponent<ExtraBatteryPanel>();
  panel.onSpawnedExtraBatteries = refs.onSpawnedExtraBatteries;

  ButtonParts get = MakeButton(card, "Get", palette::kGreen, at::kRight, {196, 84}, {-112, 8});
  Picture(*get.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {44, 44}, {-58, 3});
  Translated(*get.rect, "Text", "Reward.Get", Style(34), at::kCentre, {110, 54}, {24, 3}, refs.gameConfigs);
  panel.rewardButton = get.button;

  ButtonParts no = MakeButton(card, "NoThanks", palette::kGrey, at::kBottom, {250, 54}, {0, 38});
  Translated(*no.rect, "Text", "Reward.NoThanks", Style(28), at::kCentre, {230, 42}, {0, 3}, refs.gameConfigs);
  panel.noThanksButton = no.button;
  Stagger({title.GetRectTransform(), battery.GetRectTransform(), amount.GetRectTransform(), get.rect, no.rect});

  screen.Owner().SetActive(false);
  return panel;
}

void BuildSuccessScreen(RectTransform& parent, const ScreenRefs& refs, GameScreens& out) {
  RectTransform& screen = Fill(parent, "SuccessPanel");
  RectTransform& card = DialogCard(screen, {460, 618}, 14);
  // The reward pays before the panel moves on: it hears the continue button first.
  auto& reward = screen.Owner().AddComponent<CoinReward>();
  auto& success = screen.Owner().AddComponent<SuccessPanel>();
  reward.currency = refs.currency;

  engine::Label& title = Translated(card, "Title", "Result.LevelComplete", Style(44, palette::kVolt), at::kTop,
                                    {420, 62}, {0, -56}, refs.gameConfigs);
  engine::Image& well = Card(card, "Earned", palette::kCardDeep, at::kTop, {300, 82}, {0, -134}, 26);
  well.SetRaycastTarget(false);
  Picture(*well.GetRectTransform(), "Coin", sprites::Coin(), palette::kText, at::kCentre, {58, 58}, {-62, 0});
  success.collectedCoinText =
      &Text(*well.GetRectTransform(), "Amount", "0", Style(50, palette::kVolt), at::kCentre, {170, 66}, {38, 0});

  // Needs the reward component to exist with its zone limits set, as they are read once here; a
  // later change would not move the arcs. In return it sets reward.indicator, the object that
  // turns the needle.
  BuildDial(card, reward);

  ButtonParts get = MakeButton(card, "Reward", palette::kGreen, at::kTop, {370, 102}, {0, -424});
  Picture(*get.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {50, 50}, {-142, 3});
  Translated(*get.rect, "Text", "Reward.Get", Style(34), at::kCentre, {132, 52}, {-50, 3}, refs.gameConfigs);
  Picture(*get.rect, "Coin", sprites::Coin(), palette::kText, at::kCentre, {44, 44}, {40, 3});
  reward.adRewardTextField = &Text(*get.rect, "Amount", "0", Style(42), at::kCentre, {104, 60}, {118, 3});
  reward.rewardButton = get.button;

  ButtonParts next = MakeButton(card, "Continue", palette::kBlue, at::kTop, {330, 80}, {0, -546});
  Translated(*next.rect, "Text", "Result.Continue", Style(30), at::kCentre, {170, 48}, {-60, 3}, refs.gameConfigs);
  Picture(*next.rect, "Coin", sprites::Coin(), palette::kText, at::kCentre, {36, 36}, {50, 3});
  reward.defaultRewardTextField = &Text(*next.rect, "Amount", "0", Style(30), at::kCentre, {90, 48}, {108, 3});
  // One button goes to both components: a single press has to reach the payment as well as the
  // panel.
  reward.continueButton = next.button;
  success.continueButton = next.button;

  // Continue is left out, because a staggered delay counted from the opening would be over by the
  // time it shows.
  Stagger({title.GetRectTransform(), well.GetRectTransform(), get.rect});
  PopIn(*next.rect, 0, 0.32f);  // shown late: it pops as it appears
  // Added after the card, so it covers the dialog.
  success.successFader = &AddLeavingFader(screen);

  screen.Owner().SetActive(false);
  out.successScreen = &screen.Owner();
  out.successPanel = &success;
  out.coinReward = &reward;
  // Addresses of members, so these stay valid only as long as the components on this screen live.
  out.onClickContinue = &success.onClickContinueButton;
  out.onRewardSuccess = &reward.onRewardSuccess;
}

void BuildFailScreen(RectTransform& parent, const ScreenRefs& refs, GameScreens& out) {
  RectTransform& screen = Fill(parent, "FailPanel");
  RectTransform& card = DialogCard(screen, {440, 480}, 20);
  auto& panel = screen.Owner().AddComponent<FailPanel>();
  engine::Label& title = Translated(card, "Title", "Result.LevelFailed", Style(44, {1.0f, 0.5f, 0.45f}), at::kTop,
                                    {400, 62}, {0, -58}, refs.gameConfigs);
  engine::Image& battery =
      Picture(card, "Battery", sprites::FlatBattery(), palette::kText, at::kTop, {140, 140}, {0, -176});

  ButtonParts skip = MakeButton(card, "SkipLevel", palette::kPurple, at::kTop, {350, 94}, {0, -316});
  Picture(*skip.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {52, 52}, {-128, 3});
  Translated(*skip.rect, "Text", "Result.SkipLevel", Style(34), at::kCentre, {230, 56}, {28, 3}, refs.gameConfigs);
  panel.skipLevelButton = skip.button;

  ButtonParts restart = MakeButton(card, "Restart", palette::kOrange, at::kTop, {300, 84}, {0, -420});
  Translated(*restart.rect, "Text", "Result.Restart", Style(34), at::kCentre, {260, 56}, {0, 3}, refs.gameConfigs);
  panel.restartButton = restart.button;
  // With the card from its first frame, not after it: the card never shows empty.
  float delay = 0;
  for (RectTransform* part : {title.GetRectTransform(), battery.GetRectTransform(), skip.rect}) {
    PopIn(*part, delay, 0.32f).fromScale = 0.5f;
    delay += 0.04f;
  }
  PopIn(*restart.rect, 0, 0.32f);  // shown late: it pops as it appears

  screen.Owner().SetActive(false);
  out.failScreen = &screen.Owner();
  out.failPanel = &panel;
  out.restartButton = restart.button;
  out.onSkipLevel = &panel.onRewardComplete;
}

}  // namespace game::screens
