/*
 * Checks Window from both ends: synthetic SDL events go in and PollEvents' translation comes out,
 * and a rendered frame goes in and captured pixels come out. The headless test needs no display
 * and pushes its events only after the window exists and its start-up events are drained. The
 * windowed test draws a RenderWorld, captures the frame before swapping buffers, and compares sky
 * and road pixels with the colours the scene was given.
 */
#include "engine/core/Screen.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "RenderWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  // Only the type and key symbol are filled in; the rest stays zero. SDL copies the event into its
  // queue, so the local may go out of scope.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST(Window, HeadlessReportsQuitKeysAndPointersFromTheEventQueue) {
  WindowOptions options;
  options.mode = WindowMode::Headless;
  options.width = 320;
  options.height = 200;
  Window window(options);
  EXPECT_TRUE(window.IsHeadless());
  EXPECT_EQ(window.Width(), 320);
  EXPECT_EQ(Screen::Width(), 320);
  EXPECT_EQ(Screen::Height(), 200);
  window.PollEvents();  // whatever SDL queued while starting

  PushKey(SDLK_SPACE);
  PushKey(SDLK_F11);  // no fullscreen without a display
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 20;
  SDL_PushEvent(&down);
  // One poll returns everything pushed since the last one: both keys and the mouse press.
  WindowEvents events = window.PollEvents();
  EXPECT_FALSE(events.quitRequested);
  EXPECT_TRUE(events.Pressed(Key::Space));
  EXPECT_TRUE(events.Pressed(Key::F11));
  EXPECT_FALSE(window.IsFullscreen());
  ASSERT_EQ(events.pointers.size(), 1u);
  // SDL counts y down from the top, the engine up from the bottom: 200 - 1 - 20 = 179.
  EXPECT_EQ(events.pointers[0].position, Vec2(10, 179));

  PushKey(SDLK_ESCAPE);
  events = window.PollEvents();
  // Escape counts twice, as a key press and as a request to quit.
  EXPECT_TRUE(events.quitRequested);
  EXPECT_TRUE(events.Pressed(Key::Escape));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window.PollEvents().quitRequested);
}

// Needs a display (an X server such as Xvfb); skipped without one.
TEST(Window, WindowedFrameRendersAndCaptures) {
  if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display";
  WindowOptions options;
  options.mode = WindowMode::Windowed;
  options.samples = 4;
  Window window(options);
  ASSERT_FALSE(window.IsHeadless());
  Renderer renderer;
  rendertest::RenderWorld world;
  world.camera->backgroundColor = {0.45f, 0.7f, 0.95f};
  world.LookAt({0, 4, -7}, {0, 0, 6});
  world.AddSun({50, -30, 0});
  world.Add("Road", MakePlane(6, 100), {rendertest::MakeMaterial("Road", {0.5f, 0.5f, 0.5f})}, {0, 0, 45});
  world.Add("Battery", MakeBattery(),
            {rendertest::MakeMaterial("Body", {0.2f, 0.2f, 0.25f}), rendertest::MakeMaterial("Cap", {1, 0.6f, 0.1f}),
             rendertest::MakeMaterial("Terminal", {0.8f, 0.8f, 0.8f})},
            {0, 0.8f, 3});
  window.PollEvents();
  renderer.Render();
  // The capture comes before the swap, because a back buffer's contents are not dependable after
  // one.
  const Bitmap frame = window.Capture();
  ASSERT_EQ(frame.width, window.Width());
  ASSERT_EQ(frame.height, window.Height());
  window.SwapBuffers();
  const auto dir = std::filesystem::path(VOLTCHAIN_BINARY_DIR) / "test-output" / "render";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePng(frame, (dir / "windowed.png").string()));
  // Row 0 is the top of the picture, where only the background shows. Its colour scaled to bytes
  // is 0.45 * 255 = 114.75, 0.7 * 255 = 178.5 and 0.95 * 255 = 242.25, hence 115, 179 and 242 with
  // 2 of slack.
  const Rgba8 sky = frame.At(frame.width / 2, 0);
  EXPECT_NEAR(sky.r, 115, 2);
  EXPECT_NEAR(sky.g, 179, 2);
  EXPECT_NEAR(sky.b, 242, 2);
  // The road's material is neutral grey, but light changes its brightness, so the check is only
  // that red and blue stay close.
  const Rgba8 road = frame.At(frame.width / 2, frame.height - 5);
  EXPECT_NEAR(road.r, road.b, 8);
}

}  // namespace
