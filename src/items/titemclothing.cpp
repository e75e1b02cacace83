// Clothing: wearing, the warmth it gives and its hover line.
#include "items/titemclothing.hpp"

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"

// warmth belongs to each piece, whereas sound and msgwearing are shared by all pieces, so the last
// block that gives them wins.
void titemclothing::initin(const std::string& key, const std::string& value) {
    if (key == "warmth") warmth = readint(value);
    else if (key == "sound") readsound(value, cls().sound, 0);
    else if (key == "msgwearing") cls().msgwearing = readtext(value);
}

titemref titemclothing::newinstance() const { return std::make_shared<titemclothing>(); }

void titemclothing::copyfrom(const titemref& def) {
    if (auto d = std::dynamic_pointer_cast<titemclothing>(def)) warmth = d->warmth;
    titem::copyfrom(def);
}

// Only the low bit is read, which keeps active at 0 or 1 so that 1 - active toggles it.
void titemclothing::load(const tstreamref& s) { active = s->readbyte() & 1; }
void titemclothing::save(const tstreamref& s) { s->writebyte(active); }

void titemclothing::useit() {
    active = 1 - active;
    // Taking one piece off and putting the next on is one rustle.
    if (!(snd && snd->playing(cls().sound.chn, cls().sound))) play(cls().sound);
}

// Leaving the inventory while worn goes through useit, so the piece comes off with its sound.
void titemclothing::moveout() {
    if (active) useit();
}

void titemclothing::use() {
    if (!player) return;
    if (player->swimming()) {
        showhint("msgnotswimming", name);
        return;
    }
    // Takes off any other worn piece first, so at most one is worn.
    for (const titemref& it : othersheld())
        if (auto other = std::dynamic_pointer_cast<titemclothing>(it); other && other->active) other->useit();
    useit();
}

void titemclothing::updt() {
    if (!active) return;
    if (!player) return;
    // Adds the fixed wornwarmth to the warmth meter's modifier on every tick this piece is worn.
    player->meter(tplayerobj::mwarmth).modifier += wornwarmth;
    // Taken off in water after this tick's bonus has been given.
    if (player->swimming()) useit();
}

void titemclothing::hoverinfo() { hoverline(active ? name + ", " + cls().msgwearing : name); }
