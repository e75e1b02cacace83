// The seed: planting where its tree may stand, and its hover line.
#include "items/titemseed.hpp"

#include "creatures/tplayerobj.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"

void titemseed::initin(const std::string& key, const std::string& value) {
    if (key == "msgplantseed") cls().msgplantseed = readtext(value);
    else if (key == "msgnoplantseed") cls().msgnoplantseed = readtext(value);
    else if (key == "sound") readsound(value, cls().sound, 0);
}

titemref titemseed::newinstance() const { return std::make_shared<titemseed>(); }

// Reads treeid as written, so a value below -1 or at or past the count of object definitions is
// kept but marks the stream bad; with ten definitions, 9 passes and 10 fails.
void titemseed::load(const tstreamref& s) {
    treeid = readvint(s);
    if (treeid < -1 || treeid >= static_cast<int32_t>(tobj::defs().size())) s->setbad();
}

void titemseed::save(const tstreamref& s) { writevint(s, treeid); }

// Checks the range again, since the definitions can change after loading, and returns the shared
// definition itself, not a copy; a definition that is no tree gives null.
std::shared_ptr<tobj> titemseed::plant() const {
    const auto& defs = tobj::defs();
    if (treeid < 0 || treeid >= static_cast<int32_t>(defs.size())) return nullptr;
    const auto& def = defs[static_cast<size_t>(treeid)];
    return std::dynamic_pointer_cast<ttreeobj>(def) ? def : nullptr;
}

bool titemseed::plantable() const {
    const auto p = plant();
    return p && player && p->placeable(player->ox, player->oy);
}

void titemseed::use() {
    if (!plantable()) {
        quickmsg(cls().msgnoplantseed, 0);
        return;
    }
    play(cls().sound);
    startwait(duration, cls().msgplantseed);
}

// The tile may have changed during the wait, so planting is checked again; the tree is copied from
// its definition onto the castaway's tile and the seed is used up.
void titemseed::afterwait() {
    // Thrown away meanwhile: nothing is planted.
    if (!heldbyplayer()) return;
    if (!plantable() || !game) {
        quickmsg(cls().msgnoplantseed, 0);
        return;
    }
    tobj::newcopy(plant(), game->g[static_cast<size_t>(player->ox)][static_cast<size_t>(player->oy)], player->ox,
                  player->oy, 0);
    destroy();
}

// A seed with a tree reads as "name (tree name)", one without as its bare name.
void titemseed::hoverinfo() {
    const auto p = plant();
    hoverline(p ? name + " (" + p->name + ")" : name);
}
