// The skin shop: a panel at the bottom with the two sets, the grid of six
// slots, the purchase and the coins-for-an-advertisement button; above it
// the shop's camera shows the selected skin on its stand.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/SkinShop.h"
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

constexpr float kPanelHeight = 500;

// The two set buttons: the one shown stands out in its colour, the other is
// a dark well with muted text, so the set on show reads at a glance.
class SetTabs : public engine::Component {
 public:
  engine::Weak<SkinManager> shop;
  ButtonParts common, rare;
  engine::Weak<engine::Label> commonText, rareText;

  void OnLateUpdate() override {
    const SkinManager* s = shop.Get();
    if (!s || shown_ == static_cast<int>(s->IsRare())) return;
    shown_ = static_cast<int>(s->IsRare());
    Look(common, commonText.Get(), palette::kBlue, !s->IsRare());
    Look(rare, rareText.Get(), palette::kPurple, s->IsRare());
  }

 private:
  static void Look(const ButtonParts& tab, engine::Label* text, engine::Color colour, bool active) {
    if (tab.face) tab.face->SetColor(active ? colour : palette::kCardDeep);
    if (text) text->SetColor(active ? palette::kText : palette::kMuted);
    if (tab.rect) tab.rect->GetTransform().SetLocalScale(engine::Vec3{active ? 1.0f : 0.94f});
  }
  int shown_ = -1;
};

// The purchase button once the set shown is all owned: dimmed, inert and
// saying so, instead of a price that presses to nothing.
class BuyButtonState : public engine::Component {
 public:
  engine::Weak<SkinManager> shop;
  ButtonParts buy;
  engine::Weak<engine::SceneObject> offer;  // the caption, coin and price
  engine::Weak<engine::SceneObject> allCollected;

  void OnLateUpdate() override {
    const SkinManager* s = shop.Get();
    if (!s) return;
    const int left = s->HasSkinsLeft(s->IsRare()) ? 1 : 0;
    if (left == shown_) return;
    shown_ = left;
    if (buy.button) buy.button->SetInteractable(left == 1);
    if (buy.face) buy.face->SetColor(left == 1 ? palette::kOrange : palette::kCardDeep);
    if (auto* o = offer.Get()) o->SetActive(left == 1);
    if (auto* a = allCollected.Get()) a->SetActive(left == 0);
  }

 private:
  int shown_ = -1;
};

// The room the stand is seen in: above the panel on a phone held upright;
// beside it, where the screen is wide enough to leave a column free.
class PreviewRoom : public engine::Component {
 public:
  static constexpr float kSideColumn = 300;  // canvas units beside the panel that make the side worth using
  engine::Weak<RectTransform> screen, panel;

  void OnLateUpdate() override {
    const RectTransform* s = screen.Get();
    const RectTransform* p = panel.Get();
    auto* room = Owner().GetComponent<RectTransform>();
    if (!s || !p || !room) return;
    const Vec2 size = s->Size();
    const float beside = (size.x - p->Size().x) / 2;
    const bool side = beside >= kSideColumn && size.x > size.y;
    if (side == side_ && size == laidOutFor_) return;
    side_ = side, laidOutFor_ = size;
    if (side)
      room->SetOffsets({16, 78}, {-(size.x / 2 + p->Size().x / 2 + 16), -160});
    else
      room->SetOffsets({16, 78 + kPanelHeight + 10}, {-16, -160});
  }

 private:
  bool side_ = false;
  Vec2 laidOutFor_{-1, -1};
};

}  // namespace

