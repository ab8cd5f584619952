#pragma once
// Raisers driven by lifecycle moments, a tap, a delay, a scene load or a call.
#include "engine/scene/Scene.h"
#include "framework/events/EventRaiser.h"

#include <cstdint>

namespace EventArchitecture {

// Invokes its list when Raise() is called (from another list, usually).
class GameEventRaiser final : public EventRaiser {
 public:
  CallbackList<>& OnHappened() { return *onHappened_; }
  void Raise() { onHappened_->Invoke(); }
  std::string TypeName() const override { return "GameEventRaiser"; }

 private:
  std::shared_ptr<CallbackList<>> onHappened_ = std::make_shared<CallbackList<>>();
};

class CreatedRaiser final : public EventRaiser {
 public:
  CallbackList<> onHappened;
  void OnCreate() override { onHappened.Invoke(); }
  std::string TypeName() const override { return "CreatedRaiser"; }
};

class ActivatedRaiser final : public EventRaiser {
 public:
  CallbackList<> onHappened;
  void OnActivate() override { onHappened.Invoke(); }
  std::string TypeName() const override { return "ActivatedRaiser"; }
};

class DeactivatedRaiser final : public EventRaiser {
 public:
  CallbackList<> onHappened;
  void OnDeactivate() override { onHappened.Invoke(); }
  std::string TypeName() const override { return "DeactivatedRaiser"; }
};

class FirstFrameRaiser final : public EventRaiser {
 public:
  CallbackList<> onHappened;
  void OnFirstFrame() override { onHappened.Invoke(); }
  std::string TypeName() const override { return "FirstFrameRaiser"; }
};

// While active: every additive scene load, with the scene and the mode.
// Loads that replace all scenes are ignored.
class SceneLoaded final : public EventRaiser {
 public:
  CallbackList<engine::Scene&, engine::LoadSceneMode> onHappened;
  void OnActivate() override;
  std::string TypeName() const override { return "SceneLoaded"; }
};

// Invokes `onClicked` when its scene object is tapped: a finger goes down and
// comes up on one of the object's colliders (seen through the main camera),
// not over the UI.
class OnClick final : public EventRaiser {
 public:
  CallbackList<> onClicked;
  void OnActivate() override;
  std::string TypeName() const override { return "OnClick"; }

 private:
  bool Hits(const engine::Vec2& screenPoint) const;
  int64_t finger_ = -1;  // the finger that went down on the object
};

// Once, `delay` seconds after its first frame; the timer is never cancelled.
class StartAfter final : public EventRaiser {
 public:
  float delay = 0;
  CallbackList<>& OnDelayPassed() { return *onDelayPassed_; }
  void OnFirstFrame() override { InvokeAfter(delay, onDelayPassed_); }
  std::string TypeName() const override { return "StartAfter"; }

 private:
  std::shared_ptr<CallbackList<>> onDelayPassed_ = std::make_shared<CallbackList<>>();
};

}  // namespace EventArchitecture
