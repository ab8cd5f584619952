// Renders a level as the player sees it, headless, to PNG files: the world,
// the level's road with the game's own pieces and finish, a chain of the
// game's batteries and the run camera, at chosen distances along the road; or
// the whole level from above. For judging how levels read and look without
// playing them.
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
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/art/BatterySkins.h"
#include "game/art/LevelLook.h"
#include "game/art/PlaceholderPieces.h"
#include "game/art/WorldBuilder.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryPrefab.h"
#include "game/finish/FinishBuilders.h"
#include "game/content/ContentSet.h"
#include "game/wiring/CameraRigBuilder.h"
#include "game/flow/Environment.h"
#include "game/content/GameConfigs.h"
#include "game/flow/PieceBehaviours.h"
#include "game/level/LevelBuilder.h"
#include "game/flow/LevelLoader.h"
#include "game/level/LevelWiring.h"
#include "game/flow/ProjectLayers.h"
#include "game/flow/RoadPath.h"
#include "game/flow/SplineManager.h"
#include "game/flow/StartRoad.h"
#include "game/flow/Zoning.h"
#include "game/wiring/GameAssets.h"
#include "game/wiring/GameSession.h"
#include "game/wiring/LookSteps.h"

#include "tools/ToolCommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>
#include <optional>

namespace {

using engine::SceneObject;
using engine::Vec3;

struct Shot {
  std::optional<int> level;  // none: the first (for --info: every level)
  std::vector<float> at;
  bool overview = false;
  bool info = false;
  int batteries = 12;
  int width = 540, height = 960;
  std::string out = "levelshot";
  std::string content = game::DefaultContentDir().string();
};

// The content as the game reads it, with its texts installed for the signs and labels.
struct LoadedContent {
  std::optional<game::ContentSet> set;
  engine::LocalizationTable texts;

