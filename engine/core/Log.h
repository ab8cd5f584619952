#pragma once
// The game's logger. Messages are always formatted (callers may rely on the
// text being built), but nothing reaches the sink while logging is switched off.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// Info is the developers' trace; Notice is news for the player that is no
// problem (progress saved again after a failure).
enum class LogLevel { Info, Notice, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string& message, const SceneObject* context)>;

  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Replaces the sink (stderr by default); returns the previous one.
  static Sink SetSink(Sink sink);

  static void Write(LogLevel level, std::string message, const SceneObject* context = nullptr);

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }
  // What the player must hear of even in a running game, where logging is
  // switched off: an error the game could not mend (progress that is not
  // saved), a problem it found and mended (damaged save data moved aside),
  // and the news that ends an error (progress saved again).
  template <class... Args>
  static void Alert(fmt::format_string<Args...> f, Args&&... args) {
    WriteAlways(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void AlertMended(fmt::format_string<Args...> f, Args&&... args) {
    WriteAlways(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void AlertNotice(fmt::format_string<Args...> f, Args&&... args) {
    WriteAlways(LogLevel::Notice, fmt::format(f, std::forward<Args>(args)...));
  }
  static void WriteAlways(LogLevel level, std::string message, const SceneObject* context = nullptr);
};

}  // namespace engine
