// The message box.
#include "environment/tmsg.hpp"

#include <algorithm>

#include "environment/tenvdefs.hpp"
#include "environment/tquickmsg.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/texts.hpp"
#include "support/thudlayout.hpp"
#include "support/timgbox.hpp"
#include "support/tkeybind.hpp"
#include "support/twin.hpp"

tmsg::tmodes tmsg::modes;

std::vector<std::string> splitbars(const std::string& text) {
    std::vector<std::string> parts;
    int32_t start = 1;
    // The first part is pushed before the end test, so the result always holds at least one part.
    for (;;) {
        const int32_t at = findsplit(text, "|", start);
        parts.push_back(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(at - (start - 1))));
        if (at >= static_cast<int32_t>(text.size())) break;
        start = at + 2;
    }
    return parts;
}

tmsg::tmsg() { reset(); }

void tmsg::initin(const std::string& key, const std::string& value) {
    if (key == "menusound") readsoundlist(value, envdefs().menusounds);
}

void tmsg::reset() {
    w = 500;
    h = 200;
    const float s = scale();
    // The box is centred in interface units (canvas pixels divided by the scale), lowered by 70
    // canvas pixels, then kept on the canvas. With a 600-pixel canvas at scale 1: (600 - 200) / 2
    // + 70 = 270, under the limit of 400.
    x = std::max(0.0f, (static_cast<float>(thecanvas().w) / s - static_cast<float>(w)) / 2);
    y = std::max(0.0f, (static_cast<float>(thecanvas().h) / s - static_cast<float>(h)) / 2 + 70 / s);
    y = std::min(y, std::max(0.0f, static_cast<float>(thecanvas().h) / s - static_cast<float>(h)));
}

float tmsg::scale() const {
    constexpr float margin = 10;  // canvas pixels left free beside the box
    const auto cw = static_cast<float>(thecanvas().w), ch = static_cast<float>(thecanvas().h);
    if (cw <= 0 || ch <= 0) return settings.uiscale;  // not laid out yet
    return fitscale(settings.uiscale, cw - 2 * margin, ch - 2 * margin, static_cast<float>(w), static_cast<float>(h));
}

bool tmsg::ontop() const { return modes.ontop ? modes.ontop() : open != 0; }

void tmsg::set(const std::string& text, const std::string& buttons, int32_t sound,
               int32_t confirmflag, int32_t force, int32_t quick) {
    auto& menusounds = envdefs().menusounds;
    // An out-of-range index such as -1 plays nothing, and so does switched-off sound or a missing
    // sound system.
    if (settings.soundson && snd && sound >= 0 && sound < static_cast<int32_t>(menusounds.size())) {
        snd->playsmp(menusounds[static_cast<size_t>(sound)], 1.0f, 1.0f);
    }
    // A box already on top, or messages switched off without force, turns this into a quick
    // message.
    if (!quick && ontop()) quick = 1;
    if (!quick && !settings.msgson && !force) quick = 1;
    if (quick) {
        std::string line = text;
        // Quick messages have no separate lines, so "a|b" is posted as "a b".
        std::replace(line.begin(), line.end(), '|', ' ');
        tquickmsg::create(line);
        return;
    }
    txt = splitbars(text);
    buts = splitbars(buttons);
    const auto n = static_cast<int32_t>(buts.size());
    // n is at least 1 because splitbars never returns an empty list. With w 500 and two buttons,
    // butw = (500 - 20 - 10) / 2 = 235, and butx is 10 and 255, leaving 10 units at each side.
    butw = (w - n * 10 - 10) / n;
    butx.resize(static_cast<size_t>(n));
    for (int32_t j = 0; j < n; ++j) butx[static_cast<size_t>(j)] = j * (butw + 10) + 10;
    // The last button starts selected.
    buton = n - 1;
    butover = 0;
    confirm = confirmflag;
    if (ontop()) close();
    open = 1;
    if (modes.push) modes.push(*this);
}

void tmsg::close() {
    if (!open) return;
    open = 0;
    if (modes.pop) modes.pop();
}

int32_t tmsg::updkey() {
    const auto n = static_cast<int32_t>(buts.size());
    // Left and right move the selection, clamped to the buttons that exist.
    if (keybind && keybind->get(logical_left)) buton = std::max(0, buton - 1);
    if (keybind && keybind->get(logical_right)) buton = std::min(n - 1, buton + 1);
    int32_t chosen = 0;
    if (keybind && keybind->get(logical_use)) {
        // The use key takes the selected button, and a left click takes the one under the pointer;
        // both give numbers from 1.
        chosen = buton + 1;
    } else if (butover && input && (input->down & button_left)) {
        chosen = butover;
    }
    if (!chosen) return 0;
    // The box closes before onconfirm runs, so a box the action opens is not turned into a quick
    // message. Only button 1 on a confirm box runs the action.
    close();
    if (confirm && chosen == 1 && onconfirm) onconfirm();
    return chosen;
}

void tmsg::updtkey() {
    butover = 0;
    if (!input) return;
    const float s = scale();
    for (int32_t i = 0; i < static_cast<int32_t>(butx.size()); ++i) {
        // The rectangles are in canvas pixels: interface position times the scale, 50 units high
        // and starting 60 above the box's bottom, as drawbox draws them.
        const auto bx = static_cast<int32_t>((x + static_cast<float>(butx[static_cast<size_t>(i)])) * s);
        const auto by = static_cast<int32_t>((y + static_cast<float>(h - 60)) * s);
        const auto bw = static_cast<int32_t>(static_cast<float>(butw) * s);
        const auto bh = static_cast<int32_t>(50 * s);
        if (input->area(bx, by, bw, bh)) {
            // A later button under the pointer overrides an earlier one, and hovering also moves
            // the keyboard selection there.
            buton = i;
            butover = i + 1;
        }
    }
}

void tmsg::draw() {
    // Drawn at its own scale; whatever comes after draws at the player's again.
    gfx_uiscale(scale());
    drawbox();
    gfx_uiscale(settings.uiscale);
}

void tmsg::drawbox() {
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    drawpanel(x, y, fw, fh, 0.7f);
    for (size_t i = 0; i < txt.size(); ++i) {
        // Each line sits textheight below the one before, starting 10 in from the top-left corner.
        drawtext(txt[i], x + 10, y + 10 + static_cast<float>(static_cast<int32_t>(i) * textheight));
    }
    for (int32_t i = 0; i < static_cast<int32_t>(buts.size()); ++i) {
        const float bx = x + static_cast<float>(butx[static_cast<size_t>(i)]);
        const float by = y + fh - 60;
        // The selected button gets a grey background under its frame, and the colour returns to
        // white for the frame and caption.
        if (i == buton) {
            gfx_colour(128, 128, 128);
            if (box) box->drawbg(bx, by, static_cast<float>(butw), 50);
            gfx_colour(255, 255, 255);
        }
        if (box) box->draw(bx, by, static_cast<float>(butw), 50);
        drawtext(buts[static_cast<size_t>(i)], x + 10 + static_cast<float>(butx[static_cast<size_t>(i)]), y + fh - 50);
    }
}
