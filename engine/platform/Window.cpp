#include "engine/platform/Window.h"

#include "engine/core/Screen.h"
#include "engine/graphics/ImageFile.h"
#include "engine/render/FramebufferCapture.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
#endif

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The video driver to use: headless is forced over any SDL_VIDEODRIVER in
// the environment; windowed lets the environment decide and otherwise names
// the display that exists, so SDL does not probe Wayland on an X server (and
// print errors about XDG_RUNTIME_DIR).
std::string ChooseDriver(WindowMode mode) {
#ifdef __EMSCRIPTEN__
  // The page's canvas, whatever the mode: a headless page simply draws less.
  (void)mode;
  return "emscripten";
#else
  const bool headless = mode == WindowMode::Headless || (mode == WindowMode::Auto && !Window::DisplayAvailable());
  if (headless) return "offscreen";
  if (EnvSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
  if (!Window::DisplayAvailable())
    throw std::runtime_error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
  return EnvSet("DISPLAY") ? "x11" : "wayland";
#endif
}

void SetContextAttributes() {
  SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
  // OpenGL ES 3.0: WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// SDL's video subsystem and GL library stay loaded once started, until a
// window wants another driver: loading the GL library again for every
// window is slow.
void StartVideo(const std::string& driver) {
  static bool started = false;
  static std::string current;
  if (started && driver == current) return;
  if (started) {
    // Switching drivers shuts video down, which also destroys windows still open on the old
    // driver; they must be gone before a window with another driver is made.
    SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    started = false;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SdlError("SDL video"));
  // SDL accepts GL attributes only after video has started.
  SetContextAttributes();
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    // Copied first, as shutting the subsystem down may replace SDL's error text.
    const std::string error = SdlError("OpenGL library");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(error);
  }
  current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  started = true;
}

// Mesa unloads its driver when an EGL display ends (a driver switch): keep
// any loaded GL driver mapped so its one-time state stays valid and visible
// to the leak checker's suppressions.
void PinGlDrivers() {
#ifndef __EMSCRIPTEN__
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) -> int {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string_view::npos && name.ends_with("_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

#ifdef __EMSCRIPTEN__
// The canvas is sized by the page's style; its pixels are that size times
// the device pixel ratio, capped: a phone's third pixel per point costs a
// software or phone GPU more than it shows.
constexpr double kMaxPixelRatio = 2.0;
constexpr const char* kCanvas = "#canvas";

// True when the canvas's pixels had to be resized to match its size on the page.
bool FitCanvasToPage(int& width, int& height) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int wantWidth = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
  const int wantHeight = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  if (width == wantWidth && height == wantHeight) return false;
  emscripten_set_canvas_element_size(kCanvas, wantWidth, wantHeight);
  width = wantWidth;
  height = wantHeight;
  return true;
}
#endif

std::optional<Key> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return std::nullopt;
  }
}

}  // namespace

bool Window::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page
#else
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
#endif
}

Window::Window(const WindowOptions& options) : fullscreenKey_(options.fullscreenKey) {
  // SDL reads these when it creates the window; a value set outside wins.
  if (!options.appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
  }
  const std::string driver = ChooseDriver(options.mode);
  StartVideo(driver);
  const std::string actual = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  headless_ = actual == "offscreen" || actual == "dummy";
  SetContextAttributes();

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!headless_) {
    flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  auto create = [&] {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 1), std::max(options.height, 1), flags);
  };
  if (options.samples > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples);
  }
  window_ = create();
  if (!window_ && options.samples > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = create();
  }
  if (!window_) throw std::runtime_error(SdlError("window"));
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string error = SdlError("OpenGL 3.3 core context");
    SDL_DestroyWindow(window_);
    throw std::runtime_error(error);
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!headless_ && !options.icon.empty()) SetIcon(options.icon);
  PinGlDrivers();
  fullscreen_ = !headless_ && options.fullscreen;
  // Headless frames are made on request, never paced by a display.
  SetVsync(!headless_ && options.vsync);
  UpdateSize();
}

void Window::SetIcon(const std::string& file) {
  const std::optional<Bitmap> image = LoadImageFile(file);
  if (!image || image->Empty()) return;  // a plain icon is no reason to say anything
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->rgba.data()), image->width, image->height, 32,
                                         image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

Window::~Window() {
  // Releases the context before deleting it. Video itself stays up for the next window; see
  // StartVideo.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
  UpdateSize();
}

void Window::UpdateSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
#ifdef __EMSCRIPTEN__
  FitCanvasToPage(width_, height_);
#else
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
#endif
  if (width_ <= 0 || height_ <= 0) {
    width_ = ww;
    height_ = wh;
  }
  pointers_.SetSizes(width_, height_, ww, wh);
  Screen::SetSize(width_, height_);
}

WindowEvents Window::PollEvents() {
  WindowEvents events;
#ifdef __EMSCRIPTEN__
  // The page changes the canvas's size without always telling SDL (a new
  // pixel ratio, SDL's own resize handling): checked every frame.
  if (int w = 0, h = 0; FitCanvasToPage(w, h)) {
    UpdateSize();
    events.resized = true;
  }
#endif
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (pointers_.Handle(e, events.pointers)) continue;
    switch (e.type) {
      case SDL_QUIT:
        events.quitRequested = true;
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const std::optional<Key> key = KeyOf(e.key.keysym.sym);
        if (!key) break;
        events.keysPressed.push_back(*key);
        if (*key == Key::Escape) events.quitRequested = true;
        if (*key == Key::F11 && fullscreenKey_) SetFullscreen(!fullscreen_);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          const int oldW = width_, oldH = height_;
          UpdateSize();
          events.resized = events.resized || oldW != width_ || oldH != height_;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          pointers_.ReleaseAll(events.pointers);
        }
        break;
      default:
        break;
    }
  }
  return events;
}

void Window::SwapBuffers() {
  if (!headless_) SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool on) {
  if (headless_ || on == fullscreen_) return;
  // The flag follows only a successful switch, so the next F11 toggles from the real state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool Window::SetVsync(bool on) {
  // Switching on reports success only if SDL accepts interval 1. Switching off leaves vsync_ false
  // and so returns true whatever SDL answers.
  vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
  if (!on) SDL_GL_SetSwapInterval(0);
  return vsync_ == on;
}

// Reads the size last stored by UpdateSize.
Bitmap Window::Capture() const { return ReadFramebuffer(width_, height_); }

bool Window::SaveScreenshot(const std::string& path) const { return SavePng(Capture(), path); }

}  // namespace engine
