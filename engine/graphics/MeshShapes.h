#pragma once
// Procedural meshes. All are centred on the origin unless noted, with smooth
// normals where the surface is smooth and split vertices at hard edges.
// Round shapes turn around the y axis.
#include "engine/graphics/Mesh.h"

namespace engine {

// Proportions of a battery standing upright: the body is a cylinder with
// rounded edges, centred on the origin; the positive terminal sits on top.
// Sub-meshes: 0 the body, 1 the band at the top of the body, 2 the terminal,
// so a skin may give each its own material (or one material for all).
struct BatteryShape {
  float radius = 0.5f;
  float height = 1.6f;  // of the body, without the terminal
  float edgeRadius = 0.1f;
  float capHeight = 0.4f;  // of the band, measured down from the top of the body
  float terminalRadius = 0.17f;
  float terminalHeight = 0.12f;
  int segments = 24;
  int edgeSteps = 3;  // rings per rounded edge
};

MeshPtr MakeBox(const Vec3& size = {1, 1, 1});
// Lies in the xz plane facing +y; uvs run 0..1 along x and z.
MeshPtr MakePlane(float width = 10, float depth = 10, int subdivisionsX = 1, int subdivisionsZ = 1);
MeshPtr MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, bool caps = true);
MeshPtr MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A ring in the xz plane: `radius` to the centre of the tube.
MeshPtr MakeTorus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 32, int tubeSegments = 12);
MeshPtr MakeBattery(const BatteryShape& shape = {});
// A flat arrow in the xz plane pointing along +z, facing +y. v runs 0..1 from
// tail to tip, so scrolling the texture offset's y moves a pattern along it.
MeshPtr MakeArrow(float length = 1.0f, float width = 0.35f, float headLength = 0.45f, float headWidth = 0.8f);

}  // namespace engine
