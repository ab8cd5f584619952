/*
 * Takes a key off the road when collected and builds the piece it belongs to. Building hands the
 * key its flight callback from the wiring; collecting later hides the object and calls that
 * callback with the key's position.
 */
#include "game/battery/Key.h"

#include "engine/graphics/MeshShapes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/art/PieceArt.h"
#include "game/art/Shapes.h"
#include "game/battery/PieceBuilders.h"
#include "game/economy/KeyDataHandler.h"
#include "game/content/LevelData.h"

namespace game {

void Key::Collect() {
  engine::SceneObject& key = Owner();
  if (!key.ActiveSelf()) return;  // the first battery took it
  key.SetActive(false);
  const KeyDataHandler* keys = KeyDataHandler::Instance();
  // With 0, 1 or 2 keys held the new one flies; with 3 held, or with no key store at all, it has
  // already been hidden and nothing else happens.
  if (!keys || keys->KeyCount() > kMostKeysToCollect) return;
  if (flyToCounter) flyToCounter(key.GetTransform().Position());
}

void BuildKeyPiece(engine::SceneObject& piece, const PieceData& data, const PieceContext&,
                   const ChainPieceWiring& wiring) {
  piece.SetTag(PieceTag(data));
  piece.AddComponent<Key>().flyToCounter = wiring.flyKey;
  Trigger(piece, {1.0f, 1.4f, 1.0f}, {0, 0.7f, 0});
  static const engine::MaterialPtr gold = art::Paint("Key Gold", {1.0f, 0.76f, 0.2f, 1}, 1.0f, 90, {0.35f, 0.24f, 0.03f, 1});
  static const engine::MaterialPtr glow = art::Glass("Key Glow", {1.0f, 0.9f, 0.4f, 0.28f}, {0.4f, 0.3f, 0.05f, 1});
  // Bow, shaft and two teeth, standing upright and turning so it reads from the chain.
  engine::SceneObject& spinner = Child(piece, "spinner");
  engine::SceneObject& key = art::Shape(spinner, "key", engine::MakeTorus(0.2f, 0.06f, 24, 10), gold, {0, 1.05f, 0});
  // The quarter turn about x points the key's local +z straight down, so the shaft at z 0.45 hangs
  // at height 1.05 - 0.45 = 0.6.
  key.GetTransform().SetLocalEulerAngles({90, 0, 0});
  engine::SceneObject& shaft = art::Block(key, "shaft", {0.09f, 0.09f, 0.55f}, gold, {0, 0, 0.45f});
  art::Block(shaft, "tooth", {0.16f, 0.08f, 0.07f}, gold, {0.1f, 0, 0.2f});
  art::Block(shaft, "tooth", {0.12f, 0.08f, 0.07f}, gold, {0.08f, 0, 0.06f});
  art::Shape(piece, "glow", engine::MakeSphere(0.5f, 14, 10), glow, {0, 0.85f, 0});
  // The parent turns, not the key itself, so the spin stays about the vertical and leaves the
  // key's own tilt alone.
  engine::tweens::LocalRotateBy(spinner.GetTransform(), {0, 360, 0}, 2.2f)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
}

}  // namespace game
