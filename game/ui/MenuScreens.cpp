// The menu's spending side: the upgrade shop along the bottom, the
// reward-battery offer, the offline-earnings badge and the welcome-back panel.
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/Upgrade.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/CollectionParts.h"
#include "game/ui/Entrance.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiSprites.h"

#include <fmt/format.h>

namespace game::screens {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;

namespace {

TextStyle Style(float size, engine::Color color = palette::kText, float outline = 2.5f) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.outline = outline;
  return s;
}

// What differs between the three upgrade cards; the layout is shared. name becomes the card
// object's name, term is the key of the translated title, and accent tints only the glow behind
// the icon.
struct UpgradeCardLook {
  const char* name;
  const char* term;
  engine::Sprite icon;
  engine::Color accent;
};

constexpr Vec2 kCardSize{162, 200};
constexpr float kRowY = 173;  // the shop row's centre above the bottom edge, clear of the banner

// One shop card: icon, name and level above a price strip that turns into a
// free-level strip for an advertisement; a shade over all while unaffordable.
UpgradeButton& BuildUpgradeCard(RectTransform& row, const UpgradeCardLook& look, float x, Upgrade* upgrade,
                                const ScreenRefs& refs) {
  ButtonParts face = MakeButton(row, look.name, palette::kCard, at::kCentre, kCardSize, {x, 0});
  RectTransform& card = *face.rect;
  auto& button = card.Owner().AddComponent<UpgradeButton>();
  button.button = face.button;
  button.upgrade = upgrade;
  button.currency = refs.currency;
  button.gameConfigs = refs.gameConfigs;

  engine::Image& well = Card(card, "IconWell", palette::kCardDeep, at::kTop, {64, 64}, {0, -40}, 32);
  well.SetRaycastTarget(false);
  Picture(*well.GetRectTransform(), "Glow", sprites::Glow(), {look.accent.r, look.accent.g, look.accent.b, 0.45f},
          at::kCentre, {84, 84});
  Picture(*well.GetRectTransform(), "Icon", look.icon, palette::kText, at::kCentre, {44, 44});
  Translated(card, "Title", look.term, Style(22), at::kTop, {150, 30}, {0, -88}, refs.gameConfigs)
      .SetShrinkToFit(true, 14);
  button.currentLevelText = &Text(card, "Level", "", Style(19, palette::kMuted, 1.5f), at::kTop, {150, 26}, {0, -112});

  engine::Image& price = Card(card, "Price", palette::kVolt, at::kBottom, {140, 46}, {0, 27}, 23);
  price.SetRaycastTarget(false);
  RectTransform& priceRect = *price.GetRectTransform();
  Picture(priceRect, "Coin", sprites::Coin(), palette::kText, at::kLeft, {34, 34}, {24, 1});
  button.requiredCurrenyText =
      &Text(priceRect, "Amount", "", Style(26, palette::kText, 3.0f), at::kLeft, {92, 36}, {88, 1});
  button.priceContainer = &price.Owner();

  // The advertisement look: the free level, and above it what the level costs in coins.
  RectTransform& rewarded = Fill(card, "Rewarded");
  engine::Image& free = Card(rewarded, "Free", palette::kGreen, at::kBottom, {140, 46}, {0, 27}, 23);
  free.SetRaycastTarget(false);
  RectTransform& freeRect = *free.GetRectTransform();
  Picture(freeRect, "Ad", sprites::AdBadge(), palette::kText, at::kLeft, {32, 32}, {24, 1});
  Translated(freeRect, "Text", "Upgrade.Free", Style(24), at::kLeft, {92, 34}, {88, 1}, refs.gameConfigs)
      .SetShrinkToFit(true, 14);
  engine::Image& coin = Picture(rewarded, "Coin", sprites::Coin(), palette::kText, at::kTop, {22, 22}, {-24, -138});
  coin.SetRaycastTarget(false);
  engine::Label& cost = Text(rewarded, "Price", "", Style(19, palette::kMuted, 1.5f), at::kTop, {90, 24}, {20, -138});
  auto& pair = rewarded.Owner().AddComponent<parts::IconBeforeText>();
  pair.icon = coin.GetRectTransform();
  pair.label = &cost;
  pair.gap = 5;
  button.rewardedPriceText = &cost;
  rewarded.Owner().SetActive(false);
  button.rewardedContainer = &rewarded.Owner();

  // Passes presses through: a shaded card that was just granted a free level stays clickable.
  engine::Image& shade = Card(card, "Fader", {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f}, at::kCentre,
                              kCardSize, {0, 0}, 30);
  shade.SetRaycastTarget(false);
  shade.Owner().SetActive(false);
  button.fader = &shade.Owner();
  return button;
}

}  // namespace

