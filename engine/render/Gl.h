#pragma once
// The OpenGL entry points. On the desktop, OpenGL 3.3 core: glvnd's libOpenGL
// exports them and dispatches to whichever context is current (EGL or GLX),
// so no loader is needed. In the browser, OpenGL ES 3.0, which is WebGL 2,
// with the two calls ES names differently.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

// Anisotropic filtering is an extension in ES and WebGL, under its own names.
#define GL_TEXTURE_MAX_ANISOTROPY GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT

inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

// WebGL cannot swizzle texture channels: single-channel textures that are to
// read as (1, 1, 1, value) are uploaded with the value in alpha instead.
#ifdef __EMSCRIPTEN__
#define VOLTCHAIN_GL_TEXTURE_SWIZZLE 0
#else
#define VOLTCHAIN_GL_TEXTURE_SWIZZLE 1
#endif

namespace engine {

// Waits until the GPU has drawn everything asked of it, so that a timing
// includes the GPU's work. WebGL's finish() returns at once; reading a pixel back waits.
inline void WaitForGpu() {
#ifdef __EMSCRIPTEN__
  GLubyte pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#else
  glFinish();
#endif
}

// The line that opens every shader: GLSL 3.30 core, or GLSL ES 3.00 with
// the precisions ES asks for. The shaders are written once, in the common part.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace engine
