#include "engine/platform/SdlAudioOutput.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

SDL_AudioDeviceID OpenDevice(const SdlAudioOutput::Settings& s, SDL_AudioSpec& obtained) {
  SDL_AudioSpec wanted{};
  wanted.freq = s.sampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = static_cast<Uint8>(s.channels);
  wanted.samples = static_cast<Uint16>(s.deviceBufferFrames);
  wanted.callback = nullptr;  // queued from the main thread
  // Only the rate may differ from the request; SDL converts the sample format and channel count
  // itself.
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
}

// A sound server to talk to, or a sound card for ALSA. Without either every
// real driver fails, and ALSA's library says so on stderr in eight lines.
bool SoundOutputLikely() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's Web Audio, always there
#else
  namespace fs = std::filesystem;
  std::error_code ec;
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(runtime) / socket, ec)) return true;
  for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().starts_with("pcmC")) return true;
  return false;
#endif
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const Settings& settings) {
  if (settings.sampleRate <= 0 || settings.channels < 1 || settings.channels > 8 || settings.deviceBufferFrames <= 0 ||
      settings.deviceBufferFrames > 65535) {
    Log::Error("sound: unusable device settings");
    return nullptr;
  }
  SDL_AudioSpec obtained{};
  SDL_AudioDeviceID device = 0;
  // Nothing to play to: the dummy driver, quietly. A driver the user named is tried all the same.
  const bool quiet = !std::getenv("SDL_AUDIODRIVER") && !SoundOutputLikely();
  if (quiet) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (quiet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started) {
    device = OpenDevice(settings, obtained);
    if (device == 0) {
      Log::Warning("sound: no device on driver '{}' ({}); using the dummy driver", SDL_GetCurrentAudioDriver(),
                   SDL_GetError());
      // Swaps the driver under our hold on the subsystem, whoever else started it.
      SDL_AudioQuit();
      if (SDL_AudioInit("dummy") == 0) device = OpenDevice(settings, obtained);
      if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  } else {
    // The driver named in the environment does not exist or does not start.
    Log::Warning("sound: SDL audio did not start ({}); using the dummy driver", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool dummyStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // only for this attempt
    if (dummyStarted) {
      device = OpenDevice(settings, obtained);
      if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (device == 0) {
    Log::Error("sound: no audio output at all ({})", SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  const int target = std::max(1, static_cast<int>(std::lround(settings.targetLatency * obtained.freq)));
  std::unique_ptr<SdlAudioOutput> out(
      new SdlAudioOutput(device, obtained.freq, obtained.channels, target, driver ? driver : ""));
  SDL_PauseAudioDevice(device, 0);
  return out;
}

std::unique_ptr<AudioOutput> SdlAudioOutput::OpenOrNull(const Settings& settings) {
  if (auto out = Open(settings)) return out;
  // Open also fails on unusable settings, so a zero or negative rate or channel count is replaced
  // here.
  return std::make_unique<NullAudioOutput>(settings.sampleRate > 0 ? settings.sampleRate : 44100,
                                           settings.channels > 0 ? settings.channels : 2);
}

SdlAudioOutput::SdlAudioOutput(uint32_t device, int sampleRate, int channels, int targetFrames, std::string driver)
    : device_(device), sampleRate_(sampleRate), channels_(channels), targetFrames_(targetFrames),
      driver_(std::move(driver)) {}

SdlAudioOutput::~SdlAudioOutput() {
  // The device must close before the subsystem it belongs to is released.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::QueuedFrames() const {
  // A frame is one sample per channel: in stereo 8 bytes, so 16384 queued bytes are 2048 frames.
  return static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * static_cast<unsigned>(channels_)));
}

// A target of 2646 with 2000 queued asks for 646; a queue above the target asks for 0.
int SdlAudioOutput::FramesWanted(double /*elapsedSeconds*/) { return std::max(0, targetFrames_ - QueuedFrames()); }

void SdlAudioOutput::Submit(std::span<const float> interleaved) {
  if (interleaved.empty()) return;
  // SDL copies the samples, so the caller may reuse its buffer at once.
  if (SDL_QueueAudio(device_, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes())) != 0 &&
      !reportedFailure_) {
    reportedFailure_ = true;  // once: a failing device would otherwise log every frame
    Log::Warning("sound: could not queue audio ({})", SDL_GetError());
  }
}

}  // namespace engine
