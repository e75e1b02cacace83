// The world's few calls into the panel, canvas, camera, font, status and sound subsystems.
#include "world/worldlinks.hpp"

#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "objects/triverobj.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/trender.hpp"

void loadingstep() {
    if (status) status->upd();
}

void loadingreset(const std::string& msgkey, int32_t steps) {
    if (status) status->reset(status->msg(msgkey), steps);
}

void readbiomesound(const std::string& value, tsmp& smp) { readsound(value, smp, 1); }

void drawtext(const std::string& text, float x, float y) {
    if (font) font->draw(text, x, y);
}

void quickmessage(const std::string& msgkey) {
    tquickmsg::create(status ? status->msg(msgkey) : msgkey);
}

// The player character's kind is not part of this build yet: a world without one has nobody
// to save for.
bool playeralive() { return false; }

void canvassize(int32_t& w, int32_t& h) {
    w = canvas ? canvas->w : 0;
    h = canvas ? canvas->h : 0;
}

float camzoom1() { return cam ? cam->zoom1 : 1.0f; }

void camview(float& x, float& y, float& zoom) {
    x = cam ? cam->x : 0.0f;
    y = cam ? cam->y : 0.0f;
    zoom = cam ? cam->zoom : 1.0f;
}

bool hovershowing() {
    const tdrawhooks& hooks = drawhooks();
    return hooks.hovershowing && hooks.hovershowing();
}

bool pointerin(float px, float py, float w, float h) {
    if (!input) return false;
    auto mx = static_cast<float>(input->x), my = static_cast<float>(input->y);
    return mx >= px && my >= py && mx < px + w && my < py + h;
}

std::vector<triverpiece> riverpieces() {
    std::vector<triverpiece> pieces;
    for (const auto& def : triverobj::riverdefs()) pieces.push_back({def, def->direction});
    return pieces;
}

void setriverrot(const std::shared_ptr<tobj>& piece, int32_t rot) {
    if (auto river = std::dynamic_pointer_cast<triverobj>(piece)) river->rot = rot;
}

void riverpreupds() { triverobj::preupds(); }
void riverpostupds() { triverobj::postupds(); }

// The player character's kind is not part of this build yet, so no definition of it exists
// and generation never makes one; its own placement joins here with the kind.
void playerset(const std::shared_ptr<tobj>&, int32_t, int32_t) {}
