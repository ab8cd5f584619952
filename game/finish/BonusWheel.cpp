/*
 * Runs the wheel as a chain of steps: the spin channel starts Spin, a stream calls SpinStep at
 * each frame's end, and the stop starts a timer that calls PayOut. The prize is not computed from
 * the drawn number but read by a ray against the pieces, once at the stop and again at payment.
 * The spin's fields are set together in Spin and only then read by the steps.
 */
#include "game/finish/BonusWheel.h"

#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/ChannelStreams.h"
#include "game/content/GameConfigs.h"
#include "game/flow/GameManager.h"

namespace game {

void BonusWheel::OnFirstFrame() {
  // At least one piece is assumed, so a count of zero cannot divide by zero.
  angleOnePiece_ = kCircle / static_cast<float>(std::max(numberOfPiece, 1));
  // The lower bound of 1 keeps the wheel from ending on whole turns only, and the upper bound of
  // at least 2 keeps the range from being empty with a single piece.
  Raised(onStartSpin)
      .Subscribe([this] { Spin(engine::Random::Global().Range(1, std::max(numberOfPiece, 2))); })
      .AddTo(*this);
}

void BonusWheel::Spin(int k) {
  engine::SceneObject* w = wheel.Get();
  if (!w) return;
  const GameConfigs& configs = gameConfigs ? *gameConfigs : ActiveConfigs();
  duration_ = configs.BonusWheelRotateDuration();
  round_ = configs.BonusWheelNumberRotateRound();
  startAngle_ = w->GetTransform().LocalEulerAngles().x;
  currentTime_ = 0;
  // Taking the start angle off here and adding it back in SpinStep makes the end independent of
  // where the wheel stood. With 5 rounds, 36 degrees a piece, k = 3 and a start of 20, this is
  // 1800 + 108 - 20 = 1888, and the spin ends at 1908.
  angleWant_ = static_cast<float>(round_) * kCircle + angleOnePiece_ * static_cast<float>(k) - startAngle_;
  spinning_ = true;
  // Each frame after its work is done, as the wheel's own routine.
  spin_ = engine::streams::EveryEndOfFrame().Subscribe([this] { SpinStep(); });
}

void BonusWheel::SpinStep() {
  engine::SceneObject* w = wheel.Get();
  // After the stop the stream still calls in every frame; the flag keeps those calls from starting
  // another payout timer.
  if (!w || !spinning_) return;
  currentTime_ += engine::Time::DeltaTime();
  const GameConfigs& configs = gameConfigs ? *gameConfigs : ActiveConfigs();
  // A duration of zero or less counts as finished, so the wheel reaches its end on the first step.
  const float fraction = duration_ > 0 ? std::min(currentTime_ / duration_, 1.0f) : 1.0f;
  // Unset, the spin slows to a stop: 1 - (1 - t)^3.
  const engine::Ease ease = configs.BonusWheelRotateEase();
  const float v = engine::ApplyEase(ease == engine::Ease::Unset ? engine::Ease::OutCubic : ease, fraction);
  spinAngle_ = angleWant_ * v + startAngle_;
  w->GetTransform().SetLocalEulerAngles({-spinAngle_, 180, 180});
  if (currentTime_ < duration_) return;
  spinning_ = false;  // the frame stream stays until the next spin replaces it: not disposed from inside itself
  if (BonusWheelPiece* piece = PieceUnderPointer()) {
    lit_ = piece;
    HighlightPrize(*piece);
  }
  engine::streams::Timer(kResultDelay).Subscribe([this] { PayOut(); }).AddTo(*this);
}

BonusWheelPiece* BonusWheel::PieceUnderPointer() {
  engine::SceneObject* origin = rayOrigin.Get();
  engine::SceneObject* toward = directionPoint.Get();
  if (!origin || !toward) return nullptr;
  const engine::Vec3 from = origin->GetTransform().Position();
  const engine::Vec3 direction = toward->GetTransform().Position() - from;
  // The mask keeps other layers from blocking the ray, and the trigger query lets it hit pieces
  // whose colliders are triggers.
  if (!engine::Physics::Raycast(from, direction, kRayLength, engine::Layers::Mask({"WheelPiece"}), hit_,
                                engine::TriggerQuery::Collide))
    return nullptr;
  engine::Collider* collider = hit_.collider.Get();
  return collider ? collider->Owner().GetComponent<BonusWheelPiece>() : nullptr;
}

void BonusWheel::PayOut() {
  BonusWheelPiece* piece = PieceUnderPointer();
  if (!piece) return;  // no piece under the pointer: nothing paid, the run goes on
  if (lit_.Get() != piece) HighlightPrize(*piece);  // lit at the stop, unless it was turned since
  lit_ = result_ = piece;
  // A piece was found, so the ray's origin was there a moment ago and needs no second check. A
  // value of 5 pays 50 coins.
  if (payCoins) payCoins(rayOrigin.Get()->GetTransform().Position(), piece->DiamondValue() * kCoinsPerValue);
  if (gameManager) gameManager->WinGame();
}

void BonusWheel::HighlightPrize(BonusWheelPiece& piece) {
  if (prizeMaterial)
    for (engine::MeshRenderer* r : piece.Owner().GetComponentsInChildren<engine::MeshRenderer>())
      r->SetSharedMaterials({prizeMaterial});
  // Pulses outward from the wheel until the level is left.
  engine::tweens::Scale(piece.GetTransform(), {1.12f, 1.12f, 1.12f}, 0.3f)
      .WithEase(engine::Ease::InOutSine)
      .WithLoops(-1, engine::LoopType::Yoyo);
  if (engine::Label* label = piece.valueText.Get())
    engine::tweens::PunchScale(label->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.5f, 4, 1);
}

}  // namespace game
