#pragma once
// The game as the app sets it up, for benchmarks: a fresh save in a temporary
// directory, the subsystems and the game session, without a window or sound.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/content/ContentSet.h"
#include "game/flow/ProjectLayers.h"
#include "game/wiring/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace benchgame {

// A fresh save in a temporary directory, installed while the game runs.
struct FreshSave {
  FreshSave() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voltchain-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    auto opened = engine::PreferenceStore::Open({dir, "preferences.db"});
    if (!opened) throw std::runtime_error(opened.error);
    store = std::move(opened.store);
    engine::Preferences::Install(store.get());
  }
  ~FreshSave() {
    engine::Preferences::Install(nullptr);
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::PreferenceStore> store;
};

struct GameWorldOptions {
  // Without it nothing falls or collides: things stay where they are put.
  bool physics = false;
};

// Started and stepped past the loading overlay, with the level in and the camera settled.
struct GameWorld {
  explicit GameWorld(const game::ContentSet& content, GameWorldOptions options = {})
      : localization(content.localization), runtime(RuntimeOptions()) {
    engine::LocalizationTable::Install(&localization);
    game::RegisterProjectLayers(runtime.GetLayers());
    auto& input = runtime.AddSubsystem<engine::Input>();
    runtime.AddSubsystem<engine::UiEventSystem>().Attach(input);
    runtime.AddSubsystem<engine::TweenSystem>();
    runtime.AddSubsystem<engine::RoutineSystem>();
    if (options.physics) runtime.AddSubsystem<engine::PhysicsWorld>();
    runtime.AddSubsystem<engine::AudioMixer>(std::make_unique<engine::NullAudioOutput>());
    runtime.AddSubsystem<engine::CameraRig>();
    runtime.AddSubsystem<engine::UiRenderer>();
    session = std::make_unique<game::GameSession>(runtime, content, game::GameSessionOptions{});
    runtime.Start();
    runtime.StepFrames(180);
  }
  ~GameWorld() {
    session.reset();
    engine::LocalizationTable::Install(nullptr);
  }

  static engine::RuntimeOptions RuntimeOptions() {
    engine::RuntimeOptions o;
    o.simulatedClock = true;
    return o;
  }

  FreshSave save;  // outlives the runtime, whose assets write to it as they go
  engine::LocalizationTable localization;
  engine::Runtime runtime;
  std::unique_ptr<game::GameSession> session;
};

// The shipped content; throws with the mistakes when it does not load.
inline game::ContentSet LoadShippedContent() {
  game::ContentErrors errors;
  std::optional<game::ContentSet> content = game::LoadContent(game::DefaultContentDir(), errors);
  if (!content) throw std::runtime_error(errors.Format());
  return std::move(*content);
}

}  // namespace benchgame
