// Corn fields: where they may lie, growing, harvest, drawing and their record.
#include "objects/tcornfieldobj.hpp"

#include <algorithm>
#include <cmath>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/tobjtools.hpp"
#include "objects/triverobj.hpp"
#include "objects/twindmillobj.hpp"
#include "support/encodings.hpp"
#include "support/gameclock.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t hour = gameclock::ticksperhour;
constexpr int32_t regrowth = 24 * hour;  // the shortest wait after a harvest; up to 2 hours more

// sound 1 for good news, 0 otherwise, as a quick message.
void tell(const std::string& text, int32_t sound) {
    if (game && game->msg) game->msg->set(text, "", sound, 0, 0, 1);
}

bool waterfor(const tobj& o) {
    if (o.destroyed) return false;
    if (dynamic_cast<const triverobj*>(&o) || dynamic_cast<const twindmillobj*>(&o)) return true;
    return dynamic_cast<const tirrigationobj*>(&o) && o.active;
}

}  // namespace

tcornfieldobj::tcornfieldobj() {
    sortorder = 1;
    cantoggle = 1;
}
tcornfieldobj::~tcornfieldobj() = default;

void tcornfieldobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") loadstrip(tex, value, false);
    else if (key == "item") cls().harvestitem = readint(value);
    else if (key == "msgharvest") cls().msgharvest = readtext(value);
    else if (key == "msgnoharvest") cls().msgnoharvest = readtext(value);
}

tobjref tcornfieldobj::newinstance() const { return std::make_shared<tcornfieldobj>(); }

int32_t tcornfieldobj::placeable(int32_t tx, int32_t ty) {
    if (!game || !game->ingrid(tx, ty)) return 0;
    const ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    if (!t.o.empty() || !t.tex || (t.tex->biomes & allowedbiomes) == 0) return 0;
    return replaceable(tx, ty);
}

int32_t tcornfieldobj::replaceable(int32_t tx, int32_t ty) const {
    if (!game) return 0;
    constexpr int32_t dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
    for (int32_t n = 0; n < 4; ++n) {
        const int32_t c = tx + dc[n], r = ty + dr[n];
        if (!game->ingrid(c, r)) continue;
        for (const auto& o : game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].o)
            if (waterfor(*o)) return 1;
    }
    return 0;
}

void tcornfieldobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                             int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tcornfieldobj>(def)) tex.copyfrom(d->tex);
    flipped = rnd && rnd->rndint(2) ? -1 : 1;
    tobj::copyfrom(def, tile, tx, ty, noreinit);
    if (!noreinit) time = ripening;
}

void tcornfieldobj::updt() {
    if (time <= 0) return;
    if (--time == 0) active = 1;
}

int32_t tcornfieldobj::toggle(const tobjref& user) {
    if (destroyed) return 0;
    const bool castaway = user && player && user.get() == player.get();
    const bool reaped = time == 0;
    // Full hands leave the corn on the field.
    if (castaway && reaped && !player->handsfree()) return 1;
    // Whoever reaps takes the ripeness with the crop: the field is unripe for the castaway
    // too, as it will be after a save.
    if (reaped) {
        time = regrowth + (rnd ? rnd->rndint(3) : 0) * hour;
        active = 0;
        if (!replaceable(ox, oy)) destroy();
    }
    if (!castaway) return 0;
    if (reaped) {
        tell(cls().msgharvest, 1);
        player->inventory->add(cls().harvestitem);
    } else {
        tell(cls().msgnoharvest, 0);
    }
    return 1;
}

void tcornfieldobj::draw() {
    if (!game || !tex.img) return;
    const int32_t last = std::max(0, tex.frames - 1);
    // Right after a harvest the wait is longer than a day: the field is bare until it passes.
    const float g = std::max(0.0f, static_cast<float>(last) * (1.0f - static_cast<float>(time) / ripening));
    const auto whole = static_cast<int32_t>(g);
    const float part = g - static_cast<float>(whole);
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness), 0, 255);
    const float x = screenx(*this), y = screeny(*this);
    gfx_colour(grey, grey, grey);
    gfx_transform(game->rot, static_cast<float>(flipped), 1);
    gfx_alpha(1.0f - part);
    gfx_image(tex.img, x, y, std::max(whole - 1, 0));
    gfx_alpha(1);
    gfx_image(tex.img, x, y, whole);
    gfx_alpha(part);
    gfx_image(tex.img, x, y, std::min(whole + 1, last));
    gfx_alpha(1);
    gfx_transform(0, 1, 1);
}

void tcornfieldobj::load(const tstreamref& s) {
    tobj::load(s);
    time = readvint(s);
    // Nothing ever waits longer than a regrowth of 26 hours; a negative wait never ends.
    if (s && (time < 0 || time > regrowth + 2 * hour)) s->setbad();
    active = time == 0 ? 1 : 0;
}

void tcornfieldobj::save(const tstreamref& s) {
    tobj::save(s);
    writevint(s, time);
}
