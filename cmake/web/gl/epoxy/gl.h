// In the browser GL is WebGL2, that is OpenGL ES 3.0, with no loader.
#pragma once
#include <GLES3/gl3.h>

// The renderer asks which shading dialect the context takes: the browser's is always GLES.
inline bool epoxy_is_desktop_gl() { return false; }
