#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in
// screen pixels (origin bottom-left), in drawing order. The UI model builds
// it without any GL; the renderer draws it over the 3D scene.
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UiVertex {
  Vec2 position;
  // (0, 0) is the first texel in memory. Pictures and glyph atlases are
  // stored top row first, so v grows from a picture's top to its bottom.
  Vec2 uv;
  Color color;
};

struct UiClipRect {
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels; width 0 means no clipping
};

struct UiDrawCommand {
  // nullptr draws plain colour. An Alpha8 texture (a glyph atlas) tints the colour by its coverage.
  const Texture* texture = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  UiClipRect clip;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Appends a quad (corners counter-clockwise from bottom-left), merging into
  // the last command when texture and clip match.
  void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture,
               const UiClipRect& clip = {});
};

}  // namespace engine
