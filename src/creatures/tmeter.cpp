// Need meters: definition lines, alarm and the gauge drawing.
#include "creatures/tmeter.hpp"

#include <algorithm>

#include "environment/tstatus.hpp"
#include "items/thover.hpp"
#include "objects/tobj.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/tev.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/ttimer2.hpp"
#include "world/tgame.hpp"

namespace {

// Two integers "a, b"; false (and a report) when the first lies above the second, so that a
// band out of order never reaches the gauge or the need rules.
bool readband(const std::string& key, const std::string& value, float& first, float& second) {
    std::string a, b;
    readpair(value, a, b);
    const int32_t x = readint(a), y = readint(b);
    // Equal values pass, so a band such as "0, 0" is stored; as "minmax" it leaves ma == mi, and
    // draw then shows nothing.
    if (x > y) {
        defwarning(tobj::reading, "objects", key, value, "the first value lies above the second; the line is skipped");
        return false;
    }
    first = static_cast<float>(x);
    second = static_cast<float>(y);
    return true;
}

float scaled(float v) { return static_cast<float>(static_cast<int32_t>(v * hudscale)); }

}  // namespace

tmeter::tmeter() = default;
tmeter::~tmeter() = default;

// The copy constructor takes every field, pos and modifier included, so the clone starts at the
// same value as this meter.
std::shared_ptr<tmeter> tmeter::clone() const { return std::make_shared<tmeter>(*this); }

// Keeps the tmeterrev overrides of filled, markrow and shown when cloned through a tmeter pointer.
std::shared_ptr<tmeter> tmeterrev::clone() const { return std::make_shared<tmeterrev>(*this); }

// A key may come more than once and the last reading wins. A band given out of order leaves the
// earlier band in place.
void tmeter::initin(const std::string& key, const std::string& value) {
    if (key == "file") {
        loadingstep();
        img = poolload(readtext(value), -1);
        if (img) img_handle(img, 0, 0);
    } else if (key == "metername") {
        std::string text = value;
        // The first quoted text is the name and the next one is the suffix.
        name = nextquoted(text, '"', '"');
        suffix = nextquoted(text, '"', '"');
    } else if (key == "minmax") {
        readband(key, value, mi, ma);
    } else if (key == "lohi") {
        readband(key, value, lo, hi);
    } else if (key == "metertips") {
        std::string text = value;
        tiplo = nextquoted(text, '"', '"');
        tiphi = nextquoted(text, '"', '"');
    }
}

// With lo 20 and hi = ma = 100, pos 100.5 raises no alarm but 101.5 does. With hi 80, any pos
// above 80 alarms.
bool tmeter::alarm() const { return pos < lo || pos > hi + (hi == ma ? 1.0f : 0.0f); }

// Warmth is never clamped into its range, so the fill is kept inside the picture here.
float tmeter::filled(float h) const { return std::clamp((pos - mi) * h / (ma - mi), 0.0f, h); }

// Rows count up from the bottom edge y + h. With mi 0, ma 100, y 10 and h 50, a mark at 20 lies at
// 10 + 50 - 10 = row 50.
float tmeter::markrow(float mark, float y, float h) const {
    return static_cast<float>(static_cast<int32_t>(y + h - (mark - mi) * h / (ma - mi)));
}

// The fill is the felt need ma - pos. With mi 0, ma 100, pos 30 and h 50, the bright part is 35
// rows.
float tmeterrev::filled(float h) const { return std::clamp((ma - pos) * h / (ma - mi), 0.0f, h); }

// Marks are measured from the top. On the same gauge (y 10, h 50), a mark at 20 lies at row 20.
float tmeterrev::markrow(float mark, float y, float h) const {
    return static_cast<float>(static_cast<int32_t>(y + (mark - mi) * h / (ma - mi)));
}

void tmeter::draw(float x, float y) {
    // A meter without a range has nothing to show (and would divide by zero).
    if (!img || ma == mi) return;
    const auto h = static_cast<float>(img->h), w = static_cast<float>(img->w);
    const float f = filled(h);
    int32_t d = 255;
    if (alarm()) {
        // In alarm, the gauge shifts by rndint(3) - 1 on each axis every time it is drawn.
        if (rnd) {
            x += static_cast<float>(rnd->rndint(3) - 1);
            y += static_cast<float>(rnd->rndint(3) - 1);
        }
        // The brightness pulses only at exactly the minimum, following ipingpong of the frame
        // ticks times 32 within 255.
        if (pos == mi) {
            const int32_t ticks = frametimer ? frametimer->ticks() : 0;
            d = static_cast<int32_t>(ipingpong(static_cast<uint32_t>(ticks) * 32u, 255u));
        }
    }
    // The empty part h - f is drawn at half brightness and the filled part f at full brightness.
    // Both come from the same picture rows, so the two parts meet at row y + h - f.
    gfx_colour(d / 2, d / 2, d / 2);
    gfx_image_part(img, x, y, w, h - f, 0, 0, w, h - f, 0, 0, 0);
    gfx_colour(d, d, d);
    gfx_image_part(img, x, y + h - f, w, f, 0, h - f, w, f, 0, 0, 0);
    gfx_colour(255, 255, 255);
    // A mark at an end of the range would fall on the picture's edge, so it is not drawn.
    if (lo != mi) {
        const float row = markrow(lo, y, h);
        gfx_line(x, row, x + w, row);
    }
    if (hi != ma) {
        const float row = markrow(hi, y, h);
        gfx_line(x, row, x + w, row);
    }
    // Each meter under the pointer resets the hover box before adding its text, so only one
    // meter's text shows.
    if (game && game->hover && pointerin(scaled(x), scaled(y), scaled(w), scaled(h))) {
        game->hover->reset();
        game->hover->add(hovertext(), 0xFFFFFF);
    }
}

std::string tmeter::hovertext() const {
    // The number is shown() with one decimal. The tip still depends on pos, so a reversed meter
    // gets tiplo while pos is below lo.
    std::string text = name + ": " + fstr(shown(), 1) + suffix;
    const std::string& tip = pos < lo ? tiplo : (alarm() ? tiphi : std::string());
    if (!tip.empty()) text += " - " + tip;
    return text;
}
