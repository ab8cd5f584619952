/*
 * Keeps a vertex array, a vertex buffer and an index buffer for each mesh id. Get stamps the entry
 * with the frame and calls Upload when the stored version differs from the mesh's; Upload
 * interleaves the mesh's separate arrays into one buffer. EvictUnused frees entries by that stamp,
 * so a mesh stays cached only while Get keeps being called for it. The destructor makes GL calls
 * too, so the context must still be current then.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/core/Log.h"

#include <cstddef>

namespace engine {
namespace {

struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which is cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, e] : entries_) Release(e.gpu);
}

// GL ignores the name 0, so an entry that never got its buffers can be released too. Resetting the
// struct makes a later Upload generate new names.
void GpuMeshCache::Release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ebo);
  gpu = {};
}

const GpuMesh* GpuMeshCache::Get(const Mesh& mesh, uint64_t frame) {
  Entry& e = entries_[mesh.Id()];
  e.lastUsed = frame;
  if (e.version != mesh.Version()) Upload(mesh, e);
  // unordered_map does not move its elements as it grows, so the pointer holds until the entry is
  // evicted.
  return e.gpu.valid ? &e.gpu : nullptr;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& e) {
  // Recorded before the validity check, so a malformed mesh is not examined again until its
  // version changes.
  e.version = mesh.Version();
  if (!mesh.IsValid()) {
    if (e.gpu.valid || e.gpu.vao == 0) Log::Warning("Mesh '{}' is malformed and is not drawn", mesh.Name());
    Release(e.gpu);
    return;
  }
  std::vector<Vertex> vertices(mesh.VertexCount());
  const auto& positions = mesh.Positions();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.Uvs();
  const auto& colors = mesh.Colors();
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    // The vertex layout has all four attributes whatever the mesh supplies, so empty arrays are
    // filled with defaults.
    const Vec3 n = normals.empty() ? Vec3(0, 1, 0) : normals[i];
    const Vec2 uv = uvs.empty() ? Vec2(0, 0) : uvs[i];
    const Color c = colors.empty() ? Color::White() : colors[i];
    v = {{positions[i].x, positions[i].y, positions[i].z},
         {n.x, n.y, n.z},
         {uv.x, uv.y},
         {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
  }
  GpuMesh& g = e.gpu;
  if (g.vao == 0) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The bound vertex array remembers this binding, so it must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  auto attribute = [](GLuint location, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(kPosition, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(kNormal, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
  attribute(kUv, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
  // Normalised, so bytes reach the shader as 0 to 1: 128 arrives as about 0.502.
  attribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  glBindVertexArray(0);

  g.subMeshes.clear();
  for (size_t s = 0; s < mesh.SubMeshCount(); ++s) g.subMeshes.push_back(mesh.GetSubMesh(s));
  g.valid = true;
  ++uploads_;
}

void GpuMeshCache::EvictUnused(uint64_t frame, uint64_t maxAge) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Unsigned subtraction, so frame must not be below lastUsed. With maxAge 10, an entry last
    // used in frame 5 stays through frame 15 and goes in frame 16.
    if (frame - it->second.lastUsed > maxAge) {
      Release(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
