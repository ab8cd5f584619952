#include "game/battery/RampAnimation.h"

#include "engine/tween/Tweens.h"

namespace game {

void RampAnimation::OnActivate() {
  if (!arrowMat) return;
  arrowMat->SetTextureOffset({0, 0});
  engine::MaterialPtr mat = arrowMat;
  scroll_.Kill();
  scroll_ = engine::tweens::MaterialOffset(arrowMat, {0, -1}, 2)
                .WithEase(engine::Ease::Linear)
                .WithLoops(-1, engine::LoopType::Restart)
                .OnStart([mat] {
                  mat->SetTextureOffset({0, 0});
                })
                .BoundTo(*this);
}

// One scroll per active period: a ramp shown again must not stack a second one.
void RampAnimation::OnDeactivate() { scroll_.Kill(); }

}  // namespace game
