// Window, slider, combo box and button objects: geometry rules and their stored settings.
#include <gtest/gtest.h>

#include "fixtures/appfixture.hpp"
#include "support/encodings.hpp"
#include "support/tbut.hpp"
#include "support/tcombo.hpp"
#include "support/tfeld.hpp"
#include "support/tslide.hpp"
#include "support/twin.hpp"

using Gadgets = tappfixture;

namespace {
// Writes each value as a vint and rewinds, so load reads them from the start like saved settings.
tstreamref stored(std::initializer_list<int32_t> values) {
    auto s = tstream::frommemory(std::string());
    for (int32_t v : values) writevint(s, v);
    s->seek(0);
    return s;
}
}  // namespace

TEST_F(Gadgets, OutsidePullsAWindowBackIntoTheWorkArea) {
    workarea = tworkarea{0, 0, 1920, 1040};
    struct row {
        int32_t x, y, wantx, wanty;
    };
    const row rows[] = {
        {-1000, 100, 16 - 400, 100},  // off the left edge: 16 pixels stay visible
        {1910, 100, 1904, 100},       // off the right edge
        {100, -50, 100, -10},         // above the top
        {100, 1100, 100, 1020},       // below the bottom
        {100, 100, 100, 100},
    };
    for (const row& r : rows) {
        twin w;
        w.x = r.x;
        w.y = r.y;
        w.w = 400;
        w.h = 300;
        w.outside();
        EXPECT_EQ(w.x, r.wantx) << r.x << "," << r.y;
        EXPECT_EQ(w.y, r.wanty) << r.x << "," << r.y;
    }
}

TEST_F(Gadgets, WindowLoadPullsBackAndMaximizesACentredWindow) {
    auto w = newwin("t", 10, 10, 400, 300, 0, 0);
    // The stored values are x, y, w and h; after reset, x = −1000 has been pulled back to −384.
    w->load(stored({-1000, 50, 400, 300}), 1);
    w->reset();
    EXPECT_EQ(w->x, 16 - 400);
    EXPECT_FALSE(hl().gadget(w->g).maximized);

    auto c = newwin("t", 10, 10, 400, 300, 0, 0);
    // The stored rectangle is centred in 1920 by 1040, (1920 − 800) >> 1 = 560 and (1040 − 600) >>
    // 1 = 220, and such a window comes back maximized.
    c->load(stored({(1920 - 800) >> 1, (1040 - 600) >> 1, 800, 600}), 1);
    c->reset();
    EXPECT_TRUE(hl().gadget(c->g).maximized);

    auto s = tstream::frommemory(std::string());
    w->save(s, 1);
    s->seek(0);
    twin back;
    back.load(s, 1);
    EXPECT_EQ(back.x, w->x);
    EXPECT_EQ(back.w, 400);
}

TEST_F(Gadgets, NewwinClipsToTheWorkAreaAndReadsHidden) {
    workarea = tworkarea{0, 0, 1024, 700};
    auto w = newwin("t", 80, 20, 1200, 900, win_titlebar | win_hidden, 0);
    // The requested 1200 by 900 is cut down to the 1024 by 700 work area.
    EXPECT_EQ(w->w, 1024);
    EXPECT_EQ(w->h, 700);
    EXPECT_EQ(w->hidden, 1);
    EXPECT_EQ(hl().gadget(w->g).shown, false);
}

TEST_F(Gadgets, SliderSetAndLoadClampIntoTheRange) {
    auto s = newslide(20, 1000, 50, 0, 0, 100, 24, 0, 1);
    EXPECT_EQ(s->pos, 20);
    // The values fit newslide taking minimum 20, maximum 1000 and visible 50: total is 1000 − 20 +
    // 50 = 1030, and the gadget value is pos − minimum, so 1000 − 20 = 980 below.
    EXPECT_EQ(hl().gadget(s->g).total, 1000 - 20 + 50);
    EXPECT_EQ(hl().gadget(s->g).visible, 50);
    s->set(5000);
    EXPECT_EQ(s->pos, 1000);
    EXPECT_EQ(hl().gadget(s->g).value, 980);
    s->set(-3);
    EXPECT_EQ(s->pos, 20);

    // The stored values fit minimum, maximum, visible and pos: pos 300 clamps to 100 with minimum
    // 0, and below, pos 3 clamps up to minimum 10, value 0.
    s->load(stored({0, 100, 25, 300}));
    EXPECT_EQ(s->pos, 100);
    EXPECT_EQ(hl().gadget(s->g).value, 100);
    s->load(stored({10, 100, 25, 3}));
    EXPECT_EQ(s->pos, 10);
    EXPECT_EQ(hl().gadget(s->g).value, 0);

    // The gadget value 40 plus the minimum 10 gives pos 50 once upd handles the polled event.
    hl().setvalue(s->g, 40);
    hl().evt_hook([&](const tevent& e) { EXPECT_EQ(s->upd(e), 1); });
    hl().sys_poll();
    EXPECT_EQ(s->pos, 50);
}

TEST_F(Gadgets, SliderRangesOfThePlainStyles) {
    struct row {
        int32_t style, visible, total;
    };
    // For the range 0 through 10 with 5 visible, styles 0 and 2 keep the 5 visible in the total, 4
    // and 16 give 0 visible, and 8 gives 1.
    const row rows[] = {{0, 5, 15}, {2, 5, 15}, {4, 0, 10}, {8, 1, 11}, {16, 0, 11}};
    for (const row& r : rows) {
        auto s = newslide(0, 10, 5, 0, 0, 10, 10, 0, r.style);
        EXPECT_EQ(hl().gadget(s->g).visible, r.visible) << r.style;
        EXPECT_EQ(hl().gadget(s->g).total, r.total) << r.style;
    }
}

