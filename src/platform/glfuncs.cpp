// Loads the OpenGL entry points of glfuncs.hpp through SDL_GL_GetProcAddress.
#include "platform/glfuncs.hpp"

#include <SDL.h>

// The one table the drawing layer calls through; driverdraws swaps some of its pointers at run
// time.
tglfuncs glf;

bool tglfuncs::load(std::string& missing) {
// Expands once per entry of SANDREEF_GL_FUNCS and stops at the first name the driver lacks, so
// later pointers keep their earlier values.
#define SANDREEF_GL_LOAD(type, name)                                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                   \
    if (!name) {                                                                       \
        missing = "gl" #name;                                                          \
        return false;                                                                  \
    }
    SANDREEF_GL_FUNCS(SANDREEF_GL_LOAD)
#undef SANDREEF_GL_LOAD
    return true;
}
