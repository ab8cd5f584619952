#pragma once
// How well the windowed game keeps real time: for each run, the simulated
// seconds it lasted against the wall clock's, and for the session how many
// frames were drawn and how many simulated frames each draw had to carry.
// Said only when the game fell behind the wall clock: all is well otherwise.
#include <cstdint>
#include <string>

namespace app {

class PacingLog {
 public:
  void RunStarted(double simulated, double wall);
  // Under this share of real time a run or a session counts as slow.
  static constexpr double kKeptShare = 0.95;

  // "run 2 fell behind real time: 38.10 simulated s in 41.31 s (92.2 %)"; empty
  // without a start or when the run kept real time.
  std::string RunEnded(size_t run, double simulated, double wall);
  // One drawn frame that carried `frames` simulated frames.
  void Drawn(int frames);
  // The session's draws, and the wall time that fell past the cap (the game
  // ran slow then); empty when the session kept real time.
  std::string Summary(double simulated, double wall, double droppedSeconds) const;

 private:
  double runSimulated_ = -1, runWall_ = 0;
  int64_t draws_ = 0, frames_ = 0;
  int mostFramesPerDraw_ = 0;
};

}  // namespace app
