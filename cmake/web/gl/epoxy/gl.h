// In the browser GL is WebGL2, that is OpenGL ES 3.0, with no loader.
#pragma once
#include <GLES3/gl3.h>