void BuildMenuShop(RectTransform& screen, const ScreenRefs& refs, GameScreens& out, MainMenu& menu) {
  if (!refs.upgradeBatteryCount || !refs.upgradeBatteryPower || !refs.upgradeOfflineEarning) return;
  // Between the banner strip and the start button.
  RectTransform& row = Element(screen, "UpgradeContainer", at::kBottom, {3 * kCardSize.x + 24, kCardSize.y}, {0, kRowY});
  SlideIn(row, {0, -420}, 0.1f, 0.45f);  // up from below the screen
  auto& shop = row.Owner().AddComponent<UpgradeContainer>();
  shop.gameConfigs = refs.gameConfigs;
  shop.upgradeBatteryCount = refs.upgradeBatteryCount;
  shop.upgradeBatteryPower = refs.upgradeBatteryPower;
  shop.upgradeOfflineEarning = refs.upgradeOfflineEarning;
  const float step = kCardSize.x + 12;
  UpgradeButton& count = BuildUpgradeCard(row, {"BatteryCount", "Upgrade.BatteryCount", sprites::Battery(), palette::kGreen},
                                          -step, refs.upgradeBatteryCount, refs);
  UpgradeButton& power = BuildUpgradeCard(row, {"BatteryPower", "Upgrade.BatteryPower", sprites::Bolt(), palette::kVolt},
                                          0, refs.upgradeBatteryPower, refs);
  UpgradeButton& offline = BuildUpgradeCard(
      row, {"OfflineEarning", "Upgrade.OfflineEarning", sprites::Coin(), palette::kOrange}, step,
      refs.upgradeOfflineEarning, refs);
  shop.upgradeBatteryCountButton = &count;
  shop.upgradeBatteryPowerButton = &power;
  shop.upgrageOfflineEarningButton = &offline;
  out.upgradeShop = &shop;
  out.upgradeButtons = {&count, &power, &offline};

  menu.panelRules.push_back({&row.Owner(), 0});
  menu.buttonRules.push_back({&count.Owner(), 0});
  menu.buttonRules.push_back({&power.Owner(), 1});
  menu.buttonRules.push_back({&offline.Owner(), 2});

  // What the offline-earning level pays per hour away, over the card that raises it.
  constexpr engine::Color kPill{palette::kCardDeep.r, palette::kCardDeep.g, palette::kCardDeep.b, 0.85f};
  engine::Image& badge = Card(screen, "OfflineEarning", kPill, at::kBottom, {kCardSize.x, 56},
                              {step, kRowY + kCardSize.y / 2 + 44}, 28);  // clear of the card's pulse
  badge.SetRaycastTarget(false);
  RectTransform& badgeRect = *badge.GetRectTransform();
  PopIn(badgeRect, 0.35f, 0.3f).fromScale = 0;
  Picture(badgeRect, "Coin", sprites::Coin(), palette::kText, at::kLeft, {34, 34}, {28, 0});
  engine::Label& rate = Text(badgeRect, "Rate", "", Style(24, palette::kVolt), at::kLeft, {100, 28}, {102, 9});
  rate.SetShrinkToFit(true, 14);
  Translated(badgeRect, "PerHour", "Offline.PerHour", Style(17, palette::kMuted, 1.5f), at::kLeft, {100, 22},
             {102, -14}, refs.gameConfigs)
      .SetShrinkToFit(true, 11);
  engine::Weak<engine::Label> weakRate = &rate;
  UpgradeOfflineEarning* earning = refs.upgradeOfflineEarning;
  engine::streams::EveryValueChanged<int>([earning] { return static_cast<int>(earning->CurrentValue()); })
      .Subscribe([weakRate](const int& perHour) {
        if (auto* l = weakRate.Get()) l->SetText(fmt::format("+{}", perHour));
      })
      .AddTo(badge.Owner());
  menu.panelRules.push_back({&badge.Owner(), 2});
  out.offlineEarningArea = &badge.Owner();
  // Panels show once the level is there and the rules have been applied.
  row.Owner().SetActive(false);
  badge.Owner().SetActive(false);
}

