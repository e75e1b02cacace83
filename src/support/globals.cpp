// The global objects and scalars every part of the game reaches.
#include "support/globals.hpp"

std::shared_ptr<twin> mainwin;
std::shared_ptr<tcan> canvas;
std::shared_ptr<tcontrol> control;
std::shared_ptr<tevs> input;
std::shared_ptr<trnd> rnd;
// Defined before the camera so that it is destroyed after it: the camera may hold the last
// reference to the castaway, whose inventory clears the world's drag as it goes.
std::shared_ptr<tgame> game;
std::shared_ptr<tcam> cam;
std::shared_ptr<pngfont> font;
std::shared_ptr<timgpool> imgpool;
std::shared_ptr<tsndpool> sndpool;
std::shared_ptr<tsnd> snd;
std::shared_ptr<timgbox> box;
std::shared_ptr<tsinf> sintab;
std::shared_ptr<tkeybind> keybind;
std::shared_ptr<tstatus> status;
std::shared_ptr<trender> renderlist;
std::shared_ptr<tplayerobj> player;
std::shared_ptr<ttimer2> frametimer;

int32_t tickrate = awakerate;
int32_t running = 1;
int32_t mapshown = 0;
int32_t redrawpending = 0;
int32_t focusrequest = 0;
tsettings settings;
float hudscale = 1.0f;
