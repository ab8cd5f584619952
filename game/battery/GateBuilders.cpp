// Looks, colliders and components of the battery gates and multiplier gates.
#include <string>

#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/Palette.h"
#include "game/art/PieceArt.h"
#include "game/battery/BatterySpawnGate.h"
#include "game/battery/MultiplierGate.h"
#include "game/battery/PieceBuilders.h"
#include "game/flow/PieceBehaviours.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kGateHeight = 2.4f;
constexpr float kPanelHeight = 1.9f;

// Two posts and a beam around the gate's opening; its trigger fills the opening.
engine::BoxCollider& Frame(SceneObject& piece, float width, const engine::MaterialPtr& material) {
  // The posts stand just outside the opening: for a width of 2 their centres are at x = -1.09 and
  // 1.09, and the radius of 0.09 brings their inner sides to -1 and 1. Half the height as y puts
  // their feet on the road.
  for (float side : {-1.0f, 1.0f})
    art::Shape(piece, "post", engine::MakeCylinder(0.09f, kGateHeight + 0.2f, 16, true), material,
               {side * (width * 0.5f + 0.09f), (kGateHeight + 0.2f) * 0.5f, 0});
  // The extra 0.36 is two post diameters, so the beam ends flush with the outer sides of the
  // posts.
  art::Block(piece, "beam", {width + 0.36f, 0.16f, 0.2f}, material, {0, kGateHeight + 0.2f, 0});
  auto& trigger =
      piece.AddComponent<engine::BoxCollider>(Vec3{width, kGateHeight, 0.5f}, Vec3{0, kGateHeight * 0.5f, 0});
  trigger.SetTrigger(true);
  return trigger;
}

void BuildBatteryGate(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width");
  // Only the exact text "decrease" makes a decreasing gate; an empty or unknown type counts as an
  // increase.
  const bool increase = PieceString(data, "type") != "decrease";
  piece.SetTag(PieceTag(data));
  // Both frame materials are made on the first build of either type and shared by later battery
  // gates.
  static const engine::MaterialPtr blueFrame = art::Paint("Gate Blue", {0.85f, 0.92f, 1.0f, 1}, 0.8f, 60);
  static const engine::MaterialPtr redFrame = art::Paint("Gate Red", {1.0f, 0.85f, 0.85f, 1}, 0.8f, 60);
  auto& trigger = Frame(piece, width, increase ? blueFrame : redFrame);
  // The panel is centred at 1.25 and spans 0.3 to 2.2, inside the opening's 2.4. It starts white
  // and without text; the gate component receives the panel, the label and both colours below.
  art::Sign sign = art::MakeSign(piece, {width, kPanelHeight}, {0, kGateHeight * 0.5f + 0.05f, 0}, Color::White(), "");
  auto& gate = piece.AddComponent<BatterySpawnGate>();
  const Palette palette = Palette::Default();
  // The palette gives the hue, while the alpha of 0.62 replaces its own so that the road shows
  // through the panel.
  gate.increaseColor = {palette.gateGood.r, palette.gateGood.g, palette.gateGood.b, 0.62f};
  gate.decreaseColor = {palette.gateBad.r, palette.gateBad.g, palette.gateBad.b, 0.62f};
  gate.gateType = increase ? GateType::Increase : GateType::Decrease;
  gate.value = PieceInt(data, "value");
  gate.gateImage = sign.panel;
  gate.valueText = sign.label;
  // The gate gets the very trigger that Frame added to this piece, so both share one owner.
  gate.baseCollider = &trigger;
}

void BuildMultiplierGate(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width");
  const int value = PieceInt(data, "value");
  piece.SetTag(PieceTag(data));
  static const engine::MaterialPtr goldFrame =
      art::Paint("Gate Gold", {1.0f, 0.8f, 0.3f, 1}, 1.0f, 80, {0.2f, 0.12f, 0.0f, 1});
  Frame(piece, width, goldFrame);
  const Color purple = Palette::Default().multiplier;
  // Unlike the battery gate, this sign gets its colour and text at once: a value of 3 reads "x3".
  art::Sign sign = art::MakeSign(piece, {width, kPanelHeight}, {0, kGateHeight * 0.5f + 0.05f, 0},
                                 {purple.r, purple.g, purple.b, 0.62f}, "x" + std::to_string(value));
  SceneObject& cannon = engine::CreateObject("gemCannonSpawnPoint", &piece.GetTransform());
  // The spawn point sits at 2.9, clear of the beam, whose top is at 2.68. As a child of the piece
  // it follows the gate wherever the level places it.
  cannon.GetTransform().SetLocalPosition({0, kGateHeight + 0.5f, 0});
  auto& gate = piece.AddComponent<MultiplierGate>();
  gate.multiplierValue = value;
  gate.multiplierText = sign.label;
  gate.gemCannonSpawnPoint = &cannon;
}

}  // namespace

void RegisterGatePieces() {
  RegisterPieceBehaviour("battery-gate", Batched(BuildBatteryGate));
  RegisterPieceBehaviour("multiplier-gate", Batched(BuildMultiplierGate));
}

}  // namespace game
