/*
 * Passes messages to one replaceable sink, behind a global switch that Write obeys and WriteAlways
 * ignores.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

bool g_enabled = true;

void DefaultSink(LogLevel level, const std::string& message, const SceneObject*) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

// A function-local static is built on first use, so logging also works during static
// initialisation.
Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}

}  // namespace

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  // An empty sink restores the default, since calling an empty std::function would throw.
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return old;
}

void Log::Write(LogLevel level, std::string message, const SceneObject* context) {
  if (!g_enabled) return;
  CurrentSink()(level, message, context);
}

void Log::WriteAlways(LogLevel level, std::string message, const SceneObject* context) {
  CurrentSink()(level, message, context);
}

}  // namespace engine
