/*
 * Rotates through kFrames buffers, writing a whole frame's instances into the next one. Bind reads
 * from the buffer that Upload last chose, so Upload comes first, and the target vertex array must
 * be bound before Bind.
 */
#include "engine/render/InstanceBuffer.h"

#include <algorithm>
#include <cstddef>

namespace engine {

InstanceBuffer::InstanceBuffer() { glGenBuffers(static_cast<GLsizei>(kFrames), buffers_.data()); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(static_cast<GLsizei>(kFrames), buffers_.data()); }

void InstanceBuffer::Upload(const std::vector<InstanceData>& instances) {
  current_ = (current_ + 1) % kFrames;
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[current_]);
  const size_t bytes = instances.size() * sizeof(InstanceData);
  // A buffer too small for 100 instances gets room for 150; for 10 it gets the minimum of 64.
  if (bytes > capacity_[current_]) {
    // Room to grow, so a chain that gains a few batteries does not reallocate every frame.
    capacity_[current_] = std::max(bytes + bytes / 2, size_t{64} * sizeof(InstanceData));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[current_]), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void InstanceBuffer::Bind(uint32_t first) const {
  // The start goes into the attribute pointers because GL 3.3 has no draw call with a base
  // instance.
  const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[current_]);
  for (GLuint c = 0; c < 4; ++c) {
    const GLuint location = kModel + c;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    // Steps once per instance, so all vertices of an instance share its matrix.
    glVertexAttribDivisor(location, 1);
  }
}

}  // namespace engine
