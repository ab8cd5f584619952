#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/graphics/DirectionalLight.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/runtime/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {
// About ten seconds at 60 frames per second.
constexpr uint64_t kEvictAfterFrames = 600;
// How far past the shadow distance (from the camera to an object's centre)
// things still cast: about the height of the tallest piece.
constexpr float kCasterMargin = 8.0f;
}  // namespace

Renderer::Renderer(AntiAliasing antiAliasing) : target_(antiAliasing) {}
Renderer::~Renderer() = default;

void Renderer::Render(const UiDrawList* overlay) {
  ++frame_;
  stats_ = {};
  const int width = Screen::Width(), height = Screen::Height();
  target_.Begin(width, height);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);

  const Camera* camera = Runtime::HasCurrent() ? Camera::Main() : nullptr;
  const RenderSettings& settings = RenderSettings::Current();
  // Under a sky gradient whatever nothing covers below the horizon is the
  // horizon's colour (see SkyPass).
  const Color background = !camera                                   ? Color::Black()
                           : settings.skyGradient && settings.fog ? settings.fogColor
                                                                  : camera->backgroundColor;
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) DrawWorld(*camera);
  target_.End();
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
  Runtime& runtime = Runtime::Current();
  SceneManager& scenes = runtime.Scenes();
  scenes.Motion().SetRecording(true);
  poses_.Begin(scenes.Motion(), static_cast<float>(runtime.GetClock().FixedStepFraction()));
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

  const RenderSettings& settings = RenderSettings::Current();
  const Mat4 projection = camera.ProjectionMatrix();
  const Mat4& cameraWorld = poses_.World(camera.GetTransform());
  const Mat4 view = Camera::ViewFrom(cameraWorld);
  const Mat4 viewProjection = projection * view;
  const Vec3 eye = Vec3(cameraWorld[3]);
  const float pixelsPerUnit = 0.5f * static_cast<float>(Screen::Height()) * projection[1][1];
  const bool shadows = settings.shadows && sun && sun->intensity > 0;
  // Past the end of linear fog a thing is the fog's colour, which is what
  // the frame shows there without it when the sky's gradient is on: the
  // clear colour below the horizon, the sky's own foot just above it. The
  // other fogs never quite reach their colour.
  const bool fogHides = settings.fog && settings.skyGradient && settings.fogMode == FogMode::Linear;
  const float fogEnd = fogHides ? settings.fogEnd : 0.0f;
  queue_.Build(visible_, viewProjection, eye, pixelsPerUnit, shadows, &poses_, fogEnd);
  stats_.instances = static_cast<int>(queue_.Instances().size());
  stats_.culled = queue_.CulledCount();
  stats_.lighter = queue_.LighterCount();
  instances_.Upload(queue_.Instances());

  if (shadows) {
    ShadowView shadowView;
    shadowView.inverseViewProjection = glm::inverse(viewProjection);
    shadowView.nearClip = camera.nearClip;
    shadowView.farClip = camera.farClip;
    shadowView.lightDirection = lighting.lightDirection;
    shadowView.distance = settings.shadowDistance;
    shadowView.mapSize = settings.shadowMapSize;
    const ShadowFit fit = FitShadow(shadowView);
    // Things a little past the distance may still cast into it.
    const float casterDistance = settings.shadowDistance + kCasterMargin;
    const ShadowPass::Stats cast =
        shadows_.Draw(queue_, instances_, fit, settings.shadowMapSize, casterDistance, meshes_, frame_);
    stats_.drawCalls += cast.drawCalls;
    stats_.shadowTriangles = cast.triangles;
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // Clip space to the map's texture coordinates and depth.
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    lighting.shadowMap = shadows_.DepthTexture();
    lighting.shadowMatrix = toTexture * fit.viewProjection;
    lighting.shadowTexel = 2.0f * fit.radius / static_cast<float>(shadows_.MapSize());
    lighting.shadowDistance = std::min(settings.shadowDistance, camera.farClip);
    lighting.shadowStrength = settings.shadowStrength;
    lighting.shadowMapSize = shadows_.MapSize();
  }

  const BatchRange opaque{0, queue_.OpaqueBatchCount()}, rest{queue_.OpaqueBatchCount(), SIZE_MAX};
  PassStats drawn = scene_.Draw(queue_, instances_, viewProjection, eye, lighting, settings, meshes_, textures_, frame_,
                                opaque);
  if (settings.skyGradient && settings.fog) {
    // Directions only: the view without its translation.
    Mat4 rotation = view;
    rotation[3] = Vec4(0, 0, 0, 1);
    sky_.Draw(glm::inverse(projection * rotation), camera.backgroundColor, settings.fogColor);
    ++drawn.drawCalls;
  }
  const PassStats blended =
      scene_.Draw(queue_, instances_, viewProjection, eye, lighting, settings, meshes_, textures_, frame_, rest);
  stats_.drawCalls += drawn.drawCalls + blended.drawCalls;
  stats_.triangles = drawn.triangles + blended.triangles;
}

}  // namespace engine
