#pragma once
// The finish kinds' builders, "finish:plain", "finish:bulb", "finish:mob",
// "finish:vertical" and "finish:fortune". They are called at the finish line
// with the length of road left after it.
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "game/battery/ChainPieces.h"

namespace engine {
class SceneObject;
}

namespace game {

struct PieceData;
struct PieceContext;

// Registers the gameplay of every piece kind a level may place, and of the
// finishes, with the level builder's table (game/flow/PieceBehaviours.h).
// The builder hands each one an empty object standing on the road (local +z
// along the road, +x to the right, y = 0 on the surface); the registered code
// adds the piece's look, its tagged colliders and its components.
void RegisterChainPieces(const ChainPieceWiring& wiring);

void RegisterFinishPieces(const ChainPieceWiring& wiring);
void RegisterCrowdFinish(const ChainPieceWiring& wiring);
void RegisterVerticalFinish(const ChainPieceWiring& wiring);
void RegisterFortuneFinish(const ChainPieceWiring& wiring);

// A finish kind's setting, or its default when the level left it out.
int FinishInt(const PieceData& data, const std::string& name);
std::string FinishString(const PieceData& data, const std::string& name);

// The arch over the line in the banner's material (none: two posts only), and the trigger that notices
// the first battery.
void FinishLine(engine::SceneObject& piece, float width, const engine::MaterialPtr& banner);
// The same line with no banner: a chequered strip `stripWidth` across, painted
// on the road under the chain, and a lamp on each post. A finish camera behind
// and above the line sees a banner as a band over the batteries; a strip lies under them.
void FinishRoadLine(engine::SceneObject& piece, float width, float stripWidth, const engine::MaterialPtr& chequer);
// The energy curtain at `z` that takes the batteries out of the chain, each
// with a spark; its trigger reaches past the road's end, where the chain comes to rest.
engine::SceneObject& FinishEndGate(engine::SceneObject& piece, float z, float width, float roadEnd,
                                   const ChainPieceWiring& w);
// Confetti at `at` under `parent` (the finish piece or its paying element) when the run is won there.
void FinishCelebrationAt(engine::SceneObject& parent, const engine::Vec3& at, const ChainPieceWiring& w);
// A finish's own camera at `at` in the piece, pitched down by `pitch` degrees;
// off until the finish hands the view to it.
engine::SceneObject& FinishCamera(engine::SceneObject& piece, const char* name, const engine::Vec3& at,
                                  float pitch, float fieldOfView);
// A floor of its own after the line, on the road layer: a finish's stage.
void FinishStage(engine::SceneObject& piece, float width, float length, const engine::MaterialPtr& floor);

// Where the batteries leave the chain, measured from the finish line: far
// enough before the road's end that the container, still riding the path,
// brings the last battery of a long chain there. Past the finish the chain
// crawls and bunches up: it needs about 0.3 units of road per battery beyond
// this point.
float EndColliderDistance(float roadLeft);
// The bulb finish's stage before its converter: room to weave through the bulbs, the rest kept for the chain.
float BulbZoneLength(float roadLeft);

}  // namespace game
