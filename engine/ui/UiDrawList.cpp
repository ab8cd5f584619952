/*
 * Appends each quad as four vertices and six indices, then extends the last draw command or opens
 * a new one. Only the last command is compared, because joining an earlier one would change the
 * drawing order.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture,
                         const UiClipRect& clip) {
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  // Two triangles share the diagonal between corners 0 and 2.
  const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  const bool sameClip = !commands.empty() && commands.back().clip.x == clip.x && commands.back().clip.y == clip.y &&
                        commands.back().clip.width == clip.width && commands.back().clip.height == clip.height;
  if (commands.empty() || commands.back().texture != texture || !sameClip) {
    // Pushed before the indices go in, so firstIndex points at this quad.
    commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0, clip});
  }
  indices.insert(indices.end(), quad, quad + 6);
  commands.back().indexCount += 6;
}

}  // namespace engine
