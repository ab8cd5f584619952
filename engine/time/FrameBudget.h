#pragma once
// Keeps a fixed-frame simulation in step with real time. Every drawn frame
// the wall time since the previous one buys whole simulated frames (several
// when drawing is slow); the remainder waits for the next draw. More than
// maxFramesPerDraw at once are not owed: past that the game slows down rather
// than falling ever further behind while it catches up. The frames themselves
// keep their fixed length, so what a run does depends only on its input.
#include <cstdint>

namespace engine {

class FrameBudget {
 public:
  FrameBudget(double frameSeconds, int maxFramesPerDraw);

  // The frames to simulate now that `wallSeconds` more have passed.
  int Due(double wallSeconds);
  // Frames granted by Due but not simulated after all (the draw came early).
  void Refund(int frames);
  // Seconds of wall time until the next frame is due.
  double UntilNext() const;

  double FrameSeconds() const { return frame_; }
  int MaxFramesPerDraw() const { return maxFrames_; }
  // Wall time no frame was simulated for, because drawing fell behind the cap.
  double DroppedSeconds() const { return dropped_; }

 private:
  double frame_;
  int maxFrames_;
  double owed_ = 0;
  double dropped_ = 0;
};

}  // namespace engine
