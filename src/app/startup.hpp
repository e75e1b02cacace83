// Start-up: the global objects, the default key bindings, the application object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "platform/stream.hpp"

class tmainapplet;

// Runs the game on the active backend until the main window closes; the exit code.
int sandreef_main(const std::string& programpath, const toptions& opts = toptions());

// Start-up without the event loop: creates the globals, the window and the applet, which has
// read the configuration and definition files and generated the first island. Null when
// start-up already ran (the main window stands).
std::shared_ptr<tmainapplet> sandreef_start(const std::string& programpath, const toptions& opts = toptions());
// The same start-up without the once-only guard, for a harness that puts every global back
// between runs (each run starts on a fresh backend).
std::shared_ptr<tmainapplet> startgame(const std::string& programpath, const toptions& opts = toptions());

// The main window and its canvas, hidden until start-up is done; the title is the window's
// and the program's.
void buildmainwindow(const std::string& title);

// The readers of the game itself, into a new definitions object that replaces the one in
// force, in start-up order: the world's "general" keys, the
// inventories' cell size, the item kinds, the biomes and their transitions, the object kinds
// (then what the castaway's block lacks is reported, and the recipes naming what nothing
// defines are dropped). The game and the simulation both read through it.
void readgamedefinitions(const tstreamref& def);
// The game's set-up, one recipe for start-up, the simulation, the tests, the fuzz entries and
// the benchmarks. What the readers and the world reach besides the definitions, and all a
// world without window, sound device or font needs (nothing drawn or heard): the generator
// on seed, the sine table, the pools, the camera, the frame timer at the awake rate and an
// empty world. Start-up adds the window, the font, the sound channels and the panel.
void startheadlessglobals(uint32_t seed);
// The input state and the default key bindings, for a world played through keys (the game,
// the scripted castaway of a soak, a test's castaway). The game adds the pad's keys.
void startkeys();
// The headless globals, then the definition file at path (from the game directory, which is
// the working folder) read as the game reads it. False when the file cannot be read.
bool startheadless(const std::string& path, uint32_t seed);
// A new island of columns by rows tiles generated from seed, as the first island of a start.
void newisland(int32_t columns, int32_t rows, uint32_t seed);
// The hot keys on the main window and canvas: Alt+X closes the window, Escape and F4 show or
// hide the options panel, F11 and Alt+Enter put the window on its whole monitor and back.
void addhotkeys();
