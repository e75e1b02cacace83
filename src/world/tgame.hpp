// The world: tile grid, clock, daylight, weather and the objects that run the game.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/stream.hpp"

class tgame {
public:
    tgame();
    virtual ~tgame();

    void init(const tstreamref& s);        // the "general" keys of the definition file
    void setcmax();                        // camera limits after a canvas or scale change
    void setgridsize(int32_t w, int32_t h);
    void generate();                       // a new island
    void updt();                           // one world tick
    void upds();                           // ten times a second: animation and sounds
    void draw();                           // one frame
    void updkey();                         // input while the world runs
    void save(const tstreamref& s, int32_t full);
    void load(const tstreamref& s);
};


