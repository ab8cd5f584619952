/*
 * Keeps a label in step with the key count. The first frame shows the count without a pop, then a
 * late-update subscription compares it with shown_ and redraws only on a difference.
 */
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
  Show(held(), false);
  // Sampled after the frame's tweens, so the number changes in the frame the key lands.
  engine::streams::EveryLateUpdate()
      .Subscribe([this, held](const int64_t&) {
        const int now = held();
        // Only a rise pops; spent keys just lower the number.
        if (now != shown_) Show(now, now > shown_);
      })
      .AddTo(*this);
}

void KeyBadge::Show(int count, bool pop) {
  shown_ = count;
  if (auto* label = countText.Get()) label->SetText(std::to_string(count));
  engine::RectTransform* target = popTarget.Get();
  if (!pop || !target) return;
  // Without the kill and the reset, a key landing mid-punch would start from a swollen scale.
  pop_.Kill();
  target->GetTransform().SetLocalScale({1, 1, 1});
  pop_ = engine::tweens::PunchScale(target->GetTransform(), {0.35f, 0.35f, 0.35f}, 0.35f, 6, 1);
}

}  // namespace game
