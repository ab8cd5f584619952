#pragma once
// A linked vertex + fragment program. Needs a current GL context for its
// whole life.
#include "engine/render/Gl.h"

#include <string>
#include <string_view>

namespace engine {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the driver's log when compiling or linking fails.
  ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint Handle() const { return program_; }
  void Use() const { glUseProgram(program_); }
  // -1 when the program has no such uniform (or the compiler removed it).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
