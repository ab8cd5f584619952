#pragma once
// Switches logging off for the rest of the run once the first scene has
// loaded. Messages are still formed, they just reach no sink.
namespace engine {
class Runtime;
}

namespace EventArchitecture {

class LogController {
 public:
  static void SetupLogging();
  // Runs SetupLogging once, on the first scene-loaded notification: after the
  // creation steps of that scene's components, before their first frame.
  static void InstallOnFirstSceneLoad(engine::Runtime& runtime);
};

}  // namespace EventArchitecture
