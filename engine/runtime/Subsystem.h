#pragma once
// A runtime service that takes part in the frame loop (input, tweens,
// physics, audio, camera rig). Subsystems run in the order they were added.
namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Start of a frame, before any component hook: input is read here.
  virtual void OnFrameBegin() {}
  // Each physics step, after the components' OnFixedStep.
  virtual void OnFixedStep() {}
  // Each frame, after the components' OnUpdate and the timers.
  virtual void OnUpdate() {}
  // Each frame, after the components' OnLateUpdate.
  virtual void OnLateUpdate() {}
  // End of the frame, before destroyed objects are freed.
  virtual void OnFrameEnd() {}
  // The runtime is shutting down; scenes are still loaded.
  virtual void OnQuit() {}
};

}  // namespace engine
