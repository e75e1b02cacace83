// The world's few calls into the panel, canvas, camera, font, status and sound subsystems.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/tgame.hpp"

class tsmp;

// Loading display: one step, or a new stage named by a status message key.
void loadingstep();
void loadingreset(const std::string& msgkey, int32_t steps);
// A biome's ambient sound (looping) from its definition value.
void readbiomesound(const std::string& value, tsmp& smp);
// Text with the interface font at the current colour.
void drawtext(const std::string& text, float x, float y);
// A quick message given by its status message key.
void quickmessage(const std::string& msgkey);
// The player character stands and lives.
bool playeralive();
// Canvas size in pixels and the camera's inverse zoom.
void canvassize(int32_t& w, int32_t& h);
float camzoom1();
// The camera's view offset and zoom.
void camview(float& x, float& y, float& zoom);
// Hover box already filled this frame; pointer inside a screen rectangle.
bool hovershowing();
bool pointerin(float x, float y, float w, float h);
// River definitions with their turns, in definition order (empty while rivers are not
// part of the build), and the rotation of a placed piece.
std::vector<triverpiece> riverpieces();
void setriverrot(const std::shared_ptr<tobj>& piece, int32_t rot);
// The real-time passes of the kinds with class-wide sounds (rivers, irrigation).
void riverpreupds();
void riverpostupds();
// Puts a newly made player character on the centre of tile (c, r).
void playerset(const std::shared_ptr<tobj>& player, int32_t c, int32_t r);
