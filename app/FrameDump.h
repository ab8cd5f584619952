#pragma once
// The frames of --frames-every: which simulated moments are written, and the
// file each goes to ("frame-000001-2.500s.png": its number and its moment),
// all inside the one folder the user named.
#include "app/Options.h"

#include <filesystem>
#include <string>

namespace app {

class FrameDump {
 public:
  explicit FrameDump(FrameDumpOptions options) : options_(std::move(options)), next_(options_.from) {}

  // Makes the folder when it does not exist yet; the reason when that fails.
  std::string Open() const;
  // Whether the frame shown at simulated time `t` is one of the sequence.
  bool Due(double t) const;
  // The file for the frame at `t`; the next frame is due a step later.
  std::filesystem::path Take(double t);
  // Past the last frame.
  bool Over(double t) const;
  int Written() const { return written_; }
  const std::filesystem::path& Folder() const { return options_.dir; }

 private:
  FrameDumpOptions options_;
  double next_;
  int written_ = 0;
};

}  // namespace app
