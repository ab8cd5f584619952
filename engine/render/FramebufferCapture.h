#pragma once
// Reads what was drawn into the bound framebuffer. Call it after rendering
// and before swapping buffers: after a swap the back buffer is undefined.
#include "engine/graphics/Bitmap.h"

namespace engine {

// Rows come back from the top down (GL reads them bottom-up), fully opaque.
Bitmap ReadFramebuffer(int width, int height);

}  // namespace engine
