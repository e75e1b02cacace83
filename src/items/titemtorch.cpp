// The torch: switching the castaway's light, burning down, drawing its flames.
#include "items/titemtorch.hpp"

#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "objects/tlightobj.hpp"
#include "support/encodings.hpp"
#include "support/gameclock.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/timganim.hpp"

namespace {

// Kept as a float so that one tick's burn, 1 / ticksperhour, is never an integer division.
constexpr float ticksperhour = gameclock::ticksperhour;

}  // namespace

titemtorch::titemtorch() { img = std::make_shared<timganimbonfire>(); }

void titemtorch::initin(const std::string& key, const std::string& value) {
    // The base has loaded the strip; its last cell is the unlit torch, not a flame.
    if (key == "file" && img->frames > 0) img->frames -= 1;
    else if (key == "spoil") spoil = readfloat(value);
    else if (key == "sound") readsoundlist(value, cls().sounds);
}

titemref titemtorch::newinstance() const { return std::make_shared<titemtorch>(); }

// Frame is set one past the flames: after initin drops the last cell, a strip of 5 cells has 4
// frames, and frame 4 is the unlit torch.
void titemtorch::copyfrom(const titemref& def) {
    if (auto d = std::dynamic_pointer_cast<titemtorch>(def)) spoil = d->spoil;
    titem::copyfrom(def);
    img->frame = static_cast<float>(img->frames);
}

// Switches the castaway's light and takes its new state, so active always mirrors the light; the
// state picks the sound, 0 going out and 1 lit.
void titemtorch::useit() {
    if (!player || !player->dynlight) return;
    player->dynlight->toggle(nullptr);
    active = player->dynlight->active;
    img->frame = static_cast<float>(img->frames);
    const auto sound = static_cast<size_t>(active);
    if (sound < cls().sounds.size()) play(cls().sounds[sound]);
}

void titemtorch::destroy() {
    if (active) useit();
    titem::destroy();
}

void titemtorch::load(const tstreamref& s) {
    active = s->readbyte() & 1;
    spoil = readf24(s);
}

void titemtorch::save(const tstreamref& s) {
    s->writebyte(active);
    writef24(s, spoil);
}

void titemtorch::moveout() {
    if (active) useit();
}

// Other burning torches are put out first, so lighting this one leaves one light on.
void titemtorch::use() {
    if (!player) return;
    if (player->swimming()) {
        showhint("msgnotswimming", name);
        return;
    }
    for (const titemref& it : othersheld())
        if (auto other = std::dynamic_pointer_cast<titemtorch>(it); other && other->active) other->useit();
    useit();
}

// Each tick burns one tick's share of an hour: spoil 2 lasts two hours of ticks. A burnt-down
// torch has already put its light out in destroy, so the water check skips it.
void titemtorch::updt() {
    if (!active) return;
    spoil -= 1 / ticksperhour;
    if (spoil <= 0) destroy();
    if (active && player && player->swimming()) useit();
}

void titemtorch::draw(float x, float y) { drawfitted(x, y, active); }
