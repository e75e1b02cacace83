// The global objects and scalars every part of the game reaches.
#pragma once

#include <cstdint>
#include <memory>

#include "support/tsettings.hpp"

class twin;
class tcan;
class tcontrol;
class tevs;
class trnd;
class tcam;
class pngfont;
class timgpool;
class tsndpool;
class tsnd;
class timgbox;
class tsinf;
class tkeybind;
class tstatus;
class trender;
class tgame;
class tplayerobj;
class ttimer2;

extern std::shared_ptr<twin> mainwin;          // the main window
extern std::shared_ptr<tcan> canvas;           // its drawing canvas
extern std::shared_ptr<tcontrol> control;      // the options panel
extern std::shared_ptr<tevs> input;            // input facts of the current canvas event
extern std::shared_ptr<trnd> rnd;              // the one random generator
extern std::shared_ptr<tcam> cam;              // the camera
extern std::shared_ptr<pngfont> font;          // the bitmap font
extern std::shared_ptr<timgpool> imgpool;      // every picture is loaded through it
extern std::shared_ptr<tsndpool> sndpool;      // every sound is loaded through it
extern std::shared_ptr<tsnd> snd;              // the sound channels
extern std::shared_ptr<timgbox> box;           // frame box pictures
// The sine table, 1024 entries. Named `sintab`, not `sinf`: a global `sinf` clashes with
// the C library's sinf() of <cmath> in every file that includes both.
extern std::shared_ptr<tsinf> sintab;
extern std::shared_ptr<tkeybind> keybind;      // key bindings
extern std::shared_ptr<tstatus> status;        // status line and loading progress
extern std::shared_ptr<trender> renderlist;    // render list of the world's drawing
extern std::shared_ptr<tgame> game;            // the world
extern std::shared_ptr<tplayerobj> player;     // the player of the current world (may be null)
extern std::shared_ptr<ttimer2> frametimer;    // the timer whose ticks drive the game

extern int32_t tickrate;        // Hz of the frame timer while the world runs
constexpr int32_t awakerate = 20;   // tickrate while the player is awake, and the paused rate
constexpr int32_t sleeprate = 400;  // tickrate while the player sleeps
extern int32_t running;         // 1 while the world advances, 0 while paused
extern int32_t mapshown;        // map overlay shown
extern int32_t redrawpending;   // a frame is due
extern int32_t focusrequest;    // the next frame gives the canvas the keyboard focus
extern tsettings settings;      // what the options panel sets
// The interface scale the heads-up display is drawn at this frame: the player's interface
// size, or less where the canvas is too small for it.
extern float hudscale;
