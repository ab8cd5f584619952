#pragma once
// The game's sound effects, made in code so the game ships no sound files.
// Each clip is built from its own fixed noise seed: the same clip every time,
// whatever order clips are made in, and the game's random source is never drawn.
//
//   collect   a bright blip rising an octave
//   socket    a plug going in: a sharp click, then a falling electric zap
//   obstacle  a low thud under a short burst of gritty noise
//   coin      a two-note chime, the second note a fourth higher and ringing
//   jump      a piston: a soft thump and a swelling, sweeping whoosh of air
//   success   a rising major arpeggio
//   fail      a falling, wavering phrase
#include "engine/audio/AudioClip.h"

#include <span>
#include <string_view>

namespace engine {

class ClipSynth {
 public:
  explicit ClipSynth(int sampleRate = 44100);

  int SampleRate() const { return sampleRate_; }

  AudioClipPtr Collect() const;
  AudioClipPtr Socket() const;
  AudioClipPtr Obstacle() const;
  AudioClipPtr Coin() const;
  AudioClipPtr Jump() const;
  AudioClipPtr Success() const;
  AudioClipPtr Fail() const;

  // By name (the list above); null for a name it does not know.
  AudioClipPtr Make(std::string_view name) const;
  static std::span<const std::string_view> Names();

 private:
  int sampleRate_;
};

}  // namespace engine
