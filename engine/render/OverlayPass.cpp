/*
 * Draws a UI draw list over the bound framebuffer with one shader and one vertex array. The
 * constructor records the vertex layout once; Draw checks the list, streams its vertices and
 * indices into GL, then issues an indexed draw for each visible command and returns how many it
 * issued. Commands run in list order without depth, so later ones cover earlier ones. Afterwards
 * blending and scissoring are off and depth writes on, while depth testing and culling stay
 * disabled for the next pass to set.
 */
#include "engine/render/OverlayPass.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Maps pixels with a bottom-left origin to clip space: at a width of 800, x 0 becomes -1, 400
// becomes 0 and 800 becomes 1.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// An index beyond the vertices, or a command beyond the indices, would make GL read outside its
// buffers. The sum is taken in 64 bits so that a large firstIndex cannot wrap round and pass.
bool WellFormed(const UiDrawList& list) {
  const size_t vertices = list.vertices.size();
  if (std::any_of(list.indices.begin(), list.indices.end(), [&](uint32_t i) { return i >= vertices; })) return false;
  return std::all_of(list.commands.begin(), list.commands.end(), [&](const UiDrawCommand& c) {
    return static_cast<uint64_t>(c.firstIndex) + c.indexCount <= list.indices.size();
  });
}

}  // namespace

OverlayPass::OverlayPass() : program_("overlay", kVertexShader, kFragmentShader) {
  screenSize_ = program_.Uniform("uScreenSize");
  texture_ = program_.Uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array keeps this binding, so Draw can fill the index buffer after binding only
  // vao_. The GL_ARRAY_BUFFER binding is not kept, so Draw binds vbo_ again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

OverlayPass::~OverlayPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
}

int OverlayPass::Draw(const UiDrawList& list, int width, int height, GpuTextureCache& textures, uint64_t frame) {
  if (list.commands.empty() || list.indices.empty()) return 0;
  if (!WellFormed(list)) {
    if (!warned_) Log::Warning("UI draw list points outside its vertices or indices; overlay skipped");
    // One warning per pass object, as a broken list could otherwise log on every frame.
    warned_ = true;
    return 0;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);

  program_.Use();
  glUniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  int drawCalls = 0;
  for (const UiDrawCommand& c : list.commands) {
    if (c.indexCount == 0) continue;
    // A clip width of zero or less means no clipping, not an empty box.
    if (c.clip.width > 0) {
      // Screen pixels and GL scissor boxes share the bottom-left origin.
      const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
      // Rounded outwards so partly covered pixels are kept: x 10.4 with width 5.2 ends at 15.6,
      // giving 10 to 16.
      const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
      const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
      if (x1 <= x0 || y1 <= y0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Get may upload and bind a texture of its own on the active unit, so this bind has to follow
    // it.
    glBindTexture(GL_TEXTURE_2D, textures.Get(c.texture, frame));
    // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return drawCalls;
}

}  // namespace engine
