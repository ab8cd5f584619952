/*
 * Connects the content's look data to the "Game" scene. CreateZoning runs once per session and its
 * result is kept in the assets; the two Add functions put objects into a scene, where listeners on
 * the level-loaded channel apply the level's water, zone and tutorials. The listeners capture
 * pointers taken from the assets and not the assets themselves, and test them when the event
 * fires.
 */
#include "game/wiring/LookSteps.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "framework/events/GameEventListener.h"
#include "game/content/ContentSet.h"
#include "game/content/LookContent.h"
#include "game/art/CostumeZoningHandler.h"
#include "game/flow/Level.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/Zoning.h"
#include "game/wiring/GameAssets.h"

namespace game {

namespace {

// Finds one of the look's materials by its exact, case-sensitive name. The result is the look's
// own material, so a colour change through the zoning shows wherever that material is used.
engine::MaterialPtr ZoneableMaterial(const LookMaterials& m, const std::string& name) {
  // The table holds addresses of the look's members, so building it copies no material pointers.
  // It must list every material that content may put in a zone.
  const std::pair<const char*, const engine::MaterialPtr*> table[] = {
      {"Sand", &m.sand},         {"Foliage", &m.foliage},   {"Trunk", &m.trunk},
      {"Rock", &m.rock},         {"Buoy", &m.buoy},         {"BuoyAlternate", &m.buoyAlternate},
      {"Curb", &m.curb},         {"CurbAlternate", &m.curbAlternate}, {"RoadSide", &m.roadSide},
      {"StartPad", &m.startPad}};
  for (const auto& [key, material] : table)
    if (name == key) return *material;
  return nullptr;
}

}  // namespace

// Keeps the content's order but leaves out zones whose material name is unknown: "Sand", "Lava",
// "Rock" gives two elements, for Sand and Rock.
Zoning& CreateZoning(engine::Runtime& runtime, const LookContent& content, const LevelLook& look) {
  Zoning& zoning = runtime.Assets().Create<Zoning>();
  for (const ZoneMaterialData& z : content.zones) {
    ZoneElement e;
    e.colorId = "_BaseColor";  // our materials' main colour
    e.textureId = "_MainTex";
    e.material = ZoneableMaterial(look.materials, z.material);
    e.materialProps.colorChangeIsActive = true;
    e.materialProps.colors = z.colors;
    // The material is tested before the move, which leaves `e` emptied.
    if (e.material) zoning.elements.push_back(std::move(e));
  }
  return zoning;
}

void AddColourTheme(engine::Scene& scene, const GameAssets& assets, const LevelLook& look) {
  auto& handler = scene.CreateObject("CostumeZoningHandler").AddComponent<CostumeZoningHandler>();
  handler.gameLevelSystem = assets.levelSystem;
  handler.waterMat = look.materials.water;
  // Without content the handler still exists, with its colour lists empty.
  if (!assets.content) return;
  // The three lists run in parallel: entry i of each belongs to theme i, so they must grow
  // together. SaveDataRanges bounds the saved colour index by the same number of themes.
  for (const ColourThemeData& theme : assets.content->looks.themes) {
    handler.skyboxColors.push_back(theme.sky);
    handler.fogColors.push_back(theme.fog);
    handler.water01Colors.push_back(theme.water);
  }
}

void AddLevelLookSwitches(engine::Scene& scene, const GameAssets& assets, const WorldObjects& world) {
  engine::SceneObject& o = scene.CreateObject("LevelLookSwitches");
  // The sea, and with it anything standing on it, only where the level has water.
  const LevelLoader* loader = assets.levelLoader;
  // Held weakly because the listener may be called after the sea object is gone; Get then gives
  // null and the switch is skipped.
  engine::Weak<engine::SceneObject> water = world.water;
  Zoning* zoning = assets.zoning;
  auto& listener = o.AddComponent<EventArchitecture::GameEventListener>();
  listener.event = assets.channels.onLevelLoaded;
  listener.Response().Add([loader, water, zoning] {
    const GameLevel* level = loader ? loader->CurrentLevel() : nullptr;
    if (!level) return;
    if (auto* sea = water.Get()) sea->SetActive(level->IsWaterActive());
    const LevelData* data = level->Data();
    // Tests whether a zone is given, not its value, so zone 0 is applied too. A level without one
    // makes no call here.
    if (zoning && data && data->zone) zoning->SetZoningByIndex(*data->zone);
  });
  // Tutorials fire before the run starts, so the hint can show when it does.
  TutorialManager* tutorials = assets.tutorials;
  // A listener of its own, so the early return above, taken when there is no current level,
  // doesn't keep the tutorials from showing.
  auto& tutorial = o.AddComponent<EventArchitecture::GameEventListener>();
  tutorial.event = assets.channels.onLevelLoaded;
  tutorial.Response().Add([tutorials] {
    if (tutorials) tutorials->Show();
  });
}

}  // namespace game
