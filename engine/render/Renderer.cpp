#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/graphics/DirectionalLight.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {
// About ten seconds at 60 frames per second.
constexpr uint64_t kEvictAfterFrames = 600;
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Render(const UiDrawList* overlay) {
  ++frame_;
  stats_ = {};
  const int width = Screen::Width(), height = Screen::Height();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);

  const Camera* camera = Runtime::HasCurrent() ? Camera::Main() : nullptr;
  const Color background = camera ? camera->backgroundColor : Color::Black();
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) DrawWorld(*camera);
  if (overlay) {
    stats_.overlayDrawCalls = overlay_.Draw(*overlay, width, height, textures_, frame_);
    stats_.drawCalls += stats_.overlayDrawCalls;
  }
#ifndef NDEBUG
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
    reportedGlError_ = true;
    Log::Error("OpenGL error 0x{:x} in frame {}", error, frame_);
  }
#endif
  if (frame_ % 60 == 0) {
    meshes_.EvictUnused(frame_, kEvictAfterFrames);
    textures_.EvictUnused(frame_, kEvictAfterFrames);
  }
}

void Renderer::DrawWorld(const Camera& camera) {
  SceneManager& scenes = Runtime::Current().Scenes();
  // The list holds every runtime's renderers; draw only this one's.
  visible_.clear();
  for (MeshRenderer* r : MeshRenderer::Active())
    if (&r->Owner().GetScene().Manager() == &scenes) visible_.push_back(r);

  SceneLighting lighting;
  const DirectionalLight* sun = nullptr;
  for (const DirectionalLight* l : DirectionalLight::Active())
    if (&l->Owner().GetScene().Manager() == &scenes && (!sun || l->intensity > sun->intensity)) sun = l;
  if (sun) {
    lighting.lightDirection = sun->Direction();
    lighting.lightColor = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
  }

  const Mat4 projection = camera.ProjectionMatrix();
  const Mat4 viewProjection = projection * camera.ViewMatrix();
  const Vec3 eye = camera.GetTransform().Position();
  const float pixelsPerUnit = 0.5f * static_cast<float>(Screen::Height()) * projection[1][1];
  queue_.Build(visible_, viewProjection, eye, pixelsPerUnit);
  stats_.instances = static_cast<int>(queue_.Instances().size());
  stats_.culled = queue_.CulledCount();
  stats_.lighter = queue_.LighterCount();
  instances_.Upload(queue_.Instances());
  // A shadow pass would draw the same queue here, into its own depth target.
  const PassStats drawn = scene_.Draw(queue_, instances_, viewProjection, eye, lighting, RenderSettings::Current(),
                                      meshes_, textures_, frame_);
  stats_.drawCalls += drawn.drawCalls;
  stats_.triangles = drawn.triangles;
}

}  // namespace engine
