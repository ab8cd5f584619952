#pragma once
// Looks shared by the track pieces: a palette of materials, small procedural
// textures and meshes, and helpers that hang a shaped, painted child on a
// piece. Shared materials are made once per process; a piece that animates
// its material (scrolling arrows) asks for a copy of its own.
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {
class SceneObject;
class Label;
class Image;
}  // namespace engine

namespace game::art {

// Lit, with a highlight; `glow` is added light (emission) for things that shine.
engine::MaterialPtr Paint(const std::string& name, engine::Color color, float specular = 0.3f, float shininess = 24.0f,
                          engine::Color glow = engine::Color::Black());
engine::MaterialPtr Glass(const std::string& name, engine::Color color, engine::Color glow = engine::Color::Black());

// Diagonal two-colour stripes (hazard tape), a chequerboard, chevrons pointing along +v.
engine::TexturePtr StripeTexture(const std::string& name, engine::Color a, engine::Color b, int stripes);
engine::TexturePtr CheckerTexture(const std::string& name, engine::Color a, engine::Color b, int cells);
engine::TexturePtr ChevronTexture(const std::string& name, engine::Color arrow, engine::Color ground);
// A fresh material showing a texture, repeated `repeat` times.
engine::MaterialPtr Textured(const std::string& name, const engine::TexturePtr& texture, engine::Vec2 repeat = {1, 1},
                             engine::Color glow = engine::Color::Black());

// A flat-shaded triangle added to `m`: its own three vertices, all with the
// normal (b - a) x (c - a).
void Facet(engine::Mesh& m, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);
// A cut gem (a six-sided brilliant), flat-shaded, about `radius` across its girdle.
engine::MeshPtr GemMesh(float radius);
// A flat saw blade in the xz plane with `teeth` teeth, `thickness` thick.
engine::MeshPtr SawBladeMesh(float radius, int teeth, float thickness);
// Every other wedge of a flat disc facing up (the even ones, or the odd ones
// with `odd`): two of them in two colours make a warning target.
engine::MeshPtr WedgeDiscMesh(float radius, int wedges, bool odd);
// Four-sided spikes standing up from y = 0 on a grid filling width x length.
engine::MeshPtr SpikeFieldMesh(float width, float length, float spacing, float height);

// A box `size` across with its edges cut off `bevel` deep, flat-shaded: the
// cut edges catch the light apart from the faces, so a prop reads as a solid
// thing, not a cut-out.
engine::MeshPtr BevelBoxMesh(const engine::Vec3& size, float bevel);

// A child of `parent` at `at` showing `mesh` with `material`.
engine::SceneObject& Shape(engine::SceneObject& parent, const std::string& name, const engine::MeshPtr& mesh,
                           const engine::MaterialPtr& material, const engine::Vec3& at = {0, 0, 0});
// A box child: `size` in world units, centred at `at`.
engine::SceneObject& Block(engine::SceneObject& parent, const std::string& name, const engine::Vec3& size,
                           const engine::MaterialPtr& material, const engine::Vec3& at);
// The same with bevelled edges, for the bodies of props.
engine::SceneObject& BevelBlock(engine::SceneObject& parent, const std::string& name, const engine::Vec3& size,
                                const engine::MaterialPtr& material, const engine::Vec3& at);

// A world-space canvas child `size` units wide and high, centred at `at`, facing the chain.
struct Sign {
  engine::SceneObject* canvas = nullptr;
  engine::Image* panel = nullptr;
  engine::Label* label = nullptr;
};
Sign MakeSign(engine::SceneObject& parent, engine::Vec2 size, const engine::Vec3& at, engine::Color panel,
              const std::string& text);

}  // namespace game::art
