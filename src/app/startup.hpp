// Start-up: the global objects, the default key bindings, the application object.
#pragma once

#include <string>

// Runs the game on the active backend until the main window closes; the exit code.
int sandreef_main(const std::string& programpath);
