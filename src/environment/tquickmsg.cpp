// Quick messages.
#include "environment/tquickmsg.hpp"

#include <algorithm>
#include <map>

#include "environment/tstatus.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/texts.hpp"
#include "support/timgbox.hpp"
#include "support/twin.hpp"

std::vector<tquickmsg> tquickmsg::quickmsgs;
int32_t tquickmsg::quickwait = tquickmsg::timen;
int32_t tquickmsg::frames = 0;
std::string lastquickmsg;

namespace {

std::map<std::string, int32_t> hinted;  // hint texts and the frame each was last posted

// A message has arrived once its right edge is 10 pixels inside the canvas: on an 800-pixel
// canvas, a box 200 wide arrives at x <= 590.
bool arrived(const tquickmsg& m) { return m.x <= thecanvas().w - m.w - 10; }

// A text wider than the canvas would start off its left edge: it takes more lines instead.
std::vector<std::string> fitlines(const std::string& text) {
    if (!font) return {text};
    // Room in font units: the canvas less 20 pixels, divided by uiscale, less 20 for padding. An
    // 820-pixel canvas at scale 2 leaves 390.
    const auto most = static_cast<int32_t>(static_cast<float>(thecanvas().w - 20) / settings.uiscale) - 20;
    return wraplines(text, most, [](const std::string& line) { return font->width(line); });
}

}  // namespace

void tquickmsg::create(const std::string& text) {
    const size_t n = quickmsgs.size();
    // Only the last two messages are compared, so any other text in between starts the run over.
    if (n >= 2 && quickmsgs[n - 1].txt == text && quickmsgs[n - 2].txt == text) return;
    tquickmsg m;
    m.txt = text;
    m.lines = fitlines(text);
    int32_t tw = 0;
    for (const auto& line : m.lines) tw = std::max(tw, font ? font->width(line) : 0);
    // The widest line plus 20 units of padding, turned into canvas pixels by uiscale.
    m.w = static_cast<int32_t>(static_cast<float>(tw + 20) * settings.uiscale);
    // It starts just off the right edge, and updt slides it left.
    m.x = thecanvas().w;
    // It stacks 20 pixels above the newest message, or above the canvas bottom when the list is
    // empty.
    m.y = (n == 0 ? thecanvas().h : quickmsgs.back().y) - m.height() - 20;
    quickmsgs.push_back(m);
}

int32_t tquickmsg::height() const { return static_cast<int32_t>(lines.size()) * textheight + 20; }

void tquickmsg::hint(const std::string& text) {
    const auto at = hinted.find(text);
    // A dropped repeat does not refresh the time: a hint posted at frame 100 is dropped until
    // frame 160.
    if (at != hinted.end() && frames - at->second < hintquiet) return;
    hinted[text] = frames;
    create(text);
}

void tquickmsg::updt() {
    // Frames are counted even with no messages, so hint quiet periods keep running.
    ++frames;
    if (quickmsgs.empty()) return;
    for (size_t i = 1; i < quickmsgs.size(); ++i) {
        // A message more than its height plus 20 above its predecessor slides down 8 a frame,
        // closing gaps.
        if (quickmsgs[i].y < quickmsgs[i - 1].y - quickmsgs[i].height() - 20) quickmsgs[i].y += 8;
    }
    // The wait runs only once the oldest message has arrived.
    if (arrived(quickmsgs.front()) && quickwait > 0) --quickwait;
    for (auto& m : quickmsgs) {
        if (!arrived(m)) {
            m.x -= 10;
        } else if (quickwait == 0) {
            if (m.y < thecanvas().h) {
                // With the wait over, arrived messages slide down 8 a frame toward the bottom
                // edge.
                m.y += 8;
            } else {
                quickmsgs.erase(quickmsgs.begin());
                // The wait restarts for the next oldest message.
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
        // Positions are in canvas pixels and drawing is in interface units, hence uiscaleinv; the
        // 20 of padding in the height is left unscaled.
        drawpanel(x, y, w, 20 + static_cast<float>(m.height() - 20) * s, 0.5f);
        for (size_t k = 0; k < m.lines.size(); ++k) {
            const auto below = static_cast<int32_t>(k) * textheight;
            drawtext(m.lines[k], static_cast<float>(m.x + 10) * s, static_cast<float>(m.y + 10 + below) * s);
        }
    }
}

void tquickmsg::clear() {
    quickmsgs.clear();
    quickwait = timen;
    // Hint times are forgotten too, so hints show at once in a new world.
    hinted.clear();
}

namespace {

// The text a report of msgkey shows, remembered as the last report: the status message, or
// the key itself without a status display (tests, tools).
std::string reported(const std::string& msgkey) {
    lastquickmsg = msgkey;
    return status ? status->msg(msgkey) : msgkey;
}

}  // namespace

void showquickmsg(const std::string& msgkey) {
    const std::string text = reported(msgkey);
    if (!text.empty()) tquickmsg::create(text);
}

void showhint(const std::string& msgkey, const std::string& what, const std::string& where) {
    const std::string text = reported(msgkey);
    // "@1" is replaced first, so a what containing "@2" also gets where substituted.
    if (!text.empty()) tquickmsg::hint(replaceall(replaceall(text, "@1", what), "@2", where));
}
