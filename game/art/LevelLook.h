#pragma once
// How levels are dressed: the palette, the road's cross-section and the
// shared materials made from them. Materials are shared on purpose: a colour
// theme or a zone that changes one changes it on every level at once. Make
// one look at start-up and hand it to the level builder and the environment.
#include "engine/graphics/Material.h"
#include "game/art/Palette.h"

namespace engine {
class Camera;
}

namespace game {

// The road's cross-section. The surface is the level's road width; the curbs
// stand outside it, so the lane the chain steers in stays the full width.
struct RoadShape {
  float curbWidth = 0.45f;
  float curbHeight = 0.16f;
  float depth = 0.9f;  // of the slab under the surface, down to its bottom edge
  float lineWidth = 0.14f;
  float edgeLineInset = 0.4f;  // from the surface's edge to the middle of the edge line
  float dashLength = 3.0f;     // of the centre line's dashes and of the gaps between them
  float stripeLength = 2.0f;   // of each curb stripe
  float sampleSpacing = 1.0f;  // along the road; dashes and stripes fall on whole samples
};

struct LookMaterials {
  engine::MaterialPtr water;  // colour property "_WaterColor" as well
  engine::MaterialPtr roadLine, roadSide, curb, curbAlternate, startPad, checker;
  engine::MaterialPtr buoy, buoyAlternate, sand, foliage, trunk, rock;
  engine::MaterialPtr battery, batteryCap, gem, blade, hazard, gateGood, gateBad, multiplier, ramp, speedUp,
      speedDown, socket, marker, wall, bulb, glass;
};

struct LevelLook {
  Palette palette;
  RoadShape road;
  LookMaterials materials;
  // Height of the water's surface; the road's top is at the path's height (0 on flat levels).
  float waterLevel = -1.3f;

  static LevelLook Make(const Palette& palette = Palette::Default());
  // A level's own road surface (levels choose their road colour).
  engine::MaterialPtr RoadSurface(engine::Color color) const;
};

// The water material's colour as colour themes address it.
inline constexpr const char* kWaterColorProperty = "_WaterColor";

// The colours a colour theme gives the world around the road. Whatever draws
// the sky, the fog and the sea reads them from where ApplyAtmosphere puts them.
struct Atmosphere {
  engine::Color sky;
  engine::Color fog;
  engine::Color water;
};

// Paints the sky (the camera's background, when there is a camera), the
// scene's fog and the shared water material.
void ApplyAtmosphere(const Atmosphere& atmosphere, engine::Camera* camera, const engine::MaterialPtr& water);

}  // namespace game
