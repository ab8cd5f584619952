#include "game/ui/KeyBadge.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/KeyDataHandler.h"

#include <string>

namespace game {

void KeyBadge::OnFirstFrame() {
  auto held = [] {
    const KeyDataHandler* keys = KeyDataHandler::Instance();
    return keys ? keys->KeyCount() : 0;
  };
  if (const engine::Label* label = countText.Get()) restColour_ = label->GetColor();
  Show(held(), false);
  // Sampled after the frame's tweens, so the number changes in the frame the key lands.
  engine::streams::EveryLateUpdate()
      .Subscribe([this, held](const int64_t&) {
        const int now = held();
        if (now != shown_) Show(now, true);
      })
      .AddTo(*this);
}

void KeyBadge::Show(int count, bool pop) {
  const bool dropped = shown_ >= 0 && count < shown_;
  shown_ = count;
  engine::Label* label = countText.Get();
  if (label) label->SetText(std::to_string(count));
  engine::RectTransform* target = popTarget.Get();
  if (!pop || !target) return;
  pop_.Kill();
  fade_.Kill();
  target->GetTransform().SetLocalScale({1, 1, 1});
  // A key landing punches outwards; keys taken away (a lost run's) shrink
  // in red, so the lower number is seen going, not found later.
  pop_ = engine::tweens::PunchScale(target->GetTransform(), engine::Vec3{dropped ? -0.3f : 0.35f}, 0.35f, 6, 1);
  if (!label) return;
  if (!dropped) {
    label->SetColor(restColour_);
    return;
  }
  engine::Weak<engine::Label> weak = label;
  label->SetColor(kDropColour);
  fade_ = engine::tweens::ColorTo([weak] { return weak.Get() ? weak.Get()->GetColor() : kDropColour; },
                                  [weak](engine::Color c) {
                                    if (auto* l = weak.Get()) l->SetColor(c);
                                  },
                                  restColour_, 0.6f)
              .BoundTo(*this);
}

}  // namespace game
