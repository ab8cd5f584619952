#pragma once
// A sound: mono float samples at a sample rate. Clips are shared by the
// sources that play them and never change once made.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Throws std::invalid_argument for a sample rate that is not positive.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  std::span<const float> Samples() const { return samples_; }
  int64_t SampleCount() const { return static_cast<int64_t>(samples_.size()); }
  // Length in seconds at pitch 1.
  double Length() const;

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
