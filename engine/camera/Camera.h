#pragma once
// A camera looking along its object's +z. The main camera is the active one
// tagged "MainCamera" (or, failing that, the first active camera).
#include "engine/core/Math.h"
#include "engine/graphics/ActiveList.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline constexpr const char* kMainCameraTag = "MainCamera";

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color backgroundColor{0.45f, 0.7f, 0.95f, 1.0f};
  // Width / height; 0 follows the screen.
  float aspect = 0.0f;

  ~Camera() override;

  static Camera* Main();

  float Aspect() const;
  Mat4 ViewMatrix() const;
  // The view of a camera standing at `world` (its scale left out).
  static Mat4 ViewFrom(const Mat4& world);
  Mat4 ProjectionMatrix() const;
  // Pixels with the origin at the bottom-left; z is the depth along the view direction.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  // Asked for several times a frame: the usual single tagged camera is found
  // without walking the scenes.
  size_t slot_ = ActiveList<Camera>::kNone;
  static ActiveList<Camera> active_;
};

}  // namespace engine
