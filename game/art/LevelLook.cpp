/*
 * Turns a palette into the materials a level is drawn with, and later repaints the sky, fog and
 * sea. Make fills each slot of LookMaterials, mostly through Lit, which sets only colour and
 * highlight; textures, glow and shadow flags are added afterwards. ApplyAtmosphere changes the
 * water material it is handed, so passing the one Make created recolours the sea wherever that
 * material is used.
 */
#include "game/art/LevelLook.h"

#include "engine/camera/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "game/art/Textures.h"

namespace game {

namespace {

engine::MaterialPtr Lit(const std::string& name, engine::Color color, float specular = 0.12f) {
  auto m = std::make_shared<engine::Material>(name, color);
  m->SetSpecular(specular);
  return m;
}

}  // namespace

LevelLook LevelLook::Make(const Palette& palette) {
  LevelLook look;
  look.palette = palette;
  LookMaterials& m = look.materials;
  const Palette& p = palette;

  m.water = Lit("Water", p.water, 0.55f);
  m.water->SetShininess(60);
  // ApplyAtmosphere sets the sea's colour under this same name, so the two must stay in step for a
  // theme to reach the water.
  m.water->SetMainColorName(kWaterColorProperty);
  m.water->SetMainTexture(MakeRippleTexture());
  m.water->SetTextureScale({60, 60});
  // The sea lies under everything and mostly far away: the largest surface
  // on screen skips the shadow lookup, and nothing casts onto it.
  m.water->SetCastsShadows(false);
  m.water->SetReceivesShadows(false);

  m.roadLine = Lit("RoadLine", p.roadLine);
  m.roadSide = Lit("RoadSide", p.roadSide);
  m.curb = Lit("Curb", p.curb);
  m.curbAlternate = Lit("CurbAlternate", p.curbAlternate);
  m.startPad = Lit("StartPad", p.startPad);
  m.checker = Lit("Checker", engine::Color::White());
  m.checker->SetMainTexture(MakeCheckerTexture(8, 2));

  m.buoy = Lit("Buoy", p.buoy, 0.3f);
  m.buoyAlternate = Lit("BuoyAlternate", p.buoyAlternate, 0.3f);
  m.sand = Lit("Sand", p.sand, 0.02f);
  m.foliage = Lit("Foliage", p.foliage, 0.05f);
  m.trunk = Lit("Trunk", p.trunk, 0.02f);
  m.rock = Lit("Rock", p.rock, 0.05f);

  m.battery = Lit("Battery", p.battery, 0.45f);
  m.batteryCap = Lit("BatteryCap", p.batteryCap, 0.5f);
  m.gem = Lit("Gem", p.gem, 0.8f);
  m.gem->SetEmission({0.18f, 0.03f, 0.1f, 1});
  m.blade = Lit("Blade", p.blade, 0.9f);
  m.hazard = Lit("Hazard", p.hazard, 0.3f);
  m.gateGood = Lit("GateGood", p.gateGood, 0.3f);
  m.gateBad = Lit("GateBad", p.gateBad, 0.3f);
  m.multiplier = Lit("Multiplier", p.multiplier, 0.3f);
  m.ramp = Lit("Ramp", p.ramp, 0.2f);
  m.speedUp = Lit("SpeedUp", p.speedUp, 0.2f);
  m.speedUp->SetEmission({0.05f, 0.25f, 0.17f, 1});
  m.speedDown = Lit("SpeedDown", p.speedDown, 0.2f);
  m.speedDown->SetEmission({0.25f, 0.08f, 0.05f, 1});
  m.socket = Lit("Socket", p.socket, 0.4f);
  m.marker = Lit("Marker", p.marker, 0.2f);
  m.wall = Lit("Wall", p.wall, 0.1f);
  m.bulb = Lit("Bulb", p.bulb, 0.6f);
  m.bulb->SetEmission({0.35f, 0.3f, 0.1f, 1});
  // The colour is fixed here, not taken from the palette; its alpha of 0.35 goes with the
  // transparent shading set next.
  m.glass = Lit("Glass", {1, 1, 1, 0.35f}, 0.9f);
  m.glass->SetShading(engine::Shading::Transparent);
  return look;
}

// Each call makes a new material, so recolouring one level's road leaves other roads alone.
engine::MaterialPtr LevelLook::RoadSurface(engine::Color color) const {
  auto m = std::make_shared<engine::Material>("RoadSurface", color);
  m->SetSpecular(0.08f);
  // Flat ground: it only receives.
  m->SetCastsShadows(false);
  return m;
}

// A null camera or water is skipped, but the fog is set regardless, in the current render
// settings.
void ApplyAtmosphere(const Atmosphere& atmosphere, engine::Camera* camera, const engine::MaterialPtr& water) {
  if (camera) camera->backgroundColor = atmosphere.sky;
  engine::RenderSettings::Current().fogColor = atmosphere.fog;
  if (water) water->SetColor(kWaterColorProperty, atmosphere.water);
}

}  // namespace game
