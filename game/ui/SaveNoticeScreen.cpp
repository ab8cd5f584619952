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

  // One text, large enough to read at a glance, on up to two lines.
  TextStyle title;
  title.size = 21;
  title.color = palette::kOrange;
  title.outline = 2.0f;
  auto say = [&](const char* name, const char* term) -> engine::Label& {
    engine::Label& l = Translated(rect, name, term, title, at::kLeft, {166, 54}, {140, 0}, refs.gameConfigs);
    l.SetWrap(true);
    l.SetLineSpacing(0.95f);
    l.SetShrinkToFit(true, 13);
    return l;
  };
  notice.notSaved = &say("Title", "Save.NotSaved");
  engine::Label& damaged = say("Damaged", "Save.Damaged");
  damaged.Owner().SetActive(false);
  notice.damaged = &damaged;
  notice.damagedNoticeDue = refs.damagedNoticeDue;

  notice.card = &rect;
  return notice;
}

}  // namespace game::screens