TEST_F(Gadgets, ComboChoosesByTextAndKeepsItsChoiceForALostIndex) {
    auto c = newcombo(0, 0, 10, 10, 0, 0);
    c->add("English");
    c->add("Deutsch");
    // After two adds the second item is the chosen one.
    EXPECT_EQ(c->on, 1);
    EXPECT_EQ(c->activate("ENGLISH"), 1);
    EXPECT_EQ(c->on, 0);
    // Matching ignores case; an unknown text returns 0 and keeps the choice.
    EXPECT_EQ(c->activate("Klingon"), 0);
    EXPECT_EQ(c->get(), "English");

    c->load(stored({2, 1}));
    EXPECT_EQ(c->on, 1);
    EXPECT_EQ(hl().gadget(c->g).selected, 1);
    c->load(stored({2, 7}));  // the list shrank since it was stored
    EXPECT_EQ(c->on, 1);
    // An index of 7, past the two items, is ignored, so the earlier choice, Deutsch, stays.
    EXPECT_EQ(c->get(), "Deutsch");
}

TEST_F(Gadgets, AComboItemShownByAnotherNameStillStandsForItsValue) {
    auto c = newcombo(0, 0, 10, 10, 0, 0);
    c->add("directsound");
    c->add("pulse");
    c->label("directsound", "System default");
    c->label("gone", "Nothing");
    // label changes only the text shown; a label for a value not in the list changes nothing.
    EXPECT_EQ(hl().gadget(c->g).items, (std::vector<std::string>{"System default", "pulse"}));
    EXPECT_EQ(c->activate("directsound"), 1);
    EXPECT_EQ(c->get(), "directsound") << "what the configuration file stores";
    // activate matches the stored value, not the label shown.
    EXPECT_EQ(c->activate("System default"), 0);
    c->label("directsound", "Systemvorgabe");  // another language
    EXPECT_EQ(hl().gadget(c->g).items[0], "Systemvorgabe");
    EXPECT_EQ(c->get(), "directsound");
}

TEST_F(Gadgets, AToolWindowGoesBesideItsOwnerWhereTheScreenHasRoom) {
    workarea = tworkarea{0, 0, 1920, 1040};
    struct row {
        int32_t ownerx, ownerw, wantx, wanty;
    };
    // The tool goes 8 pixels to the right of its owner (100 + 800 + 8 = 908) or to its left (1000
    // − 8 − 400 = 592); with room on neither side it goes below at the owner's x, pulled up so its
    // 394 pixels end at 1040, giving y = 646.
    const row rows[] = {
        {100, 800, 908, 50},    // room on the right
        {1000, 800, 592, 50},   // on the left
        {300, 1400, 300, 646},  // neither: below, as far as the screen goes
    };
    for (const row& r : rows) {
        twin owner, tool;
        owner.x = r.ownerx;
        owner.y = 50;
        owner.w = r.ownerw;
        owner.h = 700;
        tool.w = 400;
        tool.h = 394;
        tool.beside(owner);
        EXPECT_EQ(tool.x, r.wantx) << r.ownerx;
        EXPECT_EQ(tool.y, r.wanty) << r.ownerx;
    }
}

TEST_F(Gadgets, ButtonsStoreTheirCheckStatesById) {
    tbut b;
    b.add("push", 1, 0, 0, 10, 10, 0, 0, but_pushbutton, 0);
    b.add("sounds", 7, 0, 0, 10, 10, 0, 1, but_checkbox, 0);
    b.add("messages", 5, 0, 0, 10, 10, 0, 0, but_checkbox, 1);
    EXPECT_EQ(b.flag[1], 7 * 4 + 1);
    EXPECT_EQ(b.flag[2], 5 * 4 + 2 + 1);
    EXPECT_FALSE(hl().gadget(b.g[2]).enabled);
    // find gives one more than the slot holding the id, and 0 when no button has it.
    EXPECT_EQ(b.find(5), 3);
    EXPECT_EQ(b.find(9), 0);
    EXPECT_EQ(b.get(7), 1);
    EXPECT_EQ(b.get(9), 0);

    auto s = tstream::frommemory(std::string());
    b.save(s);
    s->seek(0);
    // save writes the count 2, leaving out the push button, then for each check box its id × 4
    // plus 1 when checked.
    EXPECT_EQ(readvint(s), 2);
    EXPECT_EQ(readvint(s), 7 * 4 + 1);
    EXPECT_EQ(readvint(s), 5 * 4 + 0);

    b.load(stored({2, 7 * 4 + 0, 5 * 4 + 1}));
    EXPECT_EQ(b.get(7), 0);
    EXPECT_EQ(b.get(5), 1);
    // The count claims far more entries than the stream holds; the load stops at the end of the
    // data.
    b.load(stored({2000000000}));  // a damaged count ends with the stream

    hl().press(b.g[0]);
    int32_t id = 0;
    hl().evt_hook([&](const tevent& e) { id = b.upd(e); });
    hl().sys_poll();
    // Pressing the push button makes upd return its id, 1.
    EXPECT_EQ(id, 1);
}

TEST_F(Gadgets, TextFieldRoundTripsItsText) {
    auto f = newfeld("150", 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(hl().gadget(f->g).colour, 0);
    // The text colour is 255 in each of its three bytes.
    EXPECT_EQ(hl().gadget(f->g).textcolour, 255 + 256 * 255 + 65536 * 255);
    auto s = tstream::frommemory(std::string());
    f->save(s);
    f->set("x");
    s->seek(0);
    f->load(s);
    EXPECT_EQ(f->get(), "150");
}
