#pragma once
// The registration halves of RegisterChainPieces (game/finish/FinishBuilders.h), and what they share.
#include <string>

#include "engine/core/Math.h"
#include "game/art/Shapes.h"
#include "game/battery/ChainPieces.h"
#include "game/content/LevelData.h"
#include "game/flow/PieceBehaviours.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace game {

void RegisterTrackPieces(const ChainPieceWiring& wiring);
void RegisterGatePieces();
void RegisterToyPieces(const ChainPieceWiring& wiring);
void RegisterMomentPieces();

// Builds the whole piece as one batch: its components start only once all are wired,
// whether or not the level builder batches its own work.
PieceBehaviour Batched(PieceBehaviour build);
// The same for a builder that needs the chain's wiring.
using WiredBuild = void (*)(engine::SceneObject& piece, const PieceData& data, const PieceContext& ctx,
                            const ChainPieceWiring& wiring);
PieceBehaviour Batched(WiredBuild build, const ChainPieceWiring& wiring);

// The piece's tag: the level's own, else its kind's.
std::string PieceTag(const PieceData& data);
// A setting of the piece, or its kind's default when the level left it out.
float PieceFloat(const PieceData& data, const std::string& name);
int PieceInt(const PieceData& data, const std::string& name);
bool PieceBool(const PieceData& data, const std::string& name);
std::string PieceString(const PieceData& data, const std::string& name);

// A box trigger on `o`.
engine::BoxCollider& Trigger(engine::SceneObject& o, const engine::Vec3& size, const engine::Vec3& centre);

}  // namespace game
