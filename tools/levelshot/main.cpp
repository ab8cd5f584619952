// Renders a level as the player sees it, headless, to PNG files: the world,
// the level's road and pieces, a stand-in chain and the run camera, at chosen
// distances along the road; or the whole level from above. For judging how
// levels read and look without playing them.
//
//   voltchain-levelshot --level 1 --at 0 --at 120 --out /tmp/shot
//   voltchain-levelshot --level 2 --overview --out /tmp/shot
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/TweenSystem.h"
#include "game/art/LevelLook.h"
#include "game/art/PlaceholderPieces.h"
#include "game/art/WorldBuilder.h"
#include "game/content/ContentSet.h"
#include "game/finish/CameraRigBuilder.h"
#include "game/flow/Environment.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelWiring.h"
#include "game/flow/ProjectLayers.h"
#include "game/flow/RoadPath.h"
#include "game/flow/SplineManager.h"
#include "game/flow/StartRoad.h"
#include "game/wiring/GameAssets.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>

namespace {

using engine::SceneObject;
using engine::Vec3;

struct Shot {
  int level = 1;
  std::vector<float> at;
  bool overview = false;
  bool info = false;
  int batteries = 12;
  std::string out = "levelshot";
};

// Upright batteries trailing the first one back along the path, as the chain does.
std::vector<SceneObject*> StandInChain(engine::Scene& scene, int count, const game::LevelLook& look) {
  std::vector<SceneObject*> chain;
  auto mesh = engine::MakeBattery();
  for (int i = 0; i < count; ++i) {
    SceneObject& b = scene.CreateObject(fmt::format("Battery {}", i));
    b.GetTransform().SetLocalScale(Vec3{0.5f});
    b.AddComponent<engine::MeshFilter>(mesh);
    b.AddComponent<engine::MeshRenderer>(
        std::vector<engine::MaterialPtr>{look.materials.speedUp, look.materials.batteryCap, look.materials.blade});
    chain.push_back(&b);
  }
  return chain;
}

void PlaceChain(const engine::SplinePath& path, float distance, SceneObject& container,
                const std::vector<SceneObject*>& chain) {
  const engine::SplineSample head = path.SampleAtDistance(distance);
  container.GetTransform().SetPositionAndRotation(head.position, head.Rotation());
  for (size_t i = 0; i < chain.size(); ++i) {
    const engine::SplineSample s = path.SampleAtDistance(distance - 0.75f * static_cast<float>(i));
    chain[i]->GetTransform().SetPositionAndRotation(s.position + s.up * 0.45f, s.Rotation());
  }
}

// The road's measures, as a designer places pieces by them.
void PrintInfo(const game::LevelData& level) {
  const game::RoadPath road(level);
  fmt::print("{}: road {:.1f} units from the first platform (path {:.1f}, start stretch {:.1f})\n", level.id,
             road.LevelLength(), road.Length(), road.LevelStart());
  for (size_t i = 0; i < road.PlatformRoads().size(); ++i) {
    const game::RoadSpan s = road.PlatformRoads()[i];
    fmt::print("  platform {}: road from {:.1f} to {:.1f}\n", i + 1, s.from - road.LevelStart(), s.to - road.LevelStart());
  }
  const float finish = level.finish.at.value_or(road.LevelLength() - game::kFinishRunOut);
  fmt::print("  finish '{}' at {:.1f}\n", level.finish.kind, finish);
  for (const auto& p : level.pieces) {
    const Vec3 w = road.PoseAt(p.at, p.x, p.y).position;
    fmt::print("  {:>6.1f} {:<16} x {:>5.1f}  world ({:.1f}, {:.1f}, {:.1f})\n", p.at, p.kind, p.x, w.x, w.y, w.z);
  }
}

int Run(const Shot& shot) {
  engine::WindowOptions windowOptions;
  windowOptions.mode = engine::WindowMode::Headless;
  engine::Window window(windowOptions);
  engine::Renderer renderer;

  game::ContentErrors errors;
  auto content = game::LoadContent(game::DefaultContentDir(), errors);
  if (!content) {
    std::cerr << errors.Format();
    return 1;
  }
  const auto levels = content->LevelsInOrder();
  if (shot.level < 1 || shot.level > static_cast<int>(levels.size())) {
    std::cerr << "levelshot: there are " << levels.size() << " levels\n";
    return 2;
  }
  const game::LevelData& level = *levels[static_cast<size_t>(shot.level - 1)];

  engine::Runtime rt;
  rt.AddSubsystem<engine::TweenSystem>();
  rt.AddSubsystem<engine::CameraRig>();
  game::RegisterProjectLayers(rt.GetLayers());
  const game::GameAssets assets = game::CreateGameAssets(rt, *content);
  const game::LevelLook look = game::LevelLook::Make();
  game::RegisterWiringPieces();
  game::RegisterPlaceholderPieces(look);
  game::RegisterLevelScenes(rt.Scenes(), levels, look);

  engine::Scene& scene = rt.Scenes().CreateScene(game::kGameSceneName);
  game::BuildWorld(scene, look);
  SceneObject& pathObject = scene.CreateObject("Path");
  auto& path = pathObject.AddComponent<engine::SplinePath>();
  for (const Vec3& p : game::kStartRoadPoints) path.AppendWorldPosition(p);
  auto& splines = pathObject.AddComponent<game::SplineManager>();
  splines.splinePath = &path;
  splines.onLevelLoaded = assets.channels.onLevelLoaded;

  SceneObject& container = scene.CreateObject("Chain");
  const auto chain = StandInChain(scene, shot.batteries, look);
  game::CameraRigSettings rigSettings;
  rigSettings.followSource = &container;
  rigSettings.sky = look.palette.sky;
  rigSettings.readout.batteryCount = [&chain] { return static_cast<int>(chain.size()); };
  rigSettings.readout.leadingBatteryPosition = [&chain]() -> std::optional<Vec3> {
    return chain.front()->GetTransform().Position();
  };
  const game::CameraRigObjects rig = game::BuildCameraRig(scene, assets, rigSettings);

  rt.Step();
  rt.Scenes().LoadScene(game::LevelSceneName(shot.level), engine::LoadSceneMode::Additive);
  rt.Step();
  if (auto* root = engine::FindFirstObjectOfType<game::EnvironmentRoot>()) root->FindPlatforms();
  assets.channels.onLevelLoaded->Raise();
  const game::RoadPath road(level);

  auto save = [&](const std::string& name) {
    renderer.Render();
    const std::string file = fmt::format("{}-L{}-{}.png", shot.out, shot.level, name);
    if (!window.SaveScreenshot(file)) {
      std::cerr << "levelshot: cannot write " << file << "\n";
      return false;
    }
    std::cout << file << "\n";
    return true;
  };

  if (shot.overview) {
    engine::RenderSettings::Current().fog = false;
    rig.virtualCamera->Owner().SetActive(false);
    PlaceChain(path, road.LevelStart(), container, chain);
    engine::Bounds box;
    box.min = box.max = path.SampleAtDistance(0).position;
    for (float d = 0; d <= path.Length(); d += 2.0f) box.Encapsulate(path.SampleAtDistance(d).position);
    const Vec3 centre = box.Center();
    const float halfFov = 0.5f * rig.mainCamera->fieldOfView * engine::kDeg2Rad;
    const float aspect = static_cast<float>(window.Width()) / static_cast<float>(window.Height());
    const float fit = std::max(box.Size().z * 0.5f + 10.0f, (box.Size().x * 0.5f + 10.0f) / aspect);
    rig.mainCamera->GetTransform().SetPositionAndRotation(centre + Vec3{0, fit / std::tan(halfFov), 0},
                                                          engine::QuatFromEuler({90, 0, 0}));
    rig.mainCamera->farClip = 2000.0f;
    rt.StepFrames(2);
    return save("overview") ? 0 : 1;
  }
  for (float at : shot.at.empty() ? std::vector<float>{0.0f} : shot.at) {
    // Let the rig, the lens and the follow settle where the chain stands.
    for (int i = 0; i < 40; ++i) {
      PlaceChain(path, road.LevelStart() + at, container, chain);
      rt.Step();
    }
    if (!save(fmt::format("{:.0f}", at))) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Shot shot;
  CLI::App cli{"Render a level headless to PNG, as the run camera sees it."};
  cli.add_option("--level", shot.level, "Level number, 1 is the first (default 1)");
  cli.add_option("--at", shot.at, "Distance along the level's road of the chain's head (repeatable)");
  cli.add_flag("--overview", shot.overview, "The whole level from above instead");
  cli.add_flag("--info", shot.info, "Print the road's measures and where its pieces stand; render nothing");
  cli.add_option("--batteries", shot.batteries, "Length of the stand-in chain (default 12)")->check(CLI::Range(1, 200));
  cli.add_option("--out", shot.out, "File name prefix (default 'levelshot')");
  CLI11_PARSE(cli, argc, argv);
  if (shot.info) {
    game::ContentErrors errors;
    auto content = game::LoadContent(game::DefaultContentDir(), errors);
    if (!content) {
      std::cerr << errors.Format();
      return 1;
    }
    for (const auto* level : content->LevelsInOrder()) PrintInfo(*level);
    return 0;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return Run(shot);
}
