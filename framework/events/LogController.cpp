/*
 * Logs one last message and then disables logging, driven by a scene-loaded subscription that ends
 * itself on its first call.
 */
#include "framework/events/LogController.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <memory>

namespace EventArchitecture {

void LogController::SetupLogging() {
  engine::Log::Info("Setting up logs");
  engine::Log::SetEnabled(false);
}

void LogController::InstallOnFirstSceneLoad(engine::Runtime& runtime) {
  // The holder exists before Subscribe returns, so the callback can reach its own subscription
  // through it.
  auto once = std::make_shared<engine::Subscription>();
  *once = runtime.Scenes().SceneLoaded().Subscribe([once](const engine::SceneLoadedEvent&) {
    once->Dispose();
    SetupLogging();
  });
}

}  // namespace EventArchitecture
