/*
 * Shares a text style builder and two components that act when their object is switched on or off.
 */
#include "game/ui/CollectionParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game::screens::parts {

ui::TextStyle Style(float size, engine::Color color) {
  ui::TextStyle s;
  s.size = size;
  s.color = color;
  return s;
}

void Twinkle::OnActivate() {
  engine::Transform& t = GetTransform();
  // Shrinks first, so each showing grows from 0.2 again.
  t.SetLocalScale(engine::Vec3{0.2f});
  engine::tweens::Scale(t, 1.0f, 0.4f).WithEase(engine::Ease::OutBack);
  engine::tweens::LocalRotateBy(t, {0, 0, 360}, 6.0f).WithEase(engine::Ease::Linear).WithLoops(-1, engine::LoopType::Incremental);
}

void HidesWhileShown::OnActivate() {
  if (auto* o = hidden.Get()) o->SetActive(false);
}

void HidesWhileShown::OnDeactivate() {
  // Shows the other element again, whatever its state was before.
  if (auto* o = hidden.Get()) o->SetActive(true);
}

}  // namespace game::screens::parts
