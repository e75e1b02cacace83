// Anchors the desktop backend library (its parts are listed in desktop.cmake).
#include "platform/desktop.hpp"
