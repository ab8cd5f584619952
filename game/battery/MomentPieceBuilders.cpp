// Looks, colliders and components of the pieces that make a moment of the
// run: the sliding crusher, the checkpoint flag and the video area.
#include <algorithm>
#include <cmath>

#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "game/art/Palette.h"
#include "game/art/PieceArt.h"
#include "game/art/Shapes.h"
#include "game/battery/AdsArea.h"
#include "game/battery/AnimativeTrap.h"
#include "game/battery/Checkpoint.h"
#include "game/battery/PieceBuilders.h"
#include "game/feedback/BurstEffect.h"
#include "game/flow/PieceBehaviours.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// One set of materials shared by the pieces built here, so changing one changes the look of every
// piece that uses it.
struct MomentMaterials {
  Palette palette = Palette::Default();
  engine::MaterialPtr hazard = art::Textured(
      "Crusher Stripes", art::StripeTexture("Crusher Hazard", {0.9f, 0.08f, 0.1f, 1}, {0.08f, 0.08f, 0.1f, 1}, 4),
      {1, 1});
  engine::MaterialPtr steel = art::Paint("Gantry Steel", {0.3f, 0.32f, 0.38f, 1}, 0.7f, 50);
  engine::MaterialPtr rod = art::Paint("Piston Rod", {0.82f, 0.84f, 0.88f, 1}, 1.0f, 90);
  engine::MaterialPtr pole = art::Paint("Flag Pole", {0.94f, 0.94f, 0.96f, 1}, 0.8f, 60);
  engine::MaterialPtr flag = art::Paint("Checkpoint Flag", {0.1f, 0.85f, 0.45f, 1}, 0.2f, 20, {0.03f, 0.25f, 0.12f, 1});
  engine::MaterialPtr checker = art::Textured(
      "Checkpoint Line", art::CheckerTexture("Checkpoint Checker", Color::White(), {0.1f, 0.1f, 0.12f, 1}, 8), {6, 1});
  engine::MaterialPtr screenFrame = art::Paint("Video Frame", {0.86f, 0.16f, 0.3f, 1}, 0.5f, 40);
  engine::MaterialPtr screen = art::Paint("Video Screen", {0.1f, 0.16f, 0.42f, 1}, 0.9f, 90, {0.05f, 0.1f, 0.35f, 1});
  engine::MaterialPtr play = art::Paint("Play Mark", Color::White(), 0.2f, 20, {0.7f, 0.7f, 0.7f, 1});
  engine::MaterialPtr areaFloor = art::Glass("Video Floor", {0.55f, 0.25f, 0.95f, 0.45f}, {0.2f, 0.08f, 0.35f, 1});
  std::vector<engine::MaterialPtr> confetti = {
      art::Paint("Confetti Red", {0.95f, 0.25f, 0.3f, 1}, 0.3f, 20, {0.3f, 0.05f, 0.05f, 1}),
      art::Paint("Confetti Yellow", {1.0f, 0.85f, 0.2f, 1}, 0.3f, 20, {0.3f, 0.25f, 0.05f, 1}),
      art::Paint("Confetti Blue", {0.2f, 0.55f, 1.0f, 1}, 0.3f, 20, {0.05f, 0.15f, 0.3f, 1}),
      art::Paint("Confetti Green", {0.2f, 0.9f, 0.45f, 1}, 0.3f, 20, {0.05f, 0.25f, 0.1f, 1}),
      art::Paint("Confetti Pink", {1.0f, 0.45f, 0.85f, 1}, 0.3f, 20, {0.3f, 0.1f, 0.25f, 1}),
  };
};

// Built on the first call rather than at program start, then reused by each builder.
const MomentMaterials& Looks() {
  static const MomentMaterials materials;
  return materials;
}

