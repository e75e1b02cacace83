// The configuration file in the user folder: panel, main window, scales, last path, zoom,
// fullscreen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/stream.hpp"

extern std::string programpath;  // the program's own path, as it was started
extern std::string lastfile;     // where the save and load choosers open

// The fields of the file, in their order (1-based, as the report names them).
enum : int32_t {
    cfg_panelwindow = 1,
    cfg_switches,
    cfg_volume,
    cfg_range,
    cfg_language,
    cfg_driver,
    cfg_mainwindow,
    cfg_trees,
    cfg_animals,
    cfg_uiscale,
    cfg_lastfile,
    cfg_zoom,
    cfg_fullscreen,  // added after the first release: older files end before it
    cfg_fields = cfg_fullscreen,
};

// The main window covers its monitor; the rectangle it had before is what the file keeps, so
// that leaving fullscreen in the next run brings the window back as it was.
struct tfullscreen {
    int32_t on = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;  // the window's rectangle before it covered the monitor
};
extern tfullscreen fullscreen;
// Puts the main window on or off its whole monitor, remembering its rectangle on the way in.
void setfullscreen(bool on);

// What reading the file found wrong. A damaged file never stops the game: each field that
// is cut short or holds values out of range keeps its start value, and the whole finding
// becomes one line on stderr.
struct tcfgreport {
    std::vector<int32_t> refused;  // fields whose stored values were refused or brought into range
    int32_t cut = 0;               // the first field the file ended in or before; 0 when whole

    // Notes what a field's loader answered (load_cut, load_refused, load_applied).
    void note(int32_t field, int32_t result);
    bool damaged() const { return cut || !refused.empty(); }
    std::string line(const std::string& file) const;  // "" when nothing was wrong
};

// Configuration file name: "sandreef.cfg" in the user folder; without one (tests, tools) the
// program's path with its extension replaced by ".cfg", where earlier versions kept it.
std::string cfgname();
// Reads the file; with panelonly only the panel's block. A missing file changes nothing; a
// damaged one is reported on stderr by the full pass (panelonly clear) only, so that the
// two passes of start-up make one line.
void cfgload(int32_t panelonly);
// Reads the settings from a stream, as cfgload does from the file, and tells what was wrong.
tcfgreport cfgread(const tstreamref& s, int32_t panelonly);
// The whole file's bytes, as cfgsave writes them.
std::vector<uint8_t> cfgbytes();
// Writes the whole file safely; 0 when it could not be written (the old file then stays).
int32_t cfgsave();
// Sets programpath and the start value of lastfile (the user folder; without one the program's
// directory).
void cfgsetprogram(const std::string& path);
// Brings a configuration file and a quick save that an earlier version kept beside the program
// or in the working folder into the user folder, once: a file the user folder already has is
// never replaced, and the old ones stay where they are. The number of files carried over.
int32_t carryover();
