// The mode stack.
#include "items/tmeth.hpp"

#include <cstddef>
#include <utility>

#include "environment/tmsg.hpp"

namespace {

void donothing() {}

const char msgmodetag = 0;  // shared by the draw functions of every message box mode
const tmeth* boxstack = nullptr;  // the stack message boxes push onto, if any

}  // namespace

tmethfn::tmethfn() : named(&donothing) {}

tmethfn::tmethfn(void (*f)()) : named(f ? f : &donothing) {}

tmethfn::tmethfn(const void* t, std::function<void()> bound) : tag(t), fn(std::move(bound)) {}

void tmethfn::operator()() const {
    if (named) {
        named();
    } else if (fn) {
        fn();
    }
}

tmeth::~tmeth() {
    if (boxstack != this) return;
    tmsg::modes = {};
    boxstack = nullptr;
}

void tmeth::reset() { d.clear(); }

void tmeth::add(const tmethfn& updkey, const tmethfn& updtkey, const tmethfn& updt,
                const tmethfn& draw) {
    add(tmethdata{updkey, updtkey, updt, draw});
}

void tmeth::add(const tmethdata& mode) {
    if (ontop(mode.draw)) return;
    d.push_back(mode);
}

void tmeth::sub() {
    if (d.size() > 1) d.pop_back();
}

void tmeth::remove(const tmethfn& drawfn) {
    for (size_t i = d.size(); i-- > 1;) {
        if (d[i].draw == drawfn) {
            d.erase(d.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void tmeth::updkey() {
    if (d.empty()) return;
    const tmethfn f = d.back().updkey;
    f();
}

void tmeth::updtkey() {
    if (d.empty()) return;
    const tmethfn f = d.back().updtkey;
    f();
}

void tmeth::updt() {
    if (d.empty()) return;
    const tmethfn f = d.back().updt;
    f();
}

void tmeth::draw() {
    for (size_t i = 0; i < d.size(); ++i) {
        const tmethfn f = d[i].draw;
        f();
    }
}

bool tmeth::ontop(const tmethfn& drawfn) const { return !d.empty() && d.back().draw == drawfn; }

tmethfn msgmodedraw() { return tmethfn(&msgmodetag, {}); }

void installmessagemodes(tmeth& m) {
    // Every box binds its own handlers; the tags make them count as the same functions.
    static const char keytag = 0, heldtag = 0;
    boxstack = &m;
    tmsg::modes.ontop = [&m] { return m.ontop(msgmodedraw()); };
    tmsg::modes.push = [&m](tmsg& box) {
        // The box's own updkey runs onconfirm when a confirming box gets its first button,
        // so the confirming variant needs no handler of its own.
        m.add(tmethfn(&keytag, [&box] { box.updkey(); }), tmethfn(&heldtag, [&box] { box.updtkey(); }),
              tmethfn(), tmethfn(&msgmodetag, [&box] { box.draw(); }));
    };
    // Only the box's own mode is taken off: a mode pushed over an open box (an illness's
    // wait, say) stays where it is, and no closed box is left behind in the stack.
    tmsg::modes.pop = [&m] { m.remove(msgmodedraw()); };
}
