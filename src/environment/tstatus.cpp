// The loading screen and the status messages.
#include "environment/tstatus.hpp"

#include <algorithm>
#include <array>

#include "environment/tenvdefs.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/pixels.hpp"
#include "support/pngfont.hpp"
#include "support/reader.hpp"
#include "support/twin.hpp"


namespace {

// Only these 27 keys are stored by init; any other key in the section is ignored.
constexpr std::array<const char*, 27> statuskeys = {
    "msgloading",       "msggenerate",      "msggeneratewater", "msggeneratetrees",
    "msggenerateanimals", "msggameloadbox", "msggameloaded",    "msggamenotloaded",
    "msggamesavebox",   "msggamesaved",     "msggamenotsaved",  "msggameautosaved",
    "msgallbuildingscost", "msgpause",      "msglanguagenotchanged", "msgstatus",
    "msgpicturesaved",  "msgpicturenotsaved", "msghandsfull",
    // Why a key did nothing.
    "msgemptycell",     "msgnotorch",       "msgnoweapon",      "msgthrownaway",
    "msgnotusable",     "msgusedat",        "msgnotree",        "msgnotswimming",
};

// The two dialog-box keys carry two texts each, read with readtext2 into both halves of the stored
// pair.
bool istwotexts(const std::string& key) { return key == "msggameloadbox" || key == "msggamesavebox"; }

// Counting stops at the first empty line. A key counts when its lowercased name contains "file" or
// "sound" anywhere, so "titlefile" and "soundhit" both count as one step each.
int32_t countlines(const tstreamref& s) {
    int32_t n = 0;
    for (;;) {
        std::string line = readline(s, ';');
        if (line.empty()) break;
        std::string value;
        splitkey(line, value, "=");
        const std::string key = lowercase(line);
        if (key.find("file") != std::string::npos || key.find("sound") != std::string::npos) ++n;
    }
    return n;
}

}  // namespace

void tstatus::init(const tstreamref& s) {
    // Keys are compared exactly as given against the table. A repeated key overwrites the earlier
    // text.
    readsection(s, "statusmessages", [this](const std::string& key, const std::string& value) {
        if (std::find(statuskeys.begin(), statuskeys.end(), key) == statuskeys.end()) return;
        auto& m = msgs[key];
        if (istwotexts(key)) {
            readtext2(value, m.first, m.second);
        } else {
            // For single-text keys only the first half of the pair is set, so msg2 gives "" for
            // them.
            m.first = readtext(value);
        }
    });
}

std::string tstatus::msg(const std::string& key) const {
    const auto at = msgs.find(key);
    return at == msgs.end() ? std::string() : at->second.first;
}

std::string tstatus::msg2(const std::string& key) const {
    const auto at = msgs.find(key);
    return at == msgs.end() ? std::string() : at->second.second;
}

int32_t tstatus::countfiles(const std::string& path) {
    const tstreamref s = file_read(path);
    // A file that cannot be read counts 0 steps.
    return s ? countlines(s) : 0;
}

int32_t tstatus::countfiles(const tstreamref& s) {
    if (!s) return 0;
    // The stream is rewound so the whole file is counted, then returned to its position so the
    // caller's own reading carries on where it was.
    const int64_t at = s->pos();
    s->seek(0);
    const int32_t n = countlines(s);
    s->seek(at);
    return n;
}

// Colour, transform and UI scale are set before the first draw, so the screen does not inherit a
// frame's leftover state. time is taken after drawing, so the next redraw waits 100 ms from then.
void tstatus::reset(const std::string& text, int32_t steps) {
    name = text;
    count = steps;
    pos = 0;
    gfx_colour(255, 255, 255);
    gfx_transform(0, 1, 1);
    gfx_uiscale(settings.uiscale);
    draw();
    time = sys_millisecs();
}

void tstatus::upd() {
    // Steps beyond count are absorbed here, so a low estimate leaves the bar full rather than
    // overflowing it.
    pos = std::min(count, pos + 1);
    const int32_t now = sys_millisecs();
    if (now - time > 100) {
        time = now;
        draw();
    }
}

// The title picture is framed by two full-width lines at y = 50 and 50 + its height. The name is
// centred 10 pixels above ch minus the font's tallest glyph, and the bar sits at ch.
void tstatus::draw() {
    const int32_t W = thecanvas().w;
    const int32_t cw = thecanvas().cw;
    const int32_t ch = thecanvas().ch;
    gfx_clear();
    const timage& titleimg = envdefs().titleimg;
    const float picw = titleimg ? static_cast<float>(titleimg->w) : 0.0f;
    const float pich = titleimg ? static_cast<float>(titleimg->h) : 0.0f;
    // The world's title picture hangs from its top centre; undo that so the picture lands
    // where a corner-handled one would.
    const float hx = titleimg ? titleimg->hx : 0.0f;
    gfx_image(titleimg, static_cast<float>(cw) - picw / 2 * settings.uiscale + hx, 50);
    const float len = static_cast<float>(W) * settings.uiscaleinv;
    gfx_line(0, 50, len, 50);
    gfx_line(0, 50 + pich, len, 50 + pich);
    if (font) {
        const float x = static_cast<float>((W - font->width(name)) / 2) * settings.uiscaleinv;
        font->draw(name, x, static_cast<float>(ch - font->maxh - 10));
    }
    const auto x0 = static_cast<float>(static_cast<int32_t>(static_cast<float>(cw) - static_cast<float>(cw) / 2 * settings.uiscale));
    rectline(x0, static_cast<float>(ch), static_cast<float>(cw), 10);
    // A count of 0 ("nothing to load") must not divide by zero: the bar stays empty.
    const int32_t bar = count > 0 ? cw * std::clamp(pos, 0, count) / count : 0;
    gfx_rect(x0, static_cast<float>(ch), static_cast<float>(bar), 10);
    gfx_present();
}

std::string statusmsg(const std::string& key) { return status ? status->msg(key) : std::string(); }

void loadingstep() {
    if (status) status->upd();
}

void loadingreset(const std::string& msgkey, int32_t steps) {
    // The shown name is the message text for msgkey, so a key with no message starts a stage with
    // an empty title.
    if (status) status->reset(status->msg(msgkey), steps);
}
