// What sits above the game's screens: the stand-in SDK's advertisement,
// banner, cross-promotion and privacy screen, and the loading overlay.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CollectionParts.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/PromoPlacement.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/SdkOverlay.h"
#include "game/ui/UiSprites.h"

namespace game::screens {

using engine::RectTransform;
using engine::Vec2;
using namespace ui;

namespace {

// Size and colour only; outline and shadow keep the TextStyle defaults unless the caller changes
// them, as the banner and the loading title do.
TextStyle Style(float size, engine::Color color = palette::kText) {
  TextStyle s;
  s.size = size;
  s.color = color;
  return s;
}

// Builds the strip from a background, a thin line along its top, the "AD" tag and a translated
// text, and returns its object so the caller can switch it. The offset of 32 is half the height of
// 64, as the line's -1 is half of its 2, so a new height needs a new offset too.
engine::SceneObject& BuildBanner(RectTransform& parent, GameConfigs* configs) {
  RectTransform& banner = Element(parent, "Banner", at::kBottom, {540, 64}, {0, 32});
  AddImage(banner, {}, {0.96f, 0.96f, 0.98f, 1.0f});
  Picture(banner, "Edge", {}, {0.75f, 0.77f, 0.85f, 1.0f}, at::kTop, {540, 2}, {0, -1});
  engine::Image& tag = Card(banner, "Tag", palette::kVolt, at::kLeft, {52, 30}, {42, 0}, 8);
  tag.SetRaycastTarget(false);
  // One style serves both texts: outline and shadow go off for dark ink on light colours, and the
  // size rises from 18 to 24 only after the tag's text has been made.
  TextStyle dark = Style(18, palette::kInk);
  dark.outline = 0;
  dark.shadow = false;
  Text(*tag.GetRectTransform(), "Text", "AD", dark, at::kCentre, {48, 26});
  dark.size = 24;
  Translated(banner, "Text", "Ads.Banner", dark, at::kCentre, {380, 40}, {30, 0}, configs);
  return banner.Owner();
}

// The area (sized by the cohort, placed per screen) holds the place that is
// hidden where the screen has no room, which holds the widget the SDK shows.
struct CrossPromotionParts {
  engine::SceneObject* area = nullptr;
  engine::SceneObject* place = nullptr;
  engine::SceneObject* widget = nullptr;
  engine::Button* button = nullptr;
};

// The anchor, pivot and 14-unit gap given to the area are starting values: PromoPlacement
// overwrites them on the same object as soon as a screen with a spot shows.
CrossPromotionParts BuildCrossPromotion(RectTransform& parent, GameConfigs* configs) {
  RectTransform& area = Element(parent, "CrossPromotion", {0, 0.55f}, {130, 150}, {14, 0}, {0, 0.55f});
  RectTransform& place = Fill(area, "Place");
  ButtonParts widget = MakeButton(place, "Widget", palette::kPurple, at::kCentre, {130, 150});
  // Replaces the fixed 130 by 150 just given to the button, so that the widget follows the area
  // through the place when the area is resized.
  widget.rect->FillParent();
  RectTransform& icon = Element(*widget.rect, "Icon", {0.5f, 0.6f}, {76, 76});
  // The icon lies over the button, so it must not catch the presses meant for it.
  AddImage(icon, sprites::Battery(), palette::kText).SetRaycastTarget(false);
  engine::Label& caption =
      Translated(*widget.rect, "Caption", "Ads.MoreGames", Style(21), {0.5f, 0.16f}, {116, 36}, {0, 0}, configs);
  // Translations differ in length: the caption may shrink from 21 down to 12 to stay within its
  // 116 units.
  caption.SetShrinkToFit(true, 12);
  return {&area.Owner(), &place.Owner(), &widget.rect->Owner(), widget.button};
}

}  // namespace

// Adds the SdkOverlay component first, then builds each piece and hands it over through the
// component's fields. The siblings are made in drawing order: banner, cross-promotion, privacy
// screen and last the advertisement, which has to cover the others. A piece added after the
// advertisement would lie on top of it.
void BuildSdkOverlay(RectTransform& parent, const ScreenRefs& refs, GameScreens& out) {
  RectTransform& holder = Fill(parent, "Sdk");
  auto& overlay = holder.Owner().AddComponent<SdkOverlay>();
  overlay.sdk = refs.sdk;

  engine::SceneObject& banner = BuildBanner(holder, refs.gameConfigs);
  banner.SetActive(false);
  overlay.banner = &banner;

  CrossPromotionParts promo = BuildCrossPromotion(holder, refs.gameConfigs);
  // Only the widget is switched off. The area stays active because it carries PromoPlacement, and
  // the place between them has its own switch, so the widget shows only when both the SDK and the
  // current screen allow it.
  promo.widget->SetActive(false);
  overlay.crossPromotion = promo.widget;
  overlay.crossPromotionButton = promo.button;
  out.crossPromotionArea = promo.area;
  // The spots are not filled in here. While the list is empty no screen matches, and the placement
  // keeps the place hidden.
  auto& placement = promo.area->AddComponent<PromoPlacement>();
  placement.place = promo.place;
  out.promoPlacement = &placement;

  // Privacy settings.
  RectTransform& privacy = Fill(holder, "Privacy");
  // The shade comes before the card so that it lies behind it.
  Dim(privacy);
  RectTransform& card = *Card(privacy, "Card", palette::kCard, at::kCentre, {440, 450}, {0, 20}, 34).GetRectTransform();
  Picture(card, "Shield", sprites::Shield(), palette::kBlue, at::kTop, {92, 92}, {0, -74});
  Translated(card, "Title", "Ads.Privacy", Style(40, palette::kVolt), at::kTop, {400, 56}, {0, -156}, refs.gameConfigs);
  engine::Label& body = Translated(card, "Body", "Ads.PrivacyText", Style(24, palette::kMuted), at::kTop, {380, 130},
                                   {0, -256}, refs.gameConfigs);
  // The body is the one text here that runs over several lines, within 380 by 130 units.
  body.SetWrap(true);
  body.SetOutline(palette::kInk, 0);
  ButtonParts close = MakeButton(card, "Close", palette::kBlue, at::kTop, {240, 76}, {0, -378});
  Translated(*close.rect, "Text", "Common.Close", Style(30), at::kCentre, {220, 48}, {0, 3}, refs.gameConfigs);
  // Switched off once its contents are complete; the overlay keeps the root object, so one switch
  // shows or hides the shade, the card and the button together.
  privacy.Owner().SetActive(false);
  overlay.privacyScreen = &privacy.Owner();
  overlay.privacyCloseButton = close.button;

  // The advertisement itself: over everything, and it takes every press.
  RectTransform& ad = Fill(holder, "Advertisement");
  // This full-screen image stays a raycast target, while the card, the badge and the clock's disc
  // turn theirs off, so presses on those fall through to it and go no further.
  AddImage(ad, sprites::Shade(), {0.2f, 0.12f, 0.38f, 1.0f});
  Translated(ad, "Header", "Ads.Advertisement", Style(30, palette::kMuted), at::kTop, {400, 50}, {0, -64},
             refs.gameConfigs);
  engine::Image& adCard = Card(ad, "Card", {0.5f, 0.3f, 0.9f, 1.0f}, at::kCentre, {420, 500}, {0, 10}, 40);
  adCard.SetRaycastTarget(false);
  RectTransform& adCardRect = *adCard.GetRectTransform();
  Picture(adCardRect, "Glow", sprites::Glow(), {1, 1, 1, 0.35f}, at::kCentre, {360, 360}, {0, 20});
  Picture(adCardRect, "Play", sprites::AdBadge(), palette::kText, at::kCentre, {190, 190}, {0, 20});
  // What the video pays, under the play button: "watch to get", its icon and amount.
  engine::Image& badge = Card(adCardRect, "Rewarded", palette::kGreen, at::kBottom, {320, 104}, {0, 74}, 30);
  badge.SetRaycastTarget(false);
  RectTransform& badgeRect = *badge.GetRectTransform();
  Translated(badgeRect, "Header", "Ads.YouGet", Style(20), at::kTop, {300, 28}, {0, -18}, refs.gameConfigs)
      .SetShrinkToFit(true, 12);
  engine::Image& offerIcon = Picture(badgeRect, "Icon", sprites::Coin(), palette::kText, at::kCentre, {52, 52}, {-70, -12});
  // The amount starts empty; the overlay receives the badge, the icon and this label separately,
  // so the whole offer can be hidden or just its contents changed.
  engine::Label& offerText = Text(badgeRect, "Amount", "", Style(34), at::kCentre, {180, 46}, {36, -12});
  offerText.SetShrinkToFit(true, 16);
  auto& pair = badgeRect.Owner().AddComponent<parts::IconBeforeText>();
  pair.icon = offerIcon.GetRectTransform();
  pair.label = &offerText;
  overlay.rewardedBadge = &badge.Owner();
  overlay.offerIcon = &offerIcon;
  overlay.offerText = &offerText;
  overlay.gameConfigs = refs.gameConfigs;

  RectTransform& clock = Element(ad, "Countdown", at::kTopRight, {92, 92}, {-64, -64});
  AddImage(clock, sprites::Circle(), {0.05f, 0.07f, 0.14f, 0.7f}).SetRaycastTarget(false);
  engine::Image& ring = Picture(clock, "Ring", sprites::Ring(0.16f), palette::kVolt, at::kCentre, {92, 92});
  // As a radial fill the ring can be drawn in part: a fill amount of 0.25 leaves the quarter
  // clockwise from the top.
  ring.SetType(engine::ImageType::Filled);
  ring.SetFillMethod(engine::FillMethod::Radial);
  overlay.adTimer = &ring;
  overlay.adCountdown = &Text(clock, "Seconds", "0", Style(36), at::kCentre, {80, 60});
  ad.Owner().SetActive(false);
  overlay.adScreen = &ad.Owner();

  out.sdkOverlay = &overlay;
}

// Puts the LoadingScreen component on the holder and gives it the screen as its root, so the
// screen can be switched off without touching the holder, provided the caller passes an object
// outside the screen. Unlike the SDK's pieces, the screen is left active.
LoadingScreen& BuildLoadingScreen(RectTransform& parent, engine::SceneObject& holder) {
  RectTransform& screen = Fill(parent, "Loading");
  AddImage(screen, sprites::Shade(), {0.14f, 0.19f, 0.4f, 1.0f});
  Picture(screen, "Glow", sprites::Glow(), {1.0f, 0.85f, 0.3f, 0.4f}, at::kCentre, {420, 420}, {0, 150});
  Picture(screen, "Bolt", sprites::Bolt(), palette::kText, at::kCentre, {180, 180}, {0, 150});
  TextStyle title = Style(80, palette::kVolt);
  title.outline = 4.5f;
  Text(screen, "Title", "VOLTCHAIN", title, at::kCentre, {500, 110}, {0, 0});

  engine::Image& track = Card(screen, "Bar", palette::kCardDeep, at::kCentre, {380, 32}, {0, -210}, 16);
  track.SetRaycastTarget(false);
  // The fill is 12 units smaller than the track both ways, which leaves an even rim of 6. Each
  // corner radius is half its bar's height, 16 of 32 and 10 of 20, so both have round ends.
  engine::Image& fill = Card(*track.GetRectTransform(), "Fill", palette::kVolt, at::kCentre, {368, 20}, {0, 0}, 10);
  fill.SetRaycastTarget(false);
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  // The bar starts empty; at 0.5 the horizontal fill would show 184 of its 368 units.
  fill.SetFillAmount(0);

  auto& loading = holder.AddComponent<LoadingScreen>();
  loading.loadingBar = &fill;
  loading.root = &screen.Owner();
  return loading;
}

}  // namespace game::screens
