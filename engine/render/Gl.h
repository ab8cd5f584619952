#pragma once
// OpenGL 3.3 core entry points. glvnd's libOpenGL exports them and dispatches
// to whichever context is current (EGL or GLX), so no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
