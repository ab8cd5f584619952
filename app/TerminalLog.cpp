/*
 * Installs a log sink that drops Info messages and prints the others to stderr, one call per
 * message, with a prefix for errors and warnings and none for other levels.
 */
#include "app/TerminalLog.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace app {

void RouteLogToTerminal() {
  engine::Log::SetSink([](engine::LogLevel level, const std::string& message, const engine::SceneObject*) {
    if (level == engine::LogLevel::Info) return;
    const char* severity = level == engine::LogLevel::Error     ? "error: "
                           : level == engine::LogLevel::Warning ? "warning: "
                                                                : "";
    std::fprintf(stderr, "voltchain: %s%s\n", severity, message.c_str());
  });
}

}  // namespace app
