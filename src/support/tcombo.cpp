// A combo box of texts and the index of its chosen item.
#include "support/tcombo.hpp"

#include "support/encodings.hpp"
#include "support/reader.hpp"
#include "support/twin.hpp"

int32_t tcombo::load(const tstreamref& s, int32_t) {
    if (!wholevints(s, 2)) return load_cut;
    const int32_t count = readvint(s);
    const int32_t stored = readvint(s);
    // Nothing changes when refused. Otherwise lmax is taken even when the stored index is later
    // ignored. The second parameter is not used.
    if (count < 0 || stored < 0) return load_refused;
    lmax = count;
    // The index is all that is stored: a list that shrank since then keeps its choice.
    if (stored < gui_itemcount(g)) {
        on = stored;
        gui_selectitem(g, on);
    }
    return load_applied;
}

void tcombo::save(const tstreamref& s) const {
    writevint(s, lmax);
    writevint(s, on);
}

// Items past the end of values, or with an empty entry there, answer with their shown text.
std::string tcombo::value(int32_t index) const {
    const auto k = static_cast<size_t>(index);
    return index >= 0 && k < values.size() && !values[k].empty() ? values[k] : gui_itemtext(g, index);
}

// Case-insensitive; the first matching item wins, and the choice is unchanged when none matches.
int32_t tcombo::activate(const std::string& text) {
    const std::string wanted = lowercase(text);
    const int32_t n = gui_itemcount(g);
    for (int32_t i = 0; i < n; ++i) {
        if (lowercase(value(i)) == wanted) {
            on = i;
            gui_selectitem(g, i);
            return 1;
        }
    }
    return 0;
}

std::string tcombo::get() const {
    // An out-of-range choice, as after the list shrank, gives "".
    if (on < 0 || on >= gui_itemcount(g)) return std::string();
    return value(on);
}

// The match is exact and case-sensitive. Pinning wanted in values keeps get and activate answering
// wanted after the shown text changes, and a second call with the same wanted still finds the
// item.
void tcombo::label(const std::string& wanted, const std::string& shown) {
    const int32_t n = gui_itemcount(g);
    values.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (value(i) != wanted) continue;
        values[static_cast<size_t>(i)] = wanted;
        gui_setitemtext(g, i, shown);
        return;
    }
}

void tcombo::add(const std::string& text) {
    // An empty entry keeps values index-aligned with the items.
    values.push_back(std::string());
    gui_additem(g, text);
    on = gui_itemcount(g) - 1;
    gui_selectitem(g, on);
}

int32_t tcombo::upd(const tevent& e) {
    if (!g || e.kind != ev_gadgetaction || e.source != g) return 0;
    // A choice of nothing leaves on unchanged.
    if (e.data == -1) return -1;
    on = e.data;
    gui_selectitem(g, on);
    return 1;
}

std::shared_ptr<tcombo> newcombo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                                 int32_t style) {
    auto c = std::make_shared<tcombo>();
    c->g = gui_combo(x, y, w, h, parent, style);
    anchor(c->g, x + w, y + h, parent);
    // Black background and white text, the same as newfeld.
    gui_colour(c->g, 0, 0, 0);
    gui_textcolour(c->g, 255, 255, 255);
    return c;
}
