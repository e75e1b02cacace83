// The configuration file beside the program: panel, main window, scales, last path, zoom.
#pragma once

#include <cstdint>
#include <string>

extern std::string programpath;  // the program's own path, as it was started
extern std::string lastfile;     // where the save and load choosers open

// Configuration file name: the program's path with its extension replaced by ".cfg".
std::string cfgname();
// Reads the file; with panelonly only the panel's block. A missing file changes nothing.
void cfgload(int32_t panelonly);
// Writes the whole file safely; 0 when it could not be written (the old file then stays).
int32_t cfgsave();
// Sets programpath and the start value of lastfile (the program's directory).
void cfgsetprogram(const std::string& path);
