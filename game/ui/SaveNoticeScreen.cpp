// The card that tells the player their progress is not being saved.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiSprites.h"

namespace game::screens {

using engine::RectTransform;
using namespace ui;

// The component goes on the holder and not on the card: Place deactivates the card when shown_ is
// 0, and this way that leaves the component's own object active.
SaveNotice& BuildSaveNotice(RectTransform& parent, const ScreenRefs& refs) {
  RectTransform& holder = Fill(parent, "SaveNotice");
  auto& notice = holder.Owner().AddComponent<SaveNotice>();

  // Starts at the component's own hidden position, so the notice has to exist before the card is
  // made.
  engine::Image& card = Card(holder, "Card", palette::kCardDeep, at::kTop, {452, 92}, notice.hiddenPosition, 22);
  card.SetRaycastTarget(false);
  RectTransform& rect = *card.GetRectTransform();
  Picture(rect, "Edge", {}, palette::kOrange, at::kLeft, {8, 64}, {14, 0}).SetRaycastTarget(false);
  engine::Image& badge = Picture(rect, "Badge", sprites::Circle(), palette::kOrange, at::kLeft, {56, 56}, {56, 0});
  badge.SetRaycastTarget(false);
  TextStyle mark;
  mark.size = 40;
  mark.color = palette::kInk;
  mark.outline = 0;
  mark.shadow = false;
  Text(*badge.GetRectTransform(), "Mark", "!", mark, at::kCentre, {40, 50}, {0, 2});

  TextStyle title;
  title.size = 26;
  title.color = palette::kOrange;
  // Title and detail share x 266 and width 340 and stand 34 units apart (16 and -18), which makes
  // them one column.
  Translated(rect, "Title", "Save.NotSaved", title, at::kLeft, {340, 36}, {266, 16}, refs.gameConfigs);
  TextStyle detail;
  detail.size = 20;
  detail.color = palette::kMuted;
  detail.outline = 0;
  Translated(rect, "Detail", "Save.Retrying", detail, at::kLeft, {340, 30}, {266, -18}, refs.gameConfigs);

  // Place returns early while this is unset, so nothing moves before the card is complete.
  notice.card = &rect;
  return notice;
}

}  // namespace game::screens
