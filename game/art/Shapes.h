#pragma once
// Unit meshes shared by every prop and placeholder: made once, scaled per use.
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

struct Shapes {
  engine::MeshPtr box;       // 1 x 1 x 1
  engine::MeshPtr sphere;    // diameter 1
  engine::MeshPtr cylinder;  // diameter 1, height 1
  engine::MeshPtr disc;      // a thin cylinder: diameter 1, height 0.1
  engine::MeshPtr ring;      // torus of radius 0.5, tube 0.1
  engine::MeshPtr battery;   // upright, body height 1.6
  engine::MeshPtr arrow;     // flat, 1 long, pointing +z
  engine::MeshPtr plane;     // 1 x 1, facing up
  engine::MeshPtr wedge;     // a ramp: 1 wide, rising from 0 at z = 0 to 1 at z = 1

  static const Shapes& Get();
};

// A named, empty child of `parent` at a local position: a part to hang others on.
engine::SceneObject& Child(engine::SceneObject& parent, const char* name, const engine::Vec3& at = {0, 0, 0});

// A child of `parent` showing `mesh`, at a local pose and scale.
engine::SceneObject& AddVisual(engine::SceneObject& parent, const std::string& name, const engine::MeshPtr& mesh,
                               std::vector<engine::MaterialPtr> materials, const engine::Vec3& position,
                               const engine::Vec3& scale = {1, 1, 1}, const engine::Vec3& euler = {0, 0, 0});

}  // namespace game
