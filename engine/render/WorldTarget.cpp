#include "engine/render/WorldTarget.h"

namespace engine {
namespace {

constexpr int kSamples = 4;

// One triangle over the whole screen, made from the vertex index alone,
// carrying where each pixel and its four neighbours lie in the texture.
const char* kFilterVertex = R"(#version 330 core
uniform vec2 uTexel;  // one pixel, in texture coordinates
out vec2 vCentre;
out vec4 vUpDown;
out vec4 vLeftRight;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) != 0 ? 3.0 : -1.0, (gl_VertexID & 2) != 0 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
  vCentre = 0.5 * corner + 0.5;
  vUpDown = vec4(vCentre + vec2(0.0, uTexel.y), vCentre - vec2(0.0, uTexel.y));
  vLeftRight = vec4(vCentre - vec2(uTexel.x, 0.0), vCentre + vec2(uTexel.x, 0.0));
}
)";

// Finds edges by the brightness around each pixel and blends along them.
// The pixel and its four neighbours are read; where they differ in
// brightness, the gradient gives the edge's direction, and the pixel takes
// on what two filtered reads a little way along the edge either side would
// see. Within a pixel of the centre such a pair of reads is the centre moved
// towards the mean of its left and right neighbours by the reach across and
// towards the mean of the ones above and below by the reach up: worked out
// from the five reads, since a software rasteriser pays dearly for reads at
// places worked out per pixel; the reads themselves are at places blended
// across the triangle, which it samples fastest. Reaching further along a
// shallow edge, where staircases are longest. Flat pixels mix back to
// themselves.
const char* kFilterFragment = R"(#version 330 core
uniform sampler2D uWorld;
in vec2 vCentre;
in vec4 vUpDown;
in vec4 vLeftRight;
out vec4 fragColor;
float Brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 centre = texture(uWorld, vCentre).rgb;
  vec3 up = texture(uWorld, vUpDown.xy).rgb, down = texture(uWorld, vUpDown.zw).rgb;
  vec3 left = texture(uWorld, vLeftRight.xy).rgb, right = texture(uWorld, vLeftRight.zw).rgb;
  float m = Brightness(centre), n = Brightness(up), s = Brightness(down), e = Brightness(right), w = Brightness(left);
  float lowest = min(m, min(min(n, s), min(e, w)));
  float highest = max(m, max(max(n, s), max(e, w)));
  // Along the edge: across the brightness gradient, stretched by how shallow it is.
  vec2 along = vec2(n - s, w - e);
  along *= 1.0 / (min(abs(along.x), abs(along.y)) + max(0.25 * (highest + lowest) * 0.125, 1.0 / 64.0));
  vec2 reach = min(abs(along) * 0.25, vec2(1.0));
  vec3 blended = centre + reach.x * (0.5 * (left + right) - centre) + reach.y * (0.5 * (up + down) - centre);
  vec3 darkest = min(centre, min(min(up, down), min(left, right)));
  vec3 brightest = max(centre, max(max(up, down), max(left, right)));
  float edge = smoothstep(0.03, 0.12, (highest - lowest) / max(highest, 0.08));
  fragColor = vec4(mix(centre, clamp(blended, darkest, brightest), edge), 1.0);
}
)";

}  // namespace

bool ParseAntiAliasing(std::string_view name, AntiAliasing& out) {
  if (name == "direct") {
    out = AntiAliasing::Direct;
  } else if (name == "multisample") {
    out = AntiAliasing::Multisample;
  } else if (name == "edge-filter") {
    out = AntiAliasing::EdgeFilter;
  } else {
    return false;
  }
  return true;
}

WorldTarget::WorldTarget(AntiAliasing mode) : mode_(mode) {
  if (mode_ == AntiAliasing::EdgeFilter) {
    filter_ = std::make_unique<ShaderProgram>("edge filter", kFilterVertex, kFilterFragment);
    filter_->Use();
    glUniform1i(filter_->Uniform("uWorld"), 0);
    texel_ = filter_->Uniform("uTexel");
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
  }
}

WorldTarget::~WorldTarget() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void WorldTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (mode_ == AntiAliasing::EdgeFilter) {
    if (color_) glDeleteTextures(1, &color_);
  } else if (color_) {
    glDeleteRenderbuffers(1, &color_);
  }
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void WorldTarget::Resize(int width, int height) {
  if (width == width_ && height == height_ && framebuffer_) return;
  Release();
  width_ = width;
  height_ = height;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (mode_ == AntiAliasing::Multisample) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, width, height);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Read at texel centres: each read one pixel, as it was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Drawn directly then, without smoothing, rather than not at all.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
    Release();
    mode_ = AntiAliasing::Direct;
  }
}

void WorldTarget::Begin(int width, int height) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer_);
  if (mode_ == AntiAliasing::Direct) return;
  Resize(width, height);
  // A framebuffer the driver refused leaves it drawing directly.
  if (mode_ != AntiAliasing::Direct) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void WorldTarget::End() {
  if (mode_ == AntiAliasing::Direct) return;
  const auto outer = static_cast<GLuint>(outer_);
  if (mode_ == AntiAliasing::Multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, outer);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, outer);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  filter_->Use();
  glUniform2f(texel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
