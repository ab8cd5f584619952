// The skin shop: a panel at the bottom with the two sets, the grid of six
// slots, the purchase and the coins-for-an-advertisement button; above it
// the shop's camera shows the chain in the equipped skin.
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

// Lays out the widgets and hands them to two kinds of component: SkinManager gets the buttons,
// texts and slots, and each slot's SkinContent gets its own pictures. A widget that is built but
// not handed over stays as it is drawn here.
SkinShopParts BuildSkinShop(RectTransform& parent, const CollectionRefs& refs) {
  RectTransform& screen = Fill(parent, "SkinShop");
  // Takes the presses the panel does not: a tap beside it must not start the run.
  AddImage(screen, {}, {0, 0, 0, 0});
  // Sits on the screen's own object, so it is switched on and off together with the whole shop.
  auto& shop = screen.Owner().AddComponent<SkinManager>();
  shop.gameConfigs = refs.gameConfigs;
  shop.currency = refs.currency;
  shop.skinData = refs.skinData;
  shop.onExitShop = refs.onExitShop;

  engine::Label& title = Translated(screen, "Title", "Shop.Title", Style(46, palette::kVolt), at::kTop, {400, 64},
                                    {0, -120}, refs.gameConfigs);
  SlideIn(*title.GetRectTransform(), {0, 240});
  ButtonParts back = MakeRoundButton(screen, "Back", palette::kCardDeep, sprites::Bolt(), at::kTopLeft, 62, {48, -122});
  // A back arrow reads better than the bolt: draw it over the face.
  if (back.face->GetTransform().ChildCount() > 0) back.face->GetTransform().GetChild(0)->Owner().SetActive(false);
  // Added to the button's rect and not to the face, whose own icon was just switched off.
  Text(*back.rect, "Arrow", "<", Style(40), at::kCentre, {60, 60}, {-2, 3});
  shop.backButton = back.button;

  // Clear of the banner advertisement along the bottom edge.
  RectTransform& panel = *Card(screen, "Panel", palette::kCard, at::kBottom, {520, 600}, {0, 386}, 34).GetRectTransform();
  // The offset is added to the resting place: y starts at 386 - 1000 = -614 and rises to 386.
  SlideIn(panel, {0, -1000}, 0, 0.45f);  // up from below the screen

  // The two sets.
  ButtonParts common = MakeButton(panel, "Common", palette::kBlue, at::kTop, {230, 66}, {-118, -50});
  Translated(*common.rect, "Text", "Shop.Common", Style(30), at::kCentre, {210, 44}, {0, 3}, refs.gameConfigs);
  // The centres are 236 apart and each button is 230 wide, which leaves a gap of 6 between the
  // sets.
  ButtonParts rare = MakeButton(panel, "Rare", palette::kPurple, at::kTop, {230, 66}, {118, -50});
  Translated(*rare.rect, "Text", "Shop.Rare", Style(30), at::kCentre, {210, 44}, {0, 3}, refs.gameConfigs);
  shop.commonButton = common.button;
  shop.rareButton = rare.button;

  RectTransform& grid = *Card(panel, "Grid", palette::kCardDeep, at::kTop, {484, 330}, {0, -260}, 26).GetRectTransform();
  // The placing below knows two rows of three. With a larger set, slot 6 would get the same
  // position as slot 3, so the grid has to change along with kSetSize.
  for (int s = 0; s < SkinManager::kSetSize; ++s) {
    // Column from the remainder, row from the half: slot 1 lands at (0, 78) and slot 5 at (154,
    // -78). With 140-unit slots that leaves 14 between columns and 16 between rows.
    const Vec2 at{(static_cast<float>(s % 3) - 1.0f) * 154.0f, s < 3 ? 78.0f : -78.0f};
    ButtonParts slot = MakeButton(grid, "Slot" + std::to_string(s), palette::kCard, at::kCentre, {140, 140}, at);
    auto& content = slot.rect->Owner().AddComponent<SkinContent>();
    content.button = slot.button;
    content.commonSkinSprite = sprites::SkinIcon(s);
    // One slot serves both sets, so the rare icons follow the common ones by index: with six to a
    // set, slot 2 shows icon 2 or icon 8.
    content.rareSkinSprite = sprites::SkinIcon(s + SkinManager::kSetSize);
    engine::Image& glow = Picture(*slot.rect, "Glow", sprites::Glow(), {1.0f, 0.95f, 0.5f, 0.95f}, at::kCentre, {190, 190});
    // The glow is 190 wide on a 140 slot, so it reaches 25 past each side, across the gap of 14
    // and onto the neighbours. It must not take their presses.
    glow.SetRaycastTarget(false);
    glow.Owner().SetActive(false);
    content.glowImage = &glow.Owner();
    engine::Image& icon = Picture(*slot.rect, "Icon", content.commonSkinSprite, palette::kText, at::kCentre, {116, 116});
    icon.SetRaycastTarget(false);
    content.icon = &icon;
    // Left active, unlike the glow, the check and the star, so a slot begins as a question mark
    // over its common icon.
    engine::Image& mystery = Picture(*slot.rect, "Question", sprites::Circle(), {0.05f, 0.07f, 0.14f, 0.6f}, at::kCentre,
                                     {92, 92});
    mystery.SetRaycastTarget(false);
    Text(*mystery.GetRectTransform(), "Mark", "?", Style(64, palette::kMuted), at::kCentre, {80, 80}, {0, 2});
    content.questionMark = &mystery;
    engine::Image& check = Picture(*slot.rect, "Check", sprites::Check(), palette::kText, at::kCentre, {48, 48}, {46, 46});
    check.SetRaycastTarget(false);
    check.Owner().SetActive(false);
    content.checkmark = &check.Owner();
    engine::Image& star = Picture(*slot.rect, "Stars", sprites::Star(), palette::kText, at::kCentre, {150, 150});
    star.SetRaycastTarget(false);
    star.Owner().AddComponent<parts::Twinkle>();
    // Switched off only after the twinkle is attached; turning this object on later brings picture
    // and animation together.
    star.Owner().SetActive(false);
    content.starParticle = &star.Owner();
    // Pushed in loop order, so the index in slots equals s and matches the icon numbers used
    // above.
    shop.slots.push_back(&content);
  }

  // A random skin of the shown set, for its price.
  ButtonParts buy = MakeButton(panel, "Buy", palette::kOrange, at::kBottom, {300, 100}, {0, 124});
  Translated(*buy.rect, "Text", "Shop.Random", Style(26), at::kTop, {280, 34}, {0, -24}, refs.gameConfigs);
  Picture(*buy.rect, "Coin", sprites::Coin(), palette::kText, at::kCentre, {40, 40}, {-52, -14});
  // The zero is a starting text; the label itself is handed over so that the price can be written
  // into it.
  shop.priceText = &Text(*buy.rect, "Price", "0", Style(38), at::kCentre, {120, 48}, {22, -14});
  shop.buyButton = buy.button;

  ButtonParts reward = MakeButton(panel, "Reward", palette::kGreen, at::kBottom, {300, 72}, {0, 44});
  Picture(*reward.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {44, 44}, {-96, 3});
  Picture(*reward.rect, "Coin", sprites::Coin(), palette::kText, at::kCentre, {38, 38}, {-40, 3});
  // Badge, coin and number carry the meaning, so unlike the purchase button this one needs no
  // translated text.
  shop.rewardText = &Text(*reward.rect, "Amount", "+0", Style(34), at::kCentre, {120, 46}, {36, 3});
  shop.rewardButton = reward.button;

  // Hidden last, once everything is built and wired. The caller gets the screen object to show it
  // with, and the component to reach its rules.
  screen.Owner().SetActive(false);
  return {&screen.Owner(), &shop};
}

}  // namespace game::screens