  explicit LoadedContent(const std::string& dir) {
    game::ContentErrors errors;
    set = game::LoadContent(dir, errors);
    if (!set) {
      std::cerr << errors.Format() << "levelshot: the content in " << dir << " has mistakes\n";
      return;
    }
    texts = set->localization;
    engine::LocalizationTable::Install(&texts);
  }
};

// The game's own batteries, lying across the road on their shadows, each
// trailing the one before by the chain's settled distance.
struct StandInChain {
  std::vector<SceneObject*> batteries;
  float spacing = 0.5f;
};

StandInChain MakeChain(engine::Scene& scene, int count, float spacing) {
  const game::BatterySkins& art = game::BatterySkins::Shared();
  StandInChain chain;
  chain.spacing = spacing;
  for (int i = 0; i < count; ++i) {
    SceneObject& b = scene.CreateObject(fmt::format("Battery {}", i));
    SceneObject& mesh = scene.CreateObject("mesh", &b.GetTransform());
    mesh.GetTransform().SetLocalPosition({0, game::kBatteryRadius, 0});
    mesh.GetTransform().SetLocalEulerAngles({0, 0, 90});
    mesh.AddComponent<engine::MeshFilter>(art.meshes.front());
    mesh.AddComponent<engine::MeshRenderer>(art.defaultSkinMat);
    SceneObject& shadow = scene.CreateObject("shadow", &b.GetTransform());
    shadow.GetTransform().SetLocalPosition({0, 0.01f, 0});
    shadow.GetTransform().SetLocalScale({1.0f, 1.0f, 0.55f});
    shadow.AddComponent<engine::MeshFilter>(art.shadowMesh);
    shadow.AddComponent<engine::MeshRenderer>(art.shadowMaterial);
    chain.batteries.push_back(&b);
  }
  return chain;
}

void PlaceChain(const engine::SplinePath& path, float distance, SceneObject& container, const StandInChain& chain) {
  const engine::SplineSample head = path.SampleAtDistance(distance);
  container.GetTransform().SetPositionAndRotation(head.position, head.Rotation());
  for (size_t i = 0; i < chain.batteries.size(); ++i) {
    const engine::SplineSample s = path.SampleAtDistance(distance - chain.spacing * static_cast<float>(i));
    chain.batteries[i]->GetTransform().SetPositionAndRotation(s.position, s.Rotation());
  }
}

// Looking down at a slant, so the gates, posts and signs standing on the
// road show their faces; a level that runs more sideways than ahead is
// turned to fill the picture's long side.
engine::Quat OverviewLook(const std::vector<Vec3>& road, float aspect) {
  engine::Bounds box;
  box.min = box.max = road.front();
  for (const Vec3& p : road) box.Encapsulate(p);
  const bool sideways = (box.Size().x > box.Size().z) == (aspect < 1.0f);
  return engine::QuatFromEuler({62.0f, sideways ? 90.0f : 0.0f, 0});
}

// The nearest camera position looking along `look` that sees every point
// with `margin` units to spare: for a distance back, each point allows the
// camera a band of sideways and upward offsets; the bands must overlap.
Vec3 FitView(const std::vector<Vec3>& points, const engine::Quat& look, float tanH, float tanV, float margin = 7.0f) {
  const Vec3 right = engine::Rotate(look, {1, 0, 0}), up = engine::Rotate(look, {0, 1, 0}),
             forward = engine::Forward(look);
  Vec3 centre{0, 0, 0};
  for (const Vec3& p : points) centre = centre + p;
  centre = centre * (1.0f / static_cast<float>(points.size()));
  struct Band {
    float lo = -1e9f, hi = 1e9f;
  };
  auto bands = [&](float back, Band& across, Band& upward) {
    across = upward = {};
    for (const Vec3& p : points) {
      const Vec3 d = p - centre;
      const float depth = glm::dot(d, forward) + back;
      if (depth < 1.0f) return false;
      const float x = glm::dot(d, right), y = glm::dot(d, up);
      across.lo = std::max(across.lo, x + margin - tanH * depth);
      across.hi = std::min(across.hi, x - margin + tanH * depth);
      upward.lo = std::max(upward.lo, y + margin - tanV * depth);
      upward.hi = std::min(upward.hi, y - margin + tanV * depth);
    }
    return across.lo <= across.hi && upward.lo <= upward.hi;
  };
  Band across, upward;
  float near = 1.0f, far = 1.0f;
  while (!bands(far, across, upward) && far < 1e5f) far *= 2.0f;
  for (int i = 0; i < 40; ++i) {
    const float mid = 0.5f * (near + far);
    (bands(mid, across, upward) ? far : near) = mid;
  }
  bands(far, across, upward);
  return centre - forward * far + right * (0.5f * (across.lo + across.hi)) + up * (0.5f * (upward.lo + upward.hi));
}

// The colour theme and the islands' zone the level is played in on a first
// pass through the campaign from a fresh start: the theme moves on once every
// third level, a zone holds from the level that picks it on.
void ShowAsOnAFirstPass(const game::ContentSet& content, const std::vector<const game::LevelData*>& levels, int number,
                        engine::Camera& camera, const game::LevelLook& look, game::Zoning& zoning) {
  const auto& themes = content.looks.themes;
  if (!themes.empty()) {
    const game::ColourThemeData& theme = themes[static_cast<size_t>((number - 1 + 2) / 3) % themes.size()];
    game::ApplyAtmosphere({theme.sky, theme.fog, theme.water}, &camera, look.materials.water);
  }
  std::optional<int> zone;
  for (int i = 0; i < number; ++i)
    if (levels[static_cast<size_t>(i)]->zone) zone = levels[static_cast<size_t>(i)]->zone;
  if (zone) zoning.SetZoningByIndex(*zone);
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
  windowOptions.width = shot.width;
  windowOptions.height = shot.height;
  engine::Window window(windowOptions);
  engine::Renderer renderer;

  LoadedContent loaded(shot.content);
  if (!loaded.set) return 1;
  const game::ContentSet* content = &*loaded.set;
  const auto levels = content->LevelsInOrder();
  const int number = shot.level.value_or(1);
  if (number < 1 || number > static_cast<int>(levels.size())) {
    std::cerr << "levelshot: there are " << levels.size() << " levels\n";
    return 2;
  }
  const game::LevelData& level = *levels[static_cast<size_t>(number - 1)];

  engine::Runtime rt;
  rt.AddSubsystem<engine::TweenSystem>();
  rt.AddSubsystem<engine::PhysicsWorld>();  // the pieces' colliders, idle: nothing moves
  rt.AddSubsystem<engine::CameraRig>();
  // Gate values and signs are world-space labels: drawn from the UI list, as in the game.
  auto& ui = rt.AddSubsystem<engine::UiRenderer>();
  game::RegisterProjectLayers(rt.GetLayers());
  const game::GameAssets assets = game::CreateGameAssets(rt, *content);
  const game::LevelLook look = game::LevelLook::Make();
  game::Zoning& zoning = game::CreateZoning(rt, content->looks, look);
  // The same builders as the game, in the same order: gameplay, wiring, then stand-ins for unbuilt kinds.
  game::ClearPieceBehaviours();
  game::RegisterChainPieces(game::FinishWiring(assets));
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
  const StandInChain chain = MakeChain(scene, shot.batteries, game::SettledSpacing(*assets.configs, assets.configs->ForwardSpeed()));
  game::CameraRigSettings rigSettings;
  rigSettings.followSource = &container;
  rigSettings.sky = look.palette.sky;
  rigSettings.readout.batteryCount = [&chain] { return static_cast<int>(chain.batteries.size()); };
  rigSettings.readout.leadingBatteryPosition = [&chain]() -> std::optional<Vec3> {
    return chain.batteries.front()->GetTransform().Position();
  };
  const game::CameraRigObjects rig = game::BuildCameraRig(scene, assets, rigSettings);

  rt.Step();
  rt.Scenes().LoadScene(game::LevelSceneName(number), engine::LoadSceneMode::Additive);
  rt.Step();
  if (auto* root = engine::FindFirstObjectOfType<game::EnvironmentRoot>()) root->FindPlatforms();
  assets.channels.onLevelLoaded->Raise();
  ShowAsOnAFirstPass(*content, levels, number, *rig.mainCamera, look, zoning);
  const game::RoadPath road(level);

  auto save = [&](const std::string& name) {
    renderer.Render(&ui.DrawList());
    const std::string file = fmt::format("{}-L{}-{}.png", shot.out, number, name);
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
    std::vector<Vec3> points;
    for (float d = 0; d <= path.Length(); d += 2.0f) points.push_back(path.SampleAtDistance(d).position);
    points.push_back(path.SampleAtDistance(path.Length()).position);
    const float aspect = static_cast<float>(window.Width()) / static_cast<float>(window.Height());
    const engine::Quat view = OverviewLook(points, aspect);
    const float tanV = std::tan(0.5f * rig.mainCamera->fieldOfView * engine::kDeg2Rad);
    rig.mainCamera->GetTransform().SetPositionAndRotation(FitView(points, view, tanV * aspect, tanV), view);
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
  CLI::App cli{"Renders a level headless to PNG files, as the run camera sees it at chosen distances along the road "
               "(or from above), and prints each file's name."};
  cli.add_option("--level", shot.level, "Level number, 1 is the first (default 1; --info without it lists every level)");
  cli.add_option("--at", shot.at, "Distance along the level's road of the chain's head (repeatable)");
  cli.add_flag("--overview", shot.overview, "The whole level from above instead");
  cli.add_flag("--info", shot.info, "Print the road's measures and where its pieces stand; render nothing");
  cli.add_option("--batteries", shot.batteries, "Length of the stand-in chain (default 12)")->check(CLI::Range(1, 200));
  cli.add_option("--out", shot.out, "File name prefix (default 'levelshot')");
  cli.add_option("--width", shot.width, "Picture width in pixels (default 540)")->check(CLI::Range(64, 4096));
  cli.add_option("--height", shot.height, "Picture height in pixels (default 960)")->check(CLI::Range(64, 4096));
  cli.add_option("--content", shot.content, "Content folder (default: the game's)")->check(CLI::ExistingDirectory);
  if (auto exit = tools::ParseCommandLine(cli, argc, argv, "voltchain-levelshot")) return *exit;
  if (const std::string problem = tools::OutputFolderProblem(shot.out); !shot.info && !problem.empty()) {
    std::cerr << "voltchain-levelshot: --out " << shot.out << ": " << problem << "\n";
    return 2;
  }
  if (shot.info) {
    LoadedContent loaded(shot.content);
    if (!loaded.set) return 1;
    const auto levels = loaded.set->LevelsInOrder();
    if (!shot.level) {
      for (const auto* level : levels) PrintInfo(*level);
      return 0;
    }
    if (*shot.level < 1 || *shot.level > static_cast<int>(levels.size())) {
      std::cerr << "levelshot: there are " << levels.size() << " levels\n";
      return 2;
    }
    PrintInfo(*levels[static_cast<size_t>(*shot.level - 1)]);
    return 0;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return Run(shot);
}
