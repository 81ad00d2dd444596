// The desktop links stb's implementations from the system's libstb; the browser build
// compiles the ones the engine uses here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
