#pragma once
// Turns SDL mouse and touch events into pointer events: the left mouse button
// is finger 0 (Down, Move while held, Up); each touch finger gets an id of its
// own from 1 up, freed when it lifts. Touch events SDL copies into mouse
// events are dropped so a tap counts once.
#include "engine/input/PointerEvent.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class PointerTracker {
 public:
  // `width` x `height` is the drawable in pixels; `windowWidth` x
  // `windowHeight` the window in SDL's mouse units (they differ on HiDPI).
  void SetSizes(int width, int height, int windowWidth, int windowHeight);
  // Appends the pointer events `e` stands for; returns false when it is not a pointer event.
  bool Handle(const SDL_Event& e, std::vector<PointerEvent>& out);
  // Ends every held pointer (the window lost focus: no Up would arrive).
  void ReleaseAll(std::vector<PointerEvent>& out);

  bool MouseHeld() const { return mouseHeld_; }
  size_t FingersDown() const { return fingers_.size(); }

 private:
  Vec2 FromMouse(int x, int y) const;
  Vec2 FromTouch(float x, float y) const;
  int64_t FingerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate);

  int width_ = 1, height_ = 1, windowWidth_ = 1, windowHeight_ = 1;
  bool mouseHeld_ = false;
  Vec2 mousePosition_{0, 0};
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::pair<int64_t, Vec2>> fingers_;
};

}  // namespace engine