SkinShopParts BuildSkinShop(RectTransform& parent, const CollectionRefs& refs) {
  SkinShopParts parts;
  RectTransform& screen = Fill(parent, "SkinShop");
  FadeIn(screen, 0, 0.25f);
  // Takes the presses the panel does not: a tap beside it must not start the run.
  AddImage(screen, {}, {0, 0, 0, 0});
  auto& shop = screen.Owner().AddComponent<SkinManager>();
  shop.gameConfigs = refs.gameConfigs;
  shop.currency = refs.currency;
  shop.skinData = refs.skinData;
  shop.onExitShop = refs.onExitShop;

  engine::Label& title = Translated(screen, "Title", "Shop.Title", Style(44, palette::kVolt), at::kTop, {360, 60},
                                    {10, -122}, refs.gameConfigs);
  title.SetShrinkToFit(true, 24);
  SlideIn(*title.GetRectTransform(), {0, 240});
  ButtonParts back = MakeRoundButton(screen, "Back", palette::kCardDeep, sprites::Bolt(), at::kTopLeft, 62, {48, -122});
  // A back arrow reads better than the bolt: draw it over the face.
  if (back.face->GetTransform().ChildCount() > 0) back.face->GetTransform().GetChild(0)->Owner().SetActive(false);
  Text(*back.rect, "Arrow", "<", Style(40), at::kCentre, {60, 60}, {-2, 3});
  shop.backButton = back.button;

  // Clear of the banner advertisement along the bottom edge; the preview of
  // the skin shows between the title and the panel.
  RectTransform& panel = *Card(screen, "Panel", palette::kCard, at::kBottom, {520, kPanelHeight}, {0, 78 + kPanelHeight / 2}, 34)
                              .GetRectTransform();
  SlideIn(panel, {0, -700}, 0, 0.3f);  // up from below the screen
  RectTransform& preview = Element(screen, "Preview", at::kTop, {0, 0}, {0, 0});
  preview.SetAnchors({0, 0}, {1, 1});
  preview.SetOffsets({16, 78 + kPanelHeight + 10}, {-16, -160});
  auto& room = preview.Owner().AddComponent<PreviewRoom>();
  room.screen = &screen;
  room.panel = &panel;
  parts.preview = &preview;

  // The two sets.
  ButtonParts common = MakeButton(panel, "Common", palette::kBlue, at::kTop, {232, 62}, {-120, -44});
  engine::Label& commonText =
      Translated(*common.rect, "Text", "Shop.Common", Style(28), at::kCentre, {212, 42}, {0, 3}, refs.gameConfigs);
  commonText.SetShrinkToFit(true, 16);
  ButtonParts rare = MakeButton(panel, "Rare", palette::kPurple, at::kTop, {232, 62}, {120, -44});
  engine::Label& rareText =
      Translated(*rare.rect, "Text", "Shop.Rare", Style(28), at::kCentre, {212, 42}, {0, 3}, refs.gameConfigs);
  rareText.SetShrinkToFit(true, 16);
  shop.commonButton = common.button;
  shop.rareButton = rare.button;
  auto& tabs = panel.Owner().AddComponent<SetTabs>();
  tabs.shop = &shop;
  tabs.common = common;
  tabs.rare = rare;
  tabs.commonText = &commonText;
  tabs.rareText = &rareText;

  RectTransform& grid = *Card(panel, "Grid", palette::kCardDeep, at::kTop, {480, 300}, {0, -238}, 26).GetRectTransform();
  for (int s = 0; s < SkinManager::kSetSize; ++s) {
    const Vec2 at{(static_cast<float>(s % 3) - 1.0f) * 148.0f, s < 3 ? 71.0f : -71.0f};
    ButtonParts slot = MakeButton(grid, "Slot" + std::to_string(s), palette::kCard, at::kCentre, {132, 132}, at);
    auto& content = slot.rect->Owner().AddComponent<SkinContent>();
    content.button = slot.button;
    content.commonSkinSprite = sprites::SkinIcon(s);
    content.rareSkinSprite = sprites::SkinIcon(s + SkinManager::kSetSize);
    engine::Image& glow = Picture(*slot.rect, "Glow", sprites::Glow(), {1.0f, 0.95f, 0.5f, 0.95f}, at::kCentre, {180, 180});
    glow.SetRaycastTarget(false);
    glow.Owner().SetActive(false);
    content.glowImage = &glow.Owner();
    engine::Image& icon = Picture(*slot.rect, "Icon", content.commonSkinSprite, palette::kText, at::kCentre, {108, 108});
    icon.SetRaycastTarget(false);
    content.icon = &icon;
    engine::Image& mystery = Picture(*slot.rect, "Question", sprites::Circle(), {0.05f, 0.07f, 0.14f, 0.6f}, at::kCentre,
                                     {86, 86});
    mystery.SetRaycastTarget(false);
    Text(*mystery.GetRectTransform(), "Mark", "?", Style(60, palette::kMuted), at::kCentre, {76, 76}, {0, 2});
    content.questionMark = &mystery;
    engine::Image& check = Picture(*slot.rect, "Check", sprites::Check(), palette::kText, at::kCentre, {44, 44}, {40, 40});
    check.SetRaycastTarget(false);
    check.Owner().SetActive(false);
    content.checkmark = &check.Owner();
    // A short burst over the skin just won, inside its slot.
    engine::Image& star = Picture(*slot.rect, "Stars", sprites::Star(), {1, 1, 1, 0.85f}, at::kCentre, {96, 96});
    star.SetRaycastTarget(false);
    star.Owner().AddComponent<parts::Burst>();
    star.Owner().SetActive(false);
    content.starParticle = &star.Owner();
    shop.slots.push_back(&content);
  }

  // A random skin of the shown set, for its price; and coins for an advertisement, side by side.
  ButtonParts buy = MakeButton(panel, "Buy", palette::kOrange, at::kBottom, {250, 92}, {-120, 60});
  engine::Label& caption =
      Translated(*buy.rect, "Text", "Shop.Random", Style(22), at::kTop, {230, 30}, {0, -22}, refs.gameConfigs);
  caption.SetShrinkToFit(true, 14);
  engine::Image& buyCoin = Picture(*buy.rect, "Coin", sprites::Coin(), palette::kText, at::kCentre, {38, 38}, {-40, -14});
  shop.priceText = &Text(*buy.rect, "Price", "0", Style(36), at::kCentre, {120, 46}, {30, -14});
  auto& pricePair = buy.rect->Owner().AddComponent<parts::IconBeforeText>();
  pricePair.icon = buyCoin.GetRectTransform();
  pricePair.label = shop.priceText;
  pricePair.centre = 0;
  shop.buyButton = buy.button;
  // The offer in one holder, so that a fully owned set can swap it for its note.
  RectTransform& offer = Element(*buy.rect, "Offer", at::kCentre, {250, 92}, {0, 0});
  caption.GetTransform().SetParent(&offer.GetTransform(), false);
  buyCoin.GetTransform().SetParent(&offer.GetTransform(), false);
  shop.priceText->GetTransform().SetParent(&offer.GetTransform(), false);
  engine::Label& collected = Translated(*buy.rect, "AllCollected", "Shop.AllCollected", Style(28, palette::kMuted),
                                        at::kCentre, {230, 60}, {0, 2}, refs.gameConfigs);
  collected.SetShrinkToFit(true, 14);
  collected.Owner().SetActive(false);
  auto& buyState = buy.rect->Owner().AddComponent<BuyButtonState>();
  buyState.shop = &shop;
  buyState.buy = buy;
  buyState.offer = &offer.Owner();
  buyState.allCollected = &collected.Owner();
  // Said over the caption when the balance cannot pay.
  engine::Image& note = Card(*buy.rect, "NotEnough", palette::kRed, at::kTop, {240, 36}, {0, -22}, 18);
  note.SetRaycastTarget(false);
  Translated(*note.GetRectTransform(), "Text", "Shop.NotEnough", Style(20), at::kCentre, {224, 30}, {0, 1},
             refs.gameConfigs)
      .SetShrinkToFit(true, 12);
  PopIn(*note.GetRectTransform(), 0, 0.25f).fromScale = 0.6f;
  note.Owner().SetActive(false);
  shop.notEnoughMoney = &note.Owner();

  ButtonParts reward = MakeButton(panel, "Reward", palette::kGreen, at::kBottom, {218, 92}, {126, 60});
  Picture(*reward.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {42, 42}, {-72, 0});
  engine::Image& rewardCoin = Picture(*reward.rect, "Coin", sprites::Coin(), palette::kText, at::kCentre, {36, 36}, {-16, 0});
  shop.rewardText = &Text(*reward.rect, "Amount", "+0", Style(34), at::kCentre, {100, 46}, {50, 1});
  auto& rewardPair = reward.rect->Owner().AddComponent<parts::IconBeforeText>();
  rewardPair.icon = rewardCoin.GetRectTransform();
  rewardPair.label = shop.rewardText;
  rewardPair.centre = 24;
  shop.rewardButton = reward.button;

  screen.Owner().SetActive(false);
  parts.screen = &screen.Owner();
  parts.manager = &shop;
  return parts;
}

}  // namespace game::screens
