// The world: tile grid, clock, daylight and the per-tick work.
#include "world/tgame.hpp"

tgame::tgame() = default;
tgame::~tgame() = default;

void tgame::init(const tstreamref&) {}
void tgame::setcmax() {}
void tgame::setgridsize(int32_t, int32_t) {}
void tgame::generate() {}
void tgame::updt() {}
void tgame::upds() {}
void tgame::draw() {}
void tgame::updkey() {}
void tgame::save(const tstreamref&, int32_t) {}
void tgame::load(const tstreamref&) {}