// A striped crusher hanging from a gantry, sliding from x - range to x + range and back.
void BuildAnimatedTrap(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float range = PieceFloat(data, "range"), width = PieceFloat(data, "width"),
              seconds = PieceFloat(data, "seconds");
  const MomentMaterials& m = Looks();
  constexpr float kBeamHeight = 2.6f, kBlockHeight = 0.9f;
  // Distance from the middle to a post: the furthest the block's edge gets, plus a gap. With range
  // 2 and width 1.6 the edge stops at 2.8 and the post stands at 3.15, its inner face at 3.04,
  // which also clears the slightly wider cap.
  const float reach = range + width * 0.5f + 0.35f;
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "post", {0.22f, kBeamHeight, 0.22f}, m.steel, {side * reach, kBeamHeight * 0.5f, 0});
  art::BevelBlock(piece, "beam", {reach * 2 + 0.22f, 0.24f, 0.34f}, m.steel, {0, kBeamHeight, 0});

  // The starting x is one end of the slide, as the tween below is given only the other end. Tag
  // and trigger sit on this moving child, so the touch zone travels with the block.
  SceneObject& mover = Child(piece, "crusher", {-range, 0, 0});
  mover.SetTag(PieceTag(data));
  Trigger(mover, {width, 1.2f, 0.8f}, {0, 0.6f, 0});
  // Centred at 0.5, the block spans heights 0.05 to 0.95 and so hovers just clear of the road.
  art::BevelBlock(mover, "block", {width, kBlockHeight, 0.8f}, m.hazard, {0, kBlockHeight * 0.5f + 0.05f, 0});
  art::BevelBlock(mover, "cap", {width + 0.1f, 0.16f, 0.9f}, m.steel, {0, kBlockHeight + 0.1f, 0});
  // Length from the cap's top to the beam's centre line: 2.6 - 0.9 - 0.18 = 1.52, spanning heights
  // 1.08 to 2.6. Changing the beam or block height keeps the rod joined to both.
  const float rodLength = kBeamHeight - kBlockHeight - 0.18f;
  art::Shape(mover, "rod", engine::MakeCylinder(0.08f, rodLength, 12, true), m.rod,
             {0, kBlockHeight + 0.18f + rodLength * 0.5f, 0});
  art::BevelBlock(mover, "carriage", {0.5f, 0.3f, 0.46f}, m.steel, {0, kBeamHeight, 0});

  auto& slide = piece.AddComponent<engine::TweenAnimation>();
  slide.kind = engine::TweenKind::LocalMoveX;
  slide.target = &mover;
  slide.endValue = {range, 0, 0, 0};
  // Time for one crossing; with the yoyo loop a full trip there and back takes twice as long.
  slide.duration = seconds;
  slide.ease = engine::Ease::InOutSine;
  slide.loops = -1;
  slide.loopType = engine::LoopType::Yoyo;
  // Stepped with the physics because the tween carries a trigger, which should move in time with
  // the bodies it meets.
  slide.update = engine::TweenUpdate::PhysicsStep;
  piece.AddComponent<AnimativeTrap>().firstAnimation = &slide;
}

// Coloured flakes bursting from the top of the pole; the object stays off until the flag goes up.
SceneObject& BuildConfetti(SceneObject& parent, const Vec3& at) {
  SceneObject& root = Child(parent, "confetti", at);
  auto& burst = root.AddComponent<BurstEffect>();
  burst.lifetime = 1.8f;
  burst.gravity = 5;
  burst.minSpeed = 3;
  burst.maxSpeed = 7;
  burst.upward = 1.2f;
  burst.maxSpin = 540;
  static const engine::MeshPtr flake = engine::MakeBox({1.0f, 0.12f, 0.6f});
  const MomentMaterials& m = Looks();
  // Five colours and four sizes share no factor, so a pairing repeats only after 20 flakes. Flake
  // 7 takes colour 7 % 5 = 2, blue, and size 0.16 + 0.02 * 3 = 0.22.
  for (int i = 0; i < 36; ++i) {
    SceneObject& piece = art::Shape(root, "flake", flake, m.confetti[static_cast<size_t>(i) % m.confetti.size()]);
    burst.pieces.push_back({&piece, 0.16f + 0.02f * static_cast<float>(i % 4)});
  }
  root.SetActive(false);
  return root;
}

