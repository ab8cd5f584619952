/*
 * Keeps one process-wide settings object; Reset assigns over it, so held references stay valid.
 */
#include "engine/graphics/RenderSettings.h"

namespace engine {
namespace {
RenderSettings g_settings;
}

RenderSettings& RenderSettings::Current() { return g_settings; }

void RenderSettings::Reset() { g_settings = RenderSettings{}; }

}  // namespace engine
