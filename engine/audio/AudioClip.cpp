/*
 * Rejects a non-positive sample rate at construction, so Length() can divide by it unchecked.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  // Reads name_, because name has already been moved from.
  if (sampleRate_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
}

double AudioClip::Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

}  // namespace engine
