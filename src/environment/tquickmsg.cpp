// Quick messages.
#include "environment/tquickmsg.hpp"

#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/timgbox.hpp"
#include "support/twin.hpp"

std::vector<tquickmsg> tquickmsg::quickmsgs;
int32_t tquickmsg::quickwait = tquickmsg::timen;

namespace {

int32_t canvasw() { return canvas ? canvas->w : 0; }
int32_t canvash() { return canvas ? canvas->h : 0; }

bool arrived(const tquickmsg& m) { return m.x <= canvasw() - m.w - 10; }

}  // namespace

void tquickmsg::create(const std::string& text) {
    const size_t n = quickmsgs.size();
    if (n >= 2 && quickmsgs[n - 1].txt == text && quickmsgs[n - 2].txt == text) return;
    tquickmsg m;
    m.txt = text;
    const int32_t tw = font ? font->width(text) : 0;
    m.w = static_cast<int32_t>(static_cast<float>(tw + 20) * settings.uiscale);
    m.x = canvasw();
    m.y = (n == 0 ? canvash() : quickmsgs.back().y) - textheight - 40;
    quickmsgs.push_back(m);
}

void tquickmsg::updt() {
    if (quickmsgs.empty()) return;
    for (size_t i = 1; i < quickmsgs.size(); ++i) {
        if (quickmsgs[i].y < quickmsgs[i - 1].y - textheight - 40) quickmsgs[i].y += 8;
    }
    if (arrived(quickmsgs.front()) && quickwait > 0) --quickwait;
    for (auto& m : quickmsgs) {
        if (!arrived(m)) {
            m.x -= 10;
        } else if (quickwait == 0) {
            if (m.y < canvash()) {
                m.y += 8;
            } else {
                quickmsgs.erase(quickmsgs.begin());
                quickwait = timen;
                // The list changed under the loop; the rest move on next frame.
                return;
            }
        }
    }
}

void tquickmsg::draw() {
    const float s = settings.uiscaleinv;
    for (const auto& m : quickmsgs) {
        const float x = static_cast<float>(m.x) * s;
        const float y = static_cast<float>(m.y) * s;
        const float w = static_cast<float>(m.w) * s;
        const float h = 20 + static_cast<float>(textheight) * s;
        gfx_colour(0, 0, 0);
        gfx_alpha(0.5f);
        if (box) box->drawbg(x, y, w, h);
        gfx_colour(255, 255, 255);
        gfx_alpha(1.0f);
        if (box) box->draw(x, y, w, h);
        if (font) font->draw(m.txt, static_cast<float>(m.x + 10) * s, static_cast<float>(m.y + 10) * s);
    }
}

void tquickmsg::clear() {
    quickmsgs.clear();
    quickwait = timen;
}
