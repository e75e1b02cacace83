// What the placed kinds share: their tile, shading and shadows, pictures, distance to the
// castaway and hearing, companion objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

class tobj;
class ttileobj;
class timganim2;
class tsmp;

// The tile whose list holds o, or null when o stands outside the grid (or there is no world).
ttileobj* tileof(const tobj& o);

// Grey level of a shaded picture: the daylight plus the light on o's tile, within 0..255.
int32_t shadegrey(const tobj& o);

// The picture's shadow at screen (x, y): black, the world's shadow alpha, turned by rot plus
// the world's shadow direction, stretched by the world's shadow length (sx mirrors it).
// Leaves alpha 1 and the plain transform behind.
void drawshadow(const timage& img, int32_t frame, float x, float y, float rot = 0, float sx = 1);

// The picture shaded by o's tile at o's screen position, turned by rot, mirrored by sx; with
// its shadow first when shadow is set.
void drawshaded(const tobj& o, const timage& img, int32_t frame, bool shadow, float rot = 0,
                float sx = 1);

// The anchor y of a picture standing on tile (c, r): the tile's centre moved down by how far
// the picture's handle lies below its middle (the foot of a tall picture), for the draw order.
float footy(int32_t c, int32_t r, const timage& img);

// o's screen position: the camera's offset plus its world anchor.
float screenx(const tobj& o);
float screeny(const tobj& o);

// Manhattan distance in tiles from o's tile to the player's; far beyond hearing without a
// player.
int32_t playerdistance(const tobj& o);

// The volume of a sound heard d tiles away within radius tiles: 1 - d / radius, never below
// 0 (and 0 for a radius of 0 or less).
float hearing(int32_t d, int32_t radius);

// The looping sound of running water whose nearest piece lies `nearest` tiles from the
// castaway: a playing loop fades to 1 - nearest / 3; a silent one starts (fading in) once
// that piece is nearer than 3 tiles and sounds are on.
void waterhum(tsmp& smp, float nearest);

// A picture named by a definition value ("file"), through the image pool; one step of the
// loading display.
timage loadpicture(const std::string& value);
// A "center" value (fractions x, y of the picture's size) as the picture's handle.
void centrepicture(const timage& img, const std::string& value);
// An animated strip named by a definition value, with its sidecar; one loading step. With
// lastisbase the strip's last cell is a still picture (an unlit base, an empty basket) that
// stays out of the loop: `frames` counts only the cells before it, and the still one is
// cell `frames`.
void loadstrip(timganim2& anim, const std::string& value, bool lastisbase);

// A new object of the definition with this id on tile (c, r), without a placement test;
// null when no definition has the id.
std::shared_ptr<tobj> placeid(int32_t id, ttileobj& tile, int32_t c, int32_t r);
// Destroys every light and every smoke emitter on o's tile: a fire's companions go with it.
void destroycompanions(const tobj& o);
// +1 or -1 for tile (c, r), the same every time: trees and rocks are mirrored by their tile,
// so a saved island (which has no room for the mirroring) looks the same when loaded.
int32_t tilemirror(int32_t c, int32_t r);
