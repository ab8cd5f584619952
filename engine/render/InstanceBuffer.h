#pragma once
// One frame's per-instance data (RenderQueue::Instances) in GL, uploaded once
// and read by every pass that draws the queue's batches. Frames take turns
// with a few buffers, so writing this frame's never waits for the rasteriser
// still reading an earlier one, and no memory is handed out per frame.
#include "engine/render/Gl.h"
#include "engine/render/RenderQueue.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class InstanceBuffer {
 public:
  // Attribute locations of the instance's model matrix: four vec4 columns.
  static constexpr GLuint kModel = 4;

  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void Upload(const std::vector<InstanceData>& instances);
  // Points the bound vertex array's instance attributes at instance `first` on.
  void Bind(uint32_t first) const;

 private:
  static constexpr size_t kFrames = 3;
  std::array<GLuint, kFrames> buffers_{};
  std::array<size_t, kFrames> capacity_{};
  size_t current_ = 0;
};

}  // namespace engine
