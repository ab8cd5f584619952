/*
 * Builds view and projection matrices from an object's pose and lens settings, and converts
 * between world points and screen pixels through them. Activation enters the camera in a list
 * shared by all instances, which Main() tries before the slower scene walk. Matrices are rebuilt
 * on each call, so a moved transform or resized screen counts at once.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ActiveList<Camera> Camera::active_;

Camera::~Camera() {
  active_.Remove(slot_, [](Camera& c) -> size_t& { return c.slot_; });
}

void Camera::OnActivate() { active_.Add(this, slot_); }

void Camera::OnDeactivate() {
  active_.Remove(slot_, [](Camera& c) -> size_t& { return c.slot_; });
}

Camera* Camera::Main() {
  // One tagged camera in this runtime is the answer; with several, or none,
  // scene order decides, so walk the scenes.
  const SceneManager& scenes = Runtime::Current().Scenes();
  Camera* tagged = nullptr;
  int candidates = 0;
  for (Camera* c : active_.Items()) {
    // The list is static and so spans runtimes; cameras under another runtime's scene manager must
    // not count.
    if (&c->Owner().GetScene().Manager() != &scenes || !c->Owner().CompareTag(kMainCameraTag)) continue;
    tagged = c;
    ++candidates;
  }
  if (candidates == 1) return tagged;

  auto cameras = FindObjectsOfType<Camera>();
  Camera* fallback = nullptr;
  for (Camera* c : cameras) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->Owner().CompareTag(kMainCameraTag)) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

float Camera::Aspect() const { return aspect > 0 ? aspect : Screen::Aspect(); }

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  return glm::inverse(TRS(t.Position(), t.Rotation(), {1, 1, 1}));
}

Mat4 Camera::ViewFrom(const Mat4& world) {
  // Normalizing the axis columns strips the scale, because the quaternion can only be extracted
  // from a pure rotation.
  const Mat3 axes(Normalized(Vec3(world[0])), Normalized(Vec3(world[1])), Normalized(Vec3(world[2])));
  return glm::inverse(TRS(Vec3(world[3]), glm::normalize(glm::quat_cast(axes)), {1, 1, 1}));
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix() * view;
  // In this projection w equals the view depth, so a point level with the camera would divide by
  // zero. Behind the camera w is negative and x and y come out mirrored; callers can tell by the
  // negative z.
  const float w = clip.w != 0 ? clip.w : 1e-6f;
  const Vec3 ndc = Vec3(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Ray r = ScreenPointToRay({screen.x, screen.y});
  const Vec3 forward = GetTransform().Forward();
  const float along = glm::dot(r.direction, forward);
  return r.GetPoint(along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const float nx = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
  const float ny = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
  const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  // Clip depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at
  // the camera. Pixel x 200 of 800 gives nx -0.5.
  Vec4 nearP = inv * Vec4(nx, ny, -1.0f, 1.0f);
  Vec4 farP = inv * Vec4(nx, ny, 1.0f, 1.0f);
  nearP /= nearP.w;
  farP /= farP.w;
  return {Vec3(nearP), Normalized(Vec3(farP - nearP))};
}

}  // namespace engine
