/*
 * Builds a linked GL program from two GLSL sources and owns it until destruction. The constructor
 * compiles the vertex stage, then the fragment stage, each with its version line swapped for the
 * context's header, and links them. A failing step deletes the GL objects made so far, then throws
 * with the driver's log.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL reports length 0 when there is no log; the one zeroed char then still makes a terminated,
  // empty string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

// Shaders are written in GLSL 3.30 core and open with its version line; the
// context's own header (kGlslHeader) takes that line's place.
std::string WithContextHeader(const char* source) {
  constexpr std::string_view kWrittenVersion = "#version 330 core\n";
  std::string_view text(source);
  // Only an exact match is cut; any other opening stays in place behind the header.
  if (text.starts_with(kWrittenVersion)) text.remove_prefix(kWrittenVersion.size());
  return std::string(kGlslHeader).append(text);
}

GLuint Compile(std::string_view name, GLenum stage, const char* written) {
  const std::string text = WithContextHeader(written);
  const char* source = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // A constructor that throws never reaches the destructor, so the finished vertex shader is
    // freed here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked for deletion; GL frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = InfoLog(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string(name) + " program: " + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace engine
