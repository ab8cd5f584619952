/*
 * Installs a log sink on construction that appends each delivered line to a vector in arrival
 * order, then puts back the previous sink and switches logging on when destroyed.
 */
#pragma once
// Collects log lines for the life of a test and restores the logger after.
#include "engine/core/Log.h"

#include <string>
#include <vector>

struct LogCapture {
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture() {
    engine::Log::SetEnabled(true);
    previous =
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text, const engine::SceneObject*) {
          lines.push_back({level, text});
        });
  }
  ~LogCapture() {
    engine::Log::SetSink(previous);
    engine::Log::SetEnabled(true);
  }
  // The installed sink captures this, so a copy would record nothing and restore the sink a second
  // time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
  }

  std::vector<Line> lines;
  engine::Log::Sink previous;
};
