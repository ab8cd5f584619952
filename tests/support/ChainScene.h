/*
 * Builds a complete battery chain inside a runtime and scene that the caller owns, ready to be
 * driven by scripted input and frame steps. The constructor adds the subsystems, fills in the
 * tuning, links the event channels, then builds the hub, the road and the chain, each stage using
 * what earlier ones made. Components and tests share the same channel and config objects, so a
 * raise or a changed value is seen on both sides. StartRun is a separate call, which leaves room
 * to adjust things first.
 */
#pragma once
// A headless stand-in for the "Game" scene around the chain: the event hub,
// the tuning and skin handlers, the pool, a straight road with its path and
// collider, and the chain as the game builds it (game/battery/ChainBuilder.h). Input is scripted, so drags reach the
// game the way a mouse's do. Used by the chain's tests and its benchmark.
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/TweenSystem.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvent.h"
#include "game/art/BatterySkins.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/BatteryPrefab.h"
#include "game/battery/ChainBuilder.h"
#include "game/battery/ChainFeedback.h"
#include "game/battery/MovementHandler.h"
#include "game/economy/SkinData.h"
#include "game/feedback/PoolingSystem.h"
#include "game/economy/CoinReward.h"
#include "game/content/GameConfigs.h"
#include "game/content/GameConfigsHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProjectLayers.h"

namespace chain_test {

using EventArchitecture::GameEvent;

// Holds references and raw pointers only: the runtime and scene passed in must outlive it.
struct ChainScene {
  // Subsystems and layers must exist before anything is built.
  ChainScene(engine::Runtime& runtime, engine::Scene& gameScene, float roadLength = 2000, float groundDepth = 1)
      : rt(runtime),
        scene(gameScene),
        input(rt.AddSubsystem<engine::Input>()),
        script(input.AddSource<engine::ScriptedInput>()),
        tweens(rt.AddSubsystem<engine::TweenSystem>()),
        routines(rt.AddSubsystem<engine::RoutineSystem>()),
        world(rt.AddSubsystem<engine::PhysicsWorld>()) {
    // BuildRoad puts the ground on a project layer, so the layers are registered before it.
    game::RegisterProjectLayers(rt.GetLayers());
    Tune();
    Wire();
    // The batch stays open across all three builders and closes as the constructor returns. By
    // then the pointers assigned after each AddComponent, such as the hub's channels, are set.
    engine::Lifecycle::Batch batch(rt.GetLifecycle());
    BuildHub();
    BuildRoad(roadLength, groundDepth);
    BuildChain();
  }
  // ChainFeedback is reached without an object, so it is reset here rather than left to the next
  // scene in the same process.
  ~ChainScene() { game::ChainFeedback::Reset(); }
  // A copy would share this runtime, and its destructor would reset the feedback while the first
  // scene still runs.
  ChainScene(const ChainScene&) = delete;
  ChainScene& operator=(const ChainScene&) = delete;

  GameEvent& Channel(const std::string& name) { return rt.Assets().Create<GameEvent>(name); }
  // One of the channels above by its name.
  GameEvent& Named(const std::string& name) {
    // Matches the string given to Channel, not the field's name: onStartSpiral is found as
    // "onStartSpiralAnimation".
    for (GameEvent* e : rt.Assets().FindAll<GameEvent>())
      if (e->Name() == name) return *e;
    // A misspelt name ends the test here, since a reference cannot stand for "not found".
    throw std::invalid_argument("no channel " + name);
  }

  void Tune() {
    configs.forwardSpeed = 10;
    configs.minSpeed = 2;
    configs.batteryMinDistance = 0.75f;
    configs.batteryMinSpacing = 0;  // the catch-up alone; the shipped floor is tested with the shipped tuning
    configs.batteryUpgradePosOffset = 0.5f;
    configs.horizontalMovementSpeed = 6;
    configs.clampedXValue = 2.5f;
    configs.tiltDuration = 0.25f;
    configs.tiltOffsetDuration = 0.25f;
    configs.batteryRotateSpeed = 540;
    configs.spiralAnimationDelay = 0.05f;
    configs.jumpPower = 5;
    configs.buttonJumpPower = 9;
    configs.overpassJumpPower = 3;
    game::BatterySkins::Shared().ApplyTo(configs);
  }

  // The manager gets the same four channel objects as the hub, so both sides work on one set of
  // events.
  void Wire() {
    gameManager.onGameStarted = &onGameStart;
    gameManager.onGameWon = &onGameWon;
    gameManager.onGameLost = &onGameLost;
    gameManager.onGameEnded = &onGameEnded;
    skinData.SetSkinIndex(0);
  }

  void BuildHub() {
    hub = &scene.CreateObject("hub").AddComponent<EventArchitecture::EventManager>();
    hub->OnLevelLoaded = &onLevelLoaded;
    hub->OnGameStart = &onGameStart;
    // The hub's fail slot and the manager's lost slot share one channel.
    hub->OnGameFail = &onGameLost;
    hub->OnGameWon = &onGameWon;
    hub->OnGameEnded = &onGameEnded;
    hub->OnStartSpiralAnimation = &onStartSpiral;
    hub->OnSpeedIncreased = &onSpeedIncreased;
    hub->OnSpeedDecreased = &onSpeedDecreased;
    // The handler points at the same configs that BuildChain passes on, so a test that edits them
    // edits the one shared object.
    scene.CreateObject("configs").AddComponent<game::GameConfigsHandler>().gameConfigs = &configs;
    scene.CreateObject("skins").AddComponent<game::SkinDataHandler>().skinData = &skinData;
    pool = &scene.CreateObject("pool").AddComponent<game::PoolingSystem>();
  }

