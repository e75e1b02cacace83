// The camera: view offset, zoom, following an object, and its mouse and key controls.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/stream.hpp"

class tobj;

// A world point p is drawn at screen position (p + (x, y)) * zoom, before the grid rotation.
class tcam {
public:
    static constexpr float minzoom = 0.05f;
    static constexpr float maxzoom = 10.0f;

    tcam();
    virtual ~tcam();

    float x = 0, y = 0;          // view offset in world units
    float zoom = 1.0f;           // scale of the world view
    float zoom1 = 1.0f;          // 1 / zoom
    std::shared_ptr<tobj> follow;  // kept at the centre of the canvas; null: free view

    void setzoom(float z);
    // Wheel zoom about the pointer, right-button drag, reset by the middle button or the
    // logical key 36. Called for every canvas input event, after the key bindings.
    void updkey();
    // Centres the followed object. Called when a frame is due.
    void updt();
    // Follows the player again at zoom 1.
    void reset();
    // full 0: the zoom only (configuration file); full 1: zoom, following, and the offset
    // while not following (save file).
    void save(const tstreamref& s, int32_t full) const;
    void load(const tstreamref& s, int32_t full);
};

// The global camera, or one at the origin with zoom 1 while there is none.
const tcam& thecam();

// The player object of the world (the bucket's object with the player's id), or null.
std::shared_ptr<tobj> worldplayer();
