/*
 * Sets up a small scene in code and resets the static render settings on both sides of its life,
 * so that one test's settings do not reach the next. Constructing a RenderWorld makes the scene
 * and its tagged main camera; a test then aims with LookAt and fills the scene through Add and
 * AddSun. The references these hand back point into a scene made by the member runtime, so they
 * are not to be used once the world is gone.
 */
#pragma once
// A runtime with one scene, a main camera and helpers to place meshes, for
// render tests and the benchmark.
#include "engine/camera/Camera.h"
#include "engine/graphics/DirectionalLight.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/runtime/Runtime.h"

#include <string>
#include <vector>

namespace rendertest {

inline engine::MaterialPtr MakeMaterial(const std::string& name, engine::Color color,
                                        engine::Shading shading = engine::Shading::Lit) {
  auto m = std::make_shared<engine::Material>(name, color);
  m->SetShading(shading);
  return m;
}

struct RenderWorld {
  RenderWorld() {
    engine::RenderSettings::Reset();
    auto& camObject = scene.CreateObject("Camera");
    camObject.SetTag(engine::kMainCameraTag);
    camera = &camObject.AddComponent<engine::Camera>();
  }
  ~RenderWorld() { engine::RenderSettings::Reset(); }

  void LookAt(const engine::Vec3& eye, const engine::Vec3& target) {
    // The view direction is target - eye, so the two points must differ: a zero vector has no
    // direction to look along.
    camera->GetTransform().SetPositionAndRotation(eye, engine::LookRotation(target - eye));
  }

  engine::SceneObject& Add(const std::string& name, engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials,
                           const engine::Vec3& position, const engine::Vec3& euler = {0, 0, 0},
                           const engine::Vec3& scale = {1, 1, 1}) {
    auto& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<engine::MeshFilter>(std::move(mesh));
    o.AddComponent<engine::MeshRenderer>(std::move(materials));
    return o;
  }

  engine::DirectionalLight& AddSun(const engine::Vec3& euler, float intensity = 1.0f) {
    auto& o = scene.CreateObject("Sun");
    o.GetTransform().SetLocalEulerAngles(euler);
    auto& light = o.AddComponent<engine::DirectionalLight>();
    light.intensity = intensity;
    return light;
  }

  // Declaration order matters: scene's initializer calls into runtime, and the constructor body
  // then uses scene to build the camera.
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateScene("Render");
  engine::Camera* camera = nullptr;
};

}  // namespace rendertest