  // The ground's top is at y = 0 whatever its depth.
  void BuildRoad(float length, float depth) {
    engine::SceneObject& road = scene.CreateObject("road");
    path = &road.AddComponent<engine::SplinePath>();
    // Two points make a straight path along z, from 0 to the road's length.
    path->AppendLocalPoint({engine::Vec3{0, 0, 0}});
    path->AppendLocalPoint({engine::Vec3{0, 0, length}});
    engine::SceneObject& ground = scene.CreateObject("ground");
    ground.SetLayer(game::layers::kRoad);
    // The box is centred half its depth down: depth 1 puts the centre at -0.5, so it spans -1 to
    // 0.
    ground.GetTransform().SetPosition({0, -0.5f * depth, length * 0.5f});
    // The ground overshoots the path by 20 at each end: length 2000 gives a box of 2040 centred at
    // 1000, from -20 to 2020.
    ground.AddComponent<engine::BoxCollider>(engine::Vec3{80, depth, length + 40});
  }

  void BuildChain() {
    game::ChainSettings settings;
    settings.configs = &configs;
    settings.gameManager = &gameManager;
    settings.path = path;
    settings.pool = pool;
    settings.poolStock = 10;
    // Filled by position, and every entry is a GameEvent pointer, so two swapped lines would still
    // compile and cross the events.
    settings.channels = {&onGameStart,
                         &onGameEnded,
                         &onReachedFinish,
                         &onReachedBulbFinish,
                         &onReachedMobFinish,
                         &onReachedFortuneFinish,
                         &onFinishAllSocketsReserved,
                         &onFinishFulled,
                         &onFortuneFinishFulled,
                         &onShowExtraBattery};
    const game::ChainObjects built = game::BuildChain(scene, settings);
    container = built.container;
    follower = built.follower;
    firstBattery = built.firstBattery;
    steering = built.steering;
  }

  // The level has loaded (run speed = forwardSpeed) and the run starts.
  void StartRun() {
    onLevelLoaded.Raise();
    gameManager.StartGame();
  }

  // Local position of the first battery in the container's space.
  engine::Vec3 FirstLocal() const { return container->FirstBattery()->GetTransform().LocalPosition(); }
  // The container's space moves with it, so results compare directly with FirstLocal during a run.
  engine::Vec3 ToContainer(const engine::Vec3& world) const {
    return container->GetTransform().InverseTransformPoint(world);
  }

  // Fields initialise in declaration order, so rt must stay above the configs and channels, whose
  // initialisers create assets through it.
  engine::Runtime& rt;
  engine::Scene& scene;
  engine::Input& input;
  engine::ScriptedInput& script;
  engine::TweenSystem& tweens;
  engine::RoutineSystem& routines;
  engine::PhysicsWorld& world;

  game::GameConfigs& configs = rt.Assets().Create<game::GameConfigs>();
  game::GameManager& gameManager = rt.Assets().Create<game::GameManager>();
  game::SkinData& skinData = rt.Assets().Create<game::SkinData>();
  GameEvent& onLevelLoaded = Channel("onLevelLoaded");
  GameEvent& onGameStart = Channel("onGameStart");
  GameEvent& onGameWon = Channel("onGameWon");
  GameEvent& onGameLost = Channel("onGameLost");
  GameEvent& onGameEnded = Channel("onGameEnded");
  GameEvent& onStartSpiral = Channel("onStartSpiralAnimation");
  GameEvent& onSpeedIncreased = Channel("onSpeedIncreased");
  GameEvent& onSpeedDecreased = Channel("onSpeedDecreased");
  GameEvent& onReachedFinish = Channel("onReachedFinish");
  GameEvent& onReachedBulbFinish = Channel("onReachedBulbFinish");
  GameEvent& onReachedMobFinish = Channel("onReachedMobFinish");
  GameEvent& onReachedFortuneFinish = Channel("onReachedFortuneFinish");
  GameEvent& onFinishAllSocketsReserved = Channel("onFinishAllSocketsReserved");
  GameEvent& onFinishFulled = Channel("onFinishFulled");
  GameEvent& onFortuneFinishFulled = Channel("onFortuneFinishFulled");
  GameEvent& onShowExtraBattery = Channel("onShowExtraBattery");
  GameEvent& onSpawnedExtraBatteries = Channel("onSpawnedExtraBatteries");
  // Not linked by this scene; PieceTest hands it to the pieces' wiring.
  GameEvent& onStartSpin = Channel("onStartSpin");

  // These stay null until the builders in the constructor's body fill them.
  EventArchitecture::EventManager* hub = nullptr;
  game::PoolingSystem* pool = nullptr;
  engine::SplinePath* path = nullptr;
  engine::SplineFollower* follower = nullptr;
  game::BatteryContainer* container = nullptr;
  // The battery returned at build time, not refreshed here; FirstLocal asks the container anew on
  // each call.
  game::Battery* firstBattery = nullptr;
  game::MovementHandler* steering = nullptr;
};

}  // namespace chain_test
