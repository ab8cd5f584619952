// The card that tells the player their progress is not being saved.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UiSprites.h"

namespace game::screens {

using engine::RectTransform;
using namespace ui;

SaveNotice& BuildSaveNotice(RectTransform& parent, const ScreenRefs& refs) {
  RectTransform& holder = Fill(parent, "SaveNotice");
  auto& notice = holder.Owner().AddComponent<SaveNotice>();

  // Between the key badge and the coin counter, where no screen between runs keeps anything (the run's
  // level caption, under it for the while, excepted).
  engine::Image& card = Card(holder, "Card", palette::kCardDeep, at::kTop, {222, 60}, notice.hiddenPosition, 20);
  card.SetRaycastTarget(false);
  RectTransform& rect = *card.GetRectTransform();
  Picture(rect, "Edge", {}, palette::kOrange, at::kLeft, {6, 40}, {9, 0}).SetRaycastTarget(false);
  engine::Image& badge = Picture(rect, "Badge", sprites::Circle(), palette::kOrange, at::kLeft, {38, 38}, {36, 0});
  badge.SetRaycastTarget(false);
  TextStyle mark;
  mark.size = 28;
  mark.color = palette::kInk;
  mark.outline = 0;
  mark.shadow = false;
  Text(*badge.GetRectTransform(), "Mark", "!", mark, at::kCentre, {30, 34}, {0, 1});

  TextStyle title;
  title.size = 19;
  title.color = palette::kOrange;
  title.outline = 2.0f;
  Translated(rect, "Title", "Save.NotSaved", title, at::kLeft, {158, 26}, {136, 11}, refs.gameConfigs)
      .SetShrinkToFit(true, 11);
  TextStyle detail;
  detail.size = 15;
  detail.color = palette::kMuted;
  detail.outline = 0;
  Translated(rect, "Detail", "Save.Retrying", detail, at::kLeft, {158, 20}, {136, -13}, refs.gameConfigs)
      .SetShrinkToFit(true, 10);

  notice.card = &rect;
  return notice;
}

}  // namespace game::screens
