#pragma once
// The fortune finish's bonus wheel. On its spin channel it turns a fixed
// number of full turns plus a random whole number of pieces (never zero) on
// the tuned progress curve. The piece it stops on lights up and pulses at
// once, so the wheel's second of rest reads as the prize's moment; a second
// later a ray from the pointer picks the piece under it, whose value times
// 10 coins fly to the counter, and the run is won.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/graphics/Material.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameConfigs;
class GameManager;

// One piece of the wheel: its collider lies on the "WheelPiece" layer.
class BonusWheelPiece : public engine::Component {
 public:
  int diamondValue = 1;
  engine::Weak<engine::Label> valueText;  // shows "{0}x"
  int DiamondValue() const { return diamondValue; }
};

class BonusWheel : public engine::Component {
 public:
  static constexpr float kCircle = 360.0f;
  static constexpr int kCoinsPerValue = 10;
  static constexpr float kRayLength = 10.0f;
  static constexpr double kResultDelay = 1.0;

  // ---- designer-set ----
  GameConfigs* gameConfigs = nullptr;
  engine::Weak<engine::SceneObject> wheel;
  engine::Weak<engine::SceneObject> rayOrigin;
  engine::Weak<engine::SceneObject> directionPoint;
  EventArchitecture::GameEventBase* onStartSpin = nullptr;
  GameManager* gameManager = nullptr;
  int numberOfPiece = 10;
  // Flies the prize to the coin counter (from, amount); the wiring sets it.
  std::function<void(const engine::Vec3&, int)> payCoins;

  // ---- state, for tests ----
  bool IsSpinning() const { return spinning_; }
  float AngleOnePiece() const { return angleOnePiece_; }
  // The piece the last result ray hit, if any.
  const BonusWheelPiece* Result() const { return result_.Get(); }
  // Degrees the wheel has turned about its axis, unwrapped (the needle feels the pieces pass).
  float SpinAngle() const { return spinAngle_; }
  // Shown on the prize piece once it is picked; none leaves the piece as it is.
  engine::MaterialPtr prizeMaterial;

  // The spin with k pieces past the full turns (1..numberOfPiece-1); the
  // spin channel draws k from the game's random source.
  void Spin(int k);
  // The result step: picks the piece under the pointer, pays it and wins the run.
  void PayOut();

  void OnFirstFrame() override;

 private:
  void SpinStep();
  // The piece the ray from the pointer hits; none when it misses.
  BonusWheelPiece* PieceUnderPointer();
  void HighlightPrize(BonusWheelPiece& piece);

  float angleOnePiece_ = 36.0f;
  float currentTime_ = 0;
  float duration_ = 0;
  int round_ = 0;
  float startAngle_ = 0;
  float angleWant_ = 0;
  float spinAngle_ = 0;
  bool spinning_ = false;
  engine::RaycastHit hit_;
  engine::Weak<BonusWheelPiece> result_;
  engine::Weak<BonusWheelPiece> lit_;
  engine::ScopedSubscription spin_;
};

}  // namespace game
