// A set of push buttons and check boxes known by their ids.
#include "support/tbut.hpp"

#include "support/encodings.hpp"

// Every button whose id matches gets the state, not only the first. A push button with that id
// also counts as known.
int32_t tbut::load(const tstreamref& s) {
    if (!wholevints(s, 1)) return load_cut;
    const int32_t n = readvint(s);
    // The states are applied only when all of them are there; a damaged count ends the
    // stream instead of spinning through billions of zero reads.
    if (n < 0) {
        // Moving to the end makes later reads from this stream see its end rather than the states.
        s->seek(s->size());
        return load_refused;
    }
    if (!wholevints(s, n)) return load_cut;
    int32_t result = load_applied;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = readvint(s);
        bool known = false;
        for (size_t b = 0; b < g.size(); ++b) {
            // Example: v = 13 names id 3 with state 1. A negative v matches nothing and makes the
            // result load_refused.
            if (v >= 0 && (flag[b] >> 2) == v / 4) {
                gui_setstate(g[b], v & 1);
                known = true;
            }
        }
        if (!known) result = load_refused;
    }
    return result;
}

void tbut::save(const tstreamref& s) const {
    int32_t n = 0;
    // The count uses the same flag & 1 test as the loop below, so n equals the number of values
    // written. A mixed state (-1) is saved as 0.
    for (int32_t f : flag) n += f & 1;
    writevint(s, n);
    for (size_t b = 0; b < g.size(); ++b) {
        if (flag[b] & 1) writevint(s, (flag[b] >> 2) * 4 + (gui_state(g[b]) == 1 ? 1 : 0));
    }
}

tgadget tbut::add(const std::string& text, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                  tgadget parent, int32_t checked, int32_t kind, int32_t disabled) {
    const bool check = kind == but_checkbox || kind == but_radio;
    tgadget b = gui_button(text, x, y, w, h, parent, kind);
    if (checked) gui_setstate(b, 1);
    g.push_back(b);
    // Example: id 5, disabled, check box gives 5 * 4 + 2 + 1 = 23. Ids may repeat; find and get
    // see only the first.
    flag.push_back(id * 4 + (disabled ? 2 : 0) + (check ? 1 : 0));
    if (disabled) gui_enable(b, false);
    return b;
}

int32_t tbut::get(int32_t id) const {
    tgadget b = gadget(id);
    return b ? gui_state(b) : 0;
}

int32_t tbut::find(int32_t id) const {
    for (size_t b = 0; b < g.size(); ++b) {
        // The position is 1-based so that 0 can mean none.
        if ((flag[b] >> 2) == id) return static_cast<int32_t>(b) + 1;
    }
    return 0;
}

tgadget tbut::gadget(int32_t id) const {
    int32_t at = find(id);
    return at ? g[at - 1] : 0;
}

int32_t tbut::upd(const tevent& e) {
    if (e.kind != ev_gadgetaction || !e.source) return 0;
    for (size_t b = 0; b < g.size(); ++b) {
        // A button added with id 0 returns 0 here, the same as no button.
        if (g[b] == e.source) return flag[b] >> 2;
    }
    return 0;
}
