/*
 * Gives the collection screens their small moving and self-arranging pieces. Twinkle and Burst
 * start their tweens each time their element is activated, and Burst ends by deactivating its own
 * element, so showing it again replays it. IconBeforeText checks its text's width late in each
 * frame, and HidesWhileShown switches other elements through their UiGroup.
 */
#include "game/ui/CollectionParts.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGroup.h"

#include <algorithm>

namespace game::screens::parts {

ui::TextStyle Style(float size, engine::Color color) {
  ui::TextStyle s;
  s.size = size;
  s.color = color;
  return s;
}

void Twinkle::OnActivate() {
  engine::Transform& t = GetTransform();
  t.SetLocalScale(engine::Vec3{0.2f});
  engine::tweens::Scale(t, 1.0f, 0.4f).WithEase(engine::Ease::OutBack);
  // Linear easing and incremental loops keep an even 60 degrees a second, with no jump where one
  // turn meets the next.
  engine::tweens::LocalRotateBy(t, {0, 0, 360}, 6.0f).WithEase(engine::Ease::Linear).WithLoops(-1, engine::LoopType::Incremental);
}

void Burst::OnActivate() {
  engine::Transform& t = GetTransform();
  t.SetLocalScale(engine::Vec3{0.3f});
  t.SetLocalEulerAngles({0, 0, 0});
  auto* image = Owner().GetComponent<engine::Image>();
  const engine::Color colour = image ? image->GetColor() : engine::Color::White();
  engine::Weak<engine::Image> weakImage = image;
  engine::Weak<engine::SceneObject> self = &Owner();
  // A run still going from an earlier activation would fight the new one over scale and colour.
  tween_.Kill();
  tween_ = engine::tweens::Float(0, 1, kSeconds, [&t, weakImage, colour](float k) {
             // Up and over its size in the first third, turning all the while, fading in the last half.
             const float grow = std::min(1.0f, k * 3.0f);
             t.SetLocalScale(engine::Vec3{0.3f + 0.7f * engine::ApplyEase(engine::Ease::OutBack, grow)});
             t.SetLocalEulerAngles({0, 0, -120.0f * k});
             if (auto* i = weakImage.Get()) {
               engine::Color c = colour;
               // Full strength until k is 0.5, then down to nothing: at 0.75 the factor is 0.5.
               c.a = colour.a * std::clamp(2.0f - 2.0f * k, 0.0f, 1.0f);
               i->SetColor(c);
             }
           })
               .WithUpdate(engine::TweenUpdate::Unscaled)
               .OnComplete([self, weakImage, colour] {
                 if (auto* i = weakImage.Get()) i->SetColor(colour);
                 if (auto* o = self.Get()) o->SetActive(false);
               })
               .BoundTo(*this);
}

void Burst::OnDeactivate() {
  tween_.Kill();
  GetTransform().SetLocalScale(engine::Vec3{1.0f});
}

void IconBeforeText::OnLateUpdate() {
  engine::RectTransform* i = icon.Get();
  engine::Label* l = label.Get();
  auto* textRect = l ? l->Owner().GetComponent<engine::RectTransform>() : nullptr;
  if (!i || !textRect) return;
  const float textWidth = l->TextSize().x;
  // Lays out again only when the text's width changes; a new gap, centre or icon size alone is not
  // noticed. The initial -1 matches no real width, so the first pass goes through.
  if (textWidth == laidOutFor_) return;
  laidOutFor_ = textWidth;
  const float iconWidth = i->Size().x;
  // With an icon of 40, a gap of 8, a text of 100 and centre 0, left is -74: the icon's middle
  // lands at -54 and the text begins at -26.
  const float left = centre - (iconWidth + gap + textWidth) / 2;
  i->SetAnchoredPosition({left + iconWidth / 2, i->AnchoredPosition().y});
  l->SetAlignment(engine::TextAlign::Left);
  textRect->SetAnchoredPosition({left + iconWidth + gap + textRect->Size().x / 2, textRect->AnchoredPosition().y});
}

void HidesWhileShown::Hide(bool hide) {
  for (const auto& weak : hidden) {
    engine::SceneObject* o = weak.Get();
    if (!o) continue;
    auto* group = o->GetComponent<engine::UiGroup>();
    if (!group) group = &o->AddComponent<engine::UiGroup>();
    group->alpha = hide ? 0.0f : 1.0f;
    group->interactable = group->blocksRaycasts = !hide;
  }
}

}  // namespace game::screens::parts
