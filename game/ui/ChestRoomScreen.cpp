// The chest room: nine chests, the three key slots, the best prize, and the
// ways on (three more keys for an advertisement, no thanks, continue).
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ChestRoom.h"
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

// Builds the room's elements and, as it goes, stores in ChestManager the labels, buttons, sprites
// and objects it works with. Everything hangs from one body, apart from the dim and the leaving
// fader, which belong to the screen itself. The returned parts hold the manager and, weakly, the
// chest buttons in index order.
ChestRoomParts BuildChestRoom(RectTransform& parent, const CollectionRefs& refs) {
  RectTransform& screen = Fill(parent, "ChestRoom");
  FadeIn(Dim(screen));
  auto& room = screen.Owner().AddComponent<ChestManager>();
  room.gameConfigs = refs.gameConfigs;
  room.onChestOpened = refs.onChestOpened;
  ChestRoomParts out;
  out.manager = &room;

  RectTransform& body = Element(screen, "Body", at::kCentre, {500, 860}, {0, -10});
  PopIn(body).fromScale = 0.7f;
  Picture(body, "Glow", sprites::Glow(), {1.0f, 0.8f, 0.3f, 0.35f}, at::kTop, {460, 260}, {0, -110});
  Translated(body, "Title", "Chest.Title", Style(48, palette::kVolt), at::kTop, {480, 64}, {0, -40},
             refs.gameConfigs);
  engine::Image& best = Card(body, "Best", palette::kCardDeep, at::kTop, {300, 58}, {0, -104}, 29);
  best.SetRaycastTarget(false);
  Picture(*best.GetRectTransform(), "Coin", sprites::Coin(), palette::kText, at::kLeft, {42, 42}, {34, 0});
  room.bestPrizeText = &Text(*best.GetRectTransform(), "Text", "Best : 0", Style(30, palette::kVolt), at::kCentre,
                             {220, 44}, {22, 0});

  // The key slots: full keys, and dark outlines once used.
  RectTransform& keys = Element(body, "KeyPanel", at::kTop, {300, 84}, {0, -178});
  // The slots are built with the full key; the manager gets both sprites, so a slot can change its
  // look without being rebuilt.
  room.defaultKeySprite = sprites::Key();
  room.emptyKeySprite = sprites::KeySlot();
  // Subtracting 1 centres a row of three: the keys stand at x -96, 0 and 96. A different
  // kExtraKeys would need a different offset to stay centred.
  for (int i = 0; i < ChestManager::kExtraKeys; ++i)
    Picture(keys, "Key" + std::to_string(i), room.defaultKeySprite, palette::kText, at::kCentre, {78, 78},
            {(static_cast<float>(i) - 1.0f) * 96.0f, 0});
  room.keyPanel = &keys;
  // Over the key slots, for a while, after a tap without a key.
  engine::Image& note = Card(body, "NoKey", palette::kRed, at::kTop, {300, 56}, {0, -178}, 28);
  note.SetRaycastTarget(false);
  Translated(*note.GetRectTransform(), "Text", "Chest.NoKey", Style(28), at::kCentre, {280, 44}, {0, 2},
             refs.gameConfigs)
      .SetShrinkToFit(true, 16);
  PopIn(*note.GetRectTransform(), 0, 0.25f).fromScale = 0.6f;
  note.Owner().SetActive(false);
  room.noKeyNote = &note.Owner();

  // Nine chests, three by three, clear of the buttons below them.
  RectTransform& grid = Element(body, "Chests", at::kTop, {480, 430}, {0, -430});
  for (int i = 0; i < ChestManager::kChests; ++i) {
    // The remainder gives the column and the whole-number division the row, counted from the top
    // left. Chest 0 stands at (-156, 142) and chest 5, in column 2 of row 1, at (156, 0). With
    // chests of 140 by 128 the steps leave gaps of 16 across and 14 down.
    const Vec2 at{(static_cast<float>(i % 3) - 1.0f) * 156.0f, (1.0f - static_cast<float>(i / 3)) * 142.0f};
    ButtonParts chest = MakeButton(grid, "Chest" + std::to_string(i), palette::kCard, at::kCentre, {140, 128}, at);
    PopIn(*chest.rect, 0.2f + 0.05f * static_cast<float>(i), 0.3f).fromScale = 0.3f;  // the chests pop in one by one
    auto& c = chest.rect->Owner().AddComponent<ChestButton>();
    c.button = chest.button;
    engine::Image& icon = Picture(*chest.rect, "Icon", sprites::Chest(), palette::kText, at::kCentre, {112, 112}, {0, 4});
    c.chestIcon = &icon.Owner();
    // The open chest, coin, amount and veil share this one parent, so switching it on or off
    // reveals or hides the whole prize.
    RectTransform& prize = Element(*chest.rect, "Prize", at::kCentre, {140, 128});
    Picture(prize, "Open", sprites::OpenChest(), palette::kText, at::kCentre, {104, 104}, {0, 14});
    Picture(prize, "Coin", sprites::Coin(), palette::kText, at::kCentre, {34, 34}, {-34, -38});
    c.prizeText = &Text(prize, "Amount", "0", Style(32, palette::kVolt), at::kCentre, {80, 40}, {18, -38});
    // A prize revealed at the end, not won: dimmed under a dark veil.
    engine::Image& missed = Card(prize, "Missed", {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f},
                                 at::kCentre, {140, 128}, {0, 0}, 24);
    // The veil is as large as the chest's button and must not take the taps meant for it.
    missed.SetRaycastTarget(false);
    missed.Owner().SetActive(false);
    c.missedShade = &missed.Owner();
    PopIn(prize).fromScale = 0.3f;
    prize.Owner().SetActive(false);
    c.prizeContainer = &prize.Owner();
    // Inside the chest's own corner, clear of its neighbours.
    engine::Image& star = Picture(*chest.rect, "Stars", sprites::Star(), {1, 1, 1, 0.9f}, at::kCentre, {36, 36}, {42, 36});
    // At 36 across and centred on (42, 36), the star reaches x 60 and y 54, inside the button's
    // half size of 70 by 64.
    star.SetRaycastTarget(false);
    star.Owner().AddComponent<parts::Twinkle>();
    star.Owner().SetActive(false);
    c.starParticle = &star.Owner();
    // The click handler holds weak pointers, so a tap that comes after the room or the chest is
    // gone does nothing. AddTo ties the subscription itself to the chest's component.
    engine::Weak<ChestManager> weakRoom = &room;
    engine::Weak<ChestButton> weakChest = &c;
    chest.button->OnClick().Subscribe([weakRoom, weakChest] {
      if (ChestManager* r = weakRoom.Get(); r && weakChest) r->OpenChest(*weakChest.Get());
    }).AddTo(c);
    // Both lists grow in the same pass, so an index means the same chest in each.
    out.chests.push_back(chest.button);
    room.chests.push_back(&c);
  }

  ButtonParts extra = MakeButton(body, "ExtraKeys", palette::kGreen, at::kBottom, {360, 96}, {0, 156});
  Picture(*extra.rect, "Ad", sprites::AdBadge(), palette::kText, at::kCentre, {52, 52}, {-130, 3});
  Picture(*extra.rect, "Key", sprites::Key(), palette::kText, at::kCentre, {56, 56}, {-66, 3});
  // The two pictures take up the button's left side, from x -156 to -38, so the text is centred at
  // 52 instead of 0.
  Translated(*extra.rect, "Text", "Chest.ExtraKeys", Style(36), at::kCentre, {200, 56}, {52, 3}, refs.gameConfigs);
  PopIn(*extra.rect).fromScale = 0.7f;
  room.extraKeyButton = extra.button;

  ButtonParts no = MakeButton(body, "NoThanks", palette::kGrey, at::kBottom, {260, 66}, {0, 66});
  Translated(*no.rect, "Text", "Reward.NoThanks", Style(28), at::kCentre, {240, 44}, {0, 3}, refs.gameConfigs);
  room.noThanksButton = no.button;

  // Continue has the same place as the extra keys button, {0, 156} from the bottom, so the two
  // overlap if both are active at once.
  ButtonParts next = MakeButton(body, "Continue", palette::kBlue, at::kBottom, {330, 86}, {0, 156});
  Translated(*next.rect, "Text", "Result.Continue", Style(34), at::kCentre, {300, 52}, {0, 3}, refs.gameConfigs);
  PopIn(*next.rect).fromScale = 0.7f;
  room.continueButton = next.button;

  room.successFader = &AddLeavingFader(screen);

  // Hidden only after the whole tree is built and wired; showing the room is left to whoever
  // activates the screen.
  screen.Owner().SetActive(false);
  return out;
}

}  // namespace game::screens
