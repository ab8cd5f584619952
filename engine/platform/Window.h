#pragma once
// The game's window and its OpenGL 3.3 core context, through SDL. The same
// code path runs headless: SDL's offscreen driver makes the context through
// EGL with no display at all, and frames are rendered only when asked for.
#include "engine/graphics/Bitmap.h"
#include "engine/platform/PointerTracker.h"
#include "engine/platform/WindowEvents.h"

#include <string>

struct SDL_Window;

namespace engine {

enum class WindowMode {
  Auto,      // a window when there is a display, headless otherwise
  Windowed,  // fails without a display
  Headless,  // offscreen even when a display exists
};

struct WindowOptions {
  std::string title = "Voltchain";
  // Portrait, like a phone. Headless, this is the size of the offscreen surface.
  int width = 540;
  int height = 960;
  WindowMode mode = WindowMode::Auto;
  bool fullscreen = false;
  bool vsync = true;
  // Multisampling of the window's own framebuffer; 0 for none. Falls back to
  // none when the driver has no such format.
  int samples = 0;
  // F11 switches fullscreen on and off by itself.
  bool fullscreenKey = true;
  // An image file shown as the window's icon; none, or one that cannot be read, keeps the desktop's default.
  std::string icon;
  // The desktop entry's name without ".desktop": X11 and Wayland desktops match the window to its menu
  // entry (and its icon) by it. Empty leaves SDL's default, the executable's name.
  std::string appId;
};

class Window {
 public:
  // Makes the window and context current and sets Screen to the drawable
  // size. Throws std::runtime_error with SDL's reason when it cannot.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when DISPLAY or WAYLAND_DISPLAY names a display to open.
  static bool DisplayAvailable();

  bool IsHeadless() const { return headless_; }
  // The drawable in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Makes this window's context the current one and Screen its size (when
  // another window was used in between).
  void MakeCurrent();

  // Everything that happened since the last call.
  WindowEvents PollEvents();
  // Shows the frame drawn (waits for vsync when it is on). Nothing to show headless.
  void SwapBuffers();

  void SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen_; }
  // False when the driver refuses; then pace frames with FramePacer.
  bool SetVsync(bool on);
  bool HasVsync() const { return vsync_; }

  // The frame drawn so far (call before SwapBuffers), rows from the top.
  Bitmap Capture() const;
  // False when the file cannot be written.
  bool SaveScreenshot(const std::string& path) const;

 private:
  void UpdateSize();
  void SetIcon(const std::string& file);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool headless_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool fullscreenKey_ = true;
  int width_ = 0, height_ = 0;
  PointerTracker pointers_;
};

}  // namespace engine
