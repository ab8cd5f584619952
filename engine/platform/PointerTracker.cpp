/*
 * Translates SDL mouse and touch events into one stream of pointer events in screen pixels. Handle
 * filters each event, converts its position with the sizes from SetSizes and remembers what is
 * held and where. ReleaseAll uses that memory to end every pointer when no further events will
 * come.
 */
#include "engine/platform/PointerTracker.h"

#include <algorithm>
#include <set>

namespace engine {

void PointerTracker::SetSizes(int width, int height, int windowWidth, int windowHeight) {
  // At least 1, because FromMouse divides by the window size.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
}

// SDL counts rows from the top; screen pixels count from the bottom.
Vec2 PointerTracker::FromMouse(int x, int y) const {
  const float sx = static_cast<float>(width_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(height_) / static_cast<float>(windowHeight_);
  // With a window 600 high and a drawable 1200 high, row 0 becomes 1199 and row 599 becomes 1.
  return {static_cast<float>(x) * sx, static_cast<float>(height_) - 1.0f - static_cast<float>(y) * sy};
}

Vec2 PointerTracker::FromTouch(float x, float y) const {
  // SDL gives touches as fractions of the window, so the window size plays no part here.
  return {Clamp01(x) * static_cast<float>(width_), (1.0f - Clamp01(y)) * static_cast<float>(height_)};
}

int64_t PointerTracker::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
  auto it = fingers_.find({touch, finger});
  if (it != fingers_.end()) return it->second.first;
  if (!allocate) return -1;
  std::set<int64_t> used;
  for (auto& [key, value] : fingers_) used.insert(value.first);
  // The lowest free id: with 1 and 3 held, a new finger gets 2.
  int64_t id = 1;
  while (used.count(id)) ++id;
  // The position is a placeholder until Handle stores the real one.
  fingers_[{touch, finger}] = {id, {0, 0}};
  return id;
}

bool PointerTracker::Handle(const SDL_Event& e, std::vector<PointerEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // True means the event was a pointer event, even when nothing is appended.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseHeld_) return true;  // a second Down or a stray Up
      mouseHeld_ = down;
      mousePosition_ = FromMouse(e.button.x, e.button.y);
      out.push_back({0, down ? PointerPhase::Down : PointerPhase::Up, mousePosition_});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return true;
      mousePosition_ = FromMouse(e.motion.x, e.motion.y);
      out.push_back({0, PointerPhase::Move, mousePosition_});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool isDown = e.type == SDL_FINGERDOWN;
      // A repeated down for a held finger must not send a second Down.
      if (isDown && FingerId(e.tfinger.touchId, e.tfinger.fingerId, false) >= 0) return true;
      const int64_t id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, isDown);
      if (id < 0) return true;  // motion or lift of a finger we never saw go down
      const Vec2 p = FromTouch(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERUP) {
        // The id was read above, since erasing the entry frees it for the next finger.
        fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
        out.push_back({id, PointerPhase::Up, p});
      } else {
        fingers_[{e.tfinger.touchId, e.tfinger.fingerId}].second = p;
        out.push_back({id, isDown ? PointerPhase::Down : PointerPhase::Move, p});
      }
      return true;
    }
    default:
      return false;
  }
}

void PointerTracker::ReleaseAll(std::vector<PointerEvent>& out) {
  if (mouseHeld_) {
    mouseHeld_ = false;
    out.push_back({0, PointerPhase::Up, mousePosition_});
  }
  // Each Up carries the last known position. Once cleared, later motion or lifts of these fingers
  // are ignored until they go down again.
  for (auto& [key, value] : fingers_) out.push_back({value.first, PointerPhase::Up, value.second});
  fingers_.clear();
}

}  // namespace engine