void BuildRewardBatteryButton(RectTransform& screen, const ScreenRefs& refs, GameScreens& out, MainMenu& menu) {
  // In the left column, under the settings and above the cross-promotion's spot.
  ButtonParts reward = MakeRoundButton(screen, "RewardBattery", palette::kGreen, sprites::Battery(), at::kTopLeft, 104,
                                       {78, -238});
  Picture(*reward.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {34, 34}, {-36, 38});
  Text(*reward.rect, "Amount", fmt::format("+{}", MainMenu::kRewardBatteries), Style(30), at::kCentre, {90, 40},
       {0, -66});
  engine::tweens::Scale(reward.rect->GetTransform(), 1.08f, 0.6f)
      .WithEase(engine::Ease::InOutSine)
      .WithLoops(-1, engine::LoopType::Yoyo);
  menu.rewardBatteryButton = reward.button;
  menu.buttonRules.push_back({&reward.rect->Owner(), 3});
  out.rewardBatteryButton = reward.button;
  (void)refs;
}

engine::SceneObject& BuildWelcomeBack(RectTransform& parent, const ScreenRefs& refs) {
  RectTransform& screen = Fill(parent, "WelcomeBack");
  auto& handler = screen.Owner().AddComponent<OfflineEarningHandler>();
  handler.offlineEarnings = refs.offlineEarnings;
  // The handler stays active to find the hours due; the panel under it shows them and pays them.
  RectTransform& panel = Fill(screen, "Panel");
  panel.Owner().AddComponent<engine::UiGroup>();  // faded out on Collect
  Dim(panel);
  RectTransform& card = *Card(panel, "Card", palette::kCard, at::kCentre, {440, 470}, {0, 20}, 34).GetRectTransform();
  Translated(card, "Title", "Offline.WelcomeBack", Style(42, palette::kVolt), at::kTop, {400, 60}, {0, -58},
             refs.gameConfigs);
  engine::Label& description = Text(card, "Description", "", Style(26, palette::kMuted, 2.0f), at::kTop, {390, 40},
                                    {0, -116});
  Picture(card, "Glow", sprites::Glow(), {1.0f, 0.85f, 0.3f, 0.4f}, at::kTop, {220, 220}, {0, -214});
  Picture(card, "Coin", sprites::Coin(), palette::kText, at::kTop, {110, 110}, {0, -214});
  engine::Image& well = Card(card, "Earned", palette::kCardDeep, at::kTop, {260, 70}, {0, -314}, 26);
  well.SetRaycastTarget(false);
  engine::Label& earned =
      Text(*well.GetRectTransform(), "Amount", "0", Style(46, palette::kVolt), at::kCentre, {230, 60}, {0, 0});

  ButtonParts collect = MakeButton(card, "Collect", palette::kGreen, at::kTop, {300, 86}, {0, -408});
  Translated(*collect.rect, "Text", "Offline.Collect", Style(34), at::kCentre, {270, 56}, {0, 3}, refs.gameConfigs);
  handler.collectButton = collect.button;

  handler.root = &panel.Owner();
  handler.description = &description;
  handler.earnedCoinText = &earned;
  handler.card = &card.Owner();
  panel.Owner().SetActive(false);
  return panel.Owner();
}

}  // namespace game::screens
