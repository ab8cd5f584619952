#pragma once
// GL copies of meshes (a vertex array with interleaved vertices and an index
// buffer), uploaded on first use and again when a mesh's version changes.
// Invalid meshes (see Mesh::IsValid) are not uploaded and not drawn.
#include "engine/graphics/Mesh.h"
#include "engine/render/Gl.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::vector<SubMesh> subMeshes;
  bool valid = false;
};

class GpuMeshCache {
 public:
  // Vertex attribute locations shared with the scene shader.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // nullptr when the mesh is invalid.
  const GpuMesh* Get(const Mesh& mesh, uint64_t frame);
  void EvictUnused(uint64_t frame, uint64_t maxAge);

  size_t Size() const { return entries_.size(); }
  uint64_t UploadCount() const { return uploads_; }

 private:
  struct Entry {
    GpuMesh gpu;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  void Upload(const Mesh& mesh, Entry& entry);
  static void Release(GpuMesh& gpu);

  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t uploads_ = 0;
};

}  // namespace engine