// A pole beside the road with its flag at the foot, and a chequered line across the road.
void BuildCheckpoint(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width");
  // Any value other than "left" puts the pole on the right.
  const float side = PieceString(data, "side") == "left" ? -1.0f : 1.0f;
  const MomentMaterials& m = Looks();
  piece.SetTag(PieceTag(data));
  Trigger(piece, {width, 2.0f, 0.8f}, {0, 1.0f, 0});
  // Its underside lies 0.002 above the road, so the two surfaces do not flicker through each
  // other.
  art::Block(piece, "line", {width, 0.02f, 0.7f}, m.checker, {0, 0.012f, 0});

  constexpr float kPoleHeight = 4.0f, kFlagFoot = 1.1f;
  // The pole stands 0.9 outside the trigger's edge: with width 4 on the left, x = -(2 + 0.9) =
  // -2.9.
  const float poleX = side * (width * 0.5f + 0.9f);
  art::Shape(piece, "pole", engine::MakeCylinder(0.1f, kPoleHeight, 12, true), m.pole, {poleX, kPoleHeight * 0.5f, 0});
  art::Shape(piece, "knob", engine::MakeSphere(0.17f, 12, 8), m.pole, {poleX, kPoleHeight + 0.1f, 0});
  // The cloth flies toward the road, so the player sees it rise.
  SceneObject& flag = Child(piece, "flag", {poleX, kFlagFoot, 0});
  // The offset points back toward the road. The cloth starts 0.05 from the pole's axis, inside its
  // 0.1 radius, so no gap shows.
  art::Block(flag, "cloth", {1.7f, 1.05f, 0.06f}, m.flag, {-side * 0.9f, 0, 0});
  art::Block(flag, "stripe", {1.7f, 0.22f, 0.07f}, m.pole, {-side * 0.9f, 0, 0});

  auto& raise = piece.AddComponent<engine::TweenAnimation>();
  raise.kind = engine::TweenKind::LocalMoveY;
  raise.target = &flag;
  // The target height goes in the first component even though the move is along y. The flag climbs
  // from 1.1 to 3.4, which leaves the cloth's top at 3.925, just under the pole's 4.0; the ease
  // overshoots briefly before settling.
  raise.endValue = {kPoleHeight - 0.6f, 0, 0, 0};
  raise.duration = 0.9f;
  raise.ease = engine::Ease::OutBack;

  auto& checkpoint = piece.AddComponent<Checkpoint>();
  checkpoint.flagAnimation = &raise;
  // Parented to the piece and not to the flag, so the burst stays at the pole's top while the flag
  // moves.
  checkpoint.confetti = &BuildConfetti(piece, {poleX, kPoleHeight, 0});
}

// A video screen on a frame over the road, a play mark on it, and a glowing stretch of road under it.
void BuildAdsArea(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width"), length = PieceFloat(data, "length");
  const MomentMaterials& m = Looks();
  piece.SetTag(PieceTag(data));
  auto& area = Trigger(piece, {width, 1.6f, length}, {0, 0.8f, 0});
  art::Block(piece, "floor", {width, 0.02f, length}, m.areaFloor, {0, 0.014f, 0});

  constexpr float kScreenHeight = 1.7f, kScreenBottom = 2.3f;
  // The screen follows the road's width up to a limit: width 3 gives 3, width 6 gives 4.2. The
  // legs and bar still span the full width.
  const float screenWidth = std::min(width, 4.2f);
  for (float s : {-1.0f, 1.0f})
    art::Block(piece, "leg", {0.2f, kScreenBottom + kScreenHeight, 0.2f}, m.screenFrame,
               {s * (width * 0.5f + 0.3f), (kScreenBottom + kScreenHeight) * 0.5f, length * 0.5f});
  // The extra 0.8 reaches the outer faces of both legs: 0.3 + 0.1 on each side.
  art::Block(piece, "bar", {width + 0.8f, 0.2f, 0.2f}, m.screenFrame, {0, kScreenBottom + 0.2f, length * 0.5f});
  art::BevelBlock(piece, "bezel", {screenWidth + 0.3f, kScreenHeight + 0.3f, 0.16f}, m.screenFrame,
             {0, kScreenBottom + kScreenHeight * 0.5f + 0.3f, length * 0.5f});
  // Screen and play mark are set toward the chain in small steps so each shows in front of the
  // last: the bezel's face is at -0.08 from the frame's line, the screen's at -0.125 and the
  // mark's at -0.18.
  art::Block(piece, "screen", {screenWidth, kScreenHeight, 0.05f}, m.screen,
             {0, kScreenBottom + kScreenHeight * 0.5f + 0.3f, length * 0.5f - 0.1f});
  // A three-sided prism lying toward the chain: the play triangle, tip to the right.
  static const engine::MeshPtr triangle = engine::MakeCylinder(0.55f, 0.06f, 3, true);
  SceneObject& mark = art::Shape(piece, "play", triangle, m.play,
                                 {0, kScreenBottom + kScreenHeight * 0.5f + 0.3f, length * 0.5f - 0.15f});
  mark.GetTransform().SetLocalEulerAngles({90, 0, 0});  // the first corner of the lathe points along +x

  // The area is given the very trigger made above, the one that covers the glowing floor.
  piece.AddComponent<AdsArea>().baseCollider = &area;
}

}  // namespace

// The builders are local to this file, so this call is the only way to reach them and must come
// before a level using these names is built.
void RegisterMomentPieces() {
  RegisterPieceBehaviour("animated-trap", Batched(BuildAnimatedTrap));
  RegisterPieceBehaviour("checkpoint", Batched(BuildCheckpoint));
  RegisterPieceBehaviour("ads-area", Batched(BuildAdsArea));
}

}  // namespace game
