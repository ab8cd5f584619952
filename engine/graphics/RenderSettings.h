#pragma once
// Lighting and fog of the whole world, shared by every scene (colour themes
// and the station map change them at run time). The camera's background
// colour is on the camera.
#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  // Light that reaches every surface; lit surfaces facing up get a little more.
  Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};
  bool fog = false;
  Color fogColor{0.6f, 0.75f, 0.9f, 1.0f};
  FogMode fogMode = FogMode::Linear;
  // Linear fog: clear up to fogStart, full at fogEnd (distances from the camera).
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
  // Exponential fog.
  float fogDensity = 0.01f;

  // The sky: the camera's background colour overhead, fading into the fog
  // colour at the horizon (so fogged ground meets it without a band). Off,
  // or with the fog off, the background is one flat colour.
  bool skyGradient = false;

  // Shadows cast from the sun by renderers that cast them onto materials that
  // receive them, out to `shadowDistance` from the camera; a shadowed surface
  // keeps (1 - shadowStrength) of the sun's light. Materials marked as shadow
  // stand-ins (blobs) are drawn only while shadows are off.
  bool shadows = false;
  float shadowDistance = 35.0f;
  int shadowMapSize = 512;  // texels along each side of the map
  float shadowStrength = 0.65f;
  // Shadow edges fade over a few texels of the map (four lookups a pixel)
  // rather than over one (one lookup).
  bool softShadows = true;

  static RenderSettings& Current();
  // Back to the defaults above.
  static void Reset();
};

}  // namespace engine
