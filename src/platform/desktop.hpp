// The desktop backend: SDL2 window with an OpenGL canvas, OpenAL sound, GTK 3 gadgets.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"

// The desktop backend, or null with a one-line reason (no display, no OpenGL).
std::unique_ptr<tplatform> desktop_create(int argc, char** argv, std::string& error);
