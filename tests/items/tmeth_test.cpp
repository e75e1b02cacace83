// The mode stack, and message boxes opening and closing as modes.
#include "fixtures/modesfixture.hpp"

#include "environment/tquickmsg.hpp"
#include "items/twait.hpp"

namespace {

class ModeStack : public tmodesfixture {
protected:
    // A mode whose four functions write "<name> key", "<name> held", "<name> tick" and
    // "<name> draw" to the log; each name is its own function (its own tag).
    tmethdata logged(const char* tag, const std::string& name) {
        // note(what) returns a callable that appends "name what" to log. name and what are
        // captured by value, and what points at a string literal that lives for the whole program,
        // so each callable stays valid after logged returns.
        auto note = [this, name](const char* what) { return [this, name, what] { log.push_back(name + " " + what); }; };
        // The four functions take the tags tag, tag+1, tag+2 and tag+3. That is why atag and btag
        // are four-char arrays: the functions within one mode have distinct tags, and the two
        // modes' tags never overlap, so "a draw" and "b draw" count as different draws.
        return tmethdata{tmethfn(tag, note("key")), tmethfn(tag + 1, note("held")), tmethfn(tag + 2, note("tick")),
                         tmethfn(tag + 3, note("draw"))};
    }
    std::vector<std::string> log;
    // Only the distinct addresses of these arrays are used, as tags; their contents play no part.
    static inline const char atag[4] = {}, btag[4] = {};
};

// Two empty functions whose addresses serve as two different draw identities for plain modes.
void drawone() {}
void drawtwo() {}

}  // namespace

TEST_F(ModeStack, TheSameDrawIsNeverStackedOnItself) {
    ASSERT_EQ(meth().d.size(), 1u) << "the play mode";
    meth().add(tmethfn(), tmethfn(), tmethfn(), tmethfn());
    EXPECT_EQ(meth().d.size(), 1u) << "another mode drawing nothing is the play mode again";

    int32_t first = 0, second = 0;
    static const char tag = 0;
    // Both pushes share the key tag and the draw drawone. The second is dropped because its draw
    // equals the top's, so updkey reaches only the first lambda: first becomes 1 and second stays
    // 0.
    meth().add(tmethfn(&tag, [&] { ++first; }), tmethfn(), tmethfn(), tmethfn(&drawone));
    meth().add(tmethfn(&tag, [&] { ++second; }), tmethfn(), tmethfn(), tmethfn(&drawone));
    ASSERT_EQ(meth().d.size(), 2u) << "a second build menu is ignored";
    meth().updkey();
    EXPECT_EQ(first, 1) << "the first push stays in place";
    EXPECT_EQ(second, 0);

    // With drawtwo in between, the stack reads play, drawone, drawtwo, drawone. The duplicate
    // check looks only at the top, so the second drawone is accepted and the size is 4.
    meth().add(tmethfn(), tmethfn(), tmethfn(), tmethfn(&drawtwo));
    meth().add(tmethfn(), tmethfn(), tmethfn(), tmethfn(&drawone));
    EXPECT_EQ(meth().d.size(), 4u) << "only the top mode is compared";
    EXPECT_TRUE(meth().ontop(tmethfn(&drawone)));
    EXPECT_FALSE(meth().ontop(tmethfn(&drawtwo)));

    // Bound functions count as the same when they carry the same tag, whatever they bind.
    twait a, b;
    meth().add(a.mode());
    // a and b are separate objects, yet b's mode is dropped as a copy of a's, so the size goes
    // from 4 to 5, not 6.
    meth().add(b.mode());
    EXPECT_EQ(meth().d.size(), 5u);
    EXPECT_TRUE(meth().ontop(twait::modedraw()));
}

TEST_F(ModeStack, SubNeverTakesThePlayMode) {
    meth().add(tmethfn(), tmethfn(), tmethfn(), tmethfn(&drawone));
    // The first sub pops the drawone mode. The other two find only the play mode and leave it in
    // place.
    meth().sub();
    meth().sub();
    meth().sub();
    ASSERT_EQ(meth().d.size(), 1u);
    hit(13);
    EXPECT_EQ(playkeys, 1) << "the play mode still takes the keys";

    // Unlike sub, reset empties the stack completely, play mode included.
    meth().reset();
    EXPECT_TRUE(meth().d.empty());
    meth().sub();  // an empty stack (before the first island) takes every call quietly
    meth().updkey();
    meth().updtkey();
    meth().updt();
    meth().draw();
    EXPECT_EQ(playkeys, 1);
}

TEST_F(ModeStack, InputGoesToTheTopAndDrawingToAllBottomToTop) {
    meth().add(logged(atag, "a"));
    meth().add(logged(btag, "b"));
    meth().updkey();
    meth().updt();
    meth().updtkey();
    meth().draw();
    // updkey, updt and updtkey each reach only the top mode b, in call order; draw then visits a
    // before b. The play mode below receives none of the keys, so playkeys stays 0.
    EXPECT_EQ(log, (std::vector<std::string>{"b key", "b tick", "b held", "a draw", "b draw"}));
    EXPECT_EQ(playkeys, 0);
}

TEST_F(ModeStack, AHandlerMayRemoveItsOwnMode) {
    // The function being run is taken off the stack while it runs: what it holds must
    // outlive the removal.
    const std::string words(64, 'w');
    static const char tag = 0;
    // words is captured by value. At 64 characters it is longer than common small-string buffers,
    // so the captured copy owns separate storage, which the push reads after sub has popped the
    // mode.
    meth().add(tmethfn(&tag, [this, words] {
                   meth().sub();
                   log.push_back(words);
               }),
               tmethfn(), tmethfn(), tmethfn(&drawone));
    meth().updkey();
    EXPECT_EQ(meth().d.size(), 1u);
    EXPECT_EQ(log, std::vector<std::string>{words});
}

TEST_F(ModeStack, AMessageBoxTakesTheKeysUntilItCloses) {
    // Ties the message box to this stack, so that set pushes the box's mode and close removes it.
    installmessagemodes(meth());
    plainfont(8);
    tmsg& mb = *game->msg;
    mb.set("hello", "Yes|No", 0, 0, 0, 0);
    ASSERT_EQ(meth().d.size(), 2u);
    EXPECT_TRUE(meth().ontop(msgmodedraw()));

    hl().draws.clear();
    meth().draw();
    ASSERT_FALSE(recorded(tdrawop::image).empty()) << "the box draws as part of the stack";
    // The first image drawn lies 10 units right of the box's left edge.
    EXPECT_FLOAT_EQ(recorded(tdrawop::image)[0].x, mb.x + 10);

    mb.set("second", "Ok", 0, 0, 0, 0);
    EXPECT_EQ(meth().d.size(), 2u) << "a box over a box becomes a quick message";
    ASSERT_EQ(tquickmsg::quickmsgs.size(), 1u);

    // Puts the pointer 5 units inside the first button and 55 above the box's bottom edge. updtkey
    // then gives butover 1 for the button at butx[0].
    input->x = static_cast<int32_t>(mb.x) + mb.butx[0] + 5;
    input->y = static_cast<int32_t>(mb.y) + mb.h - 55;
    meth().updtkey();
    EXPECT_EQ(mb.butover, 1) << "held-key handling follows the pointer";
    // Enter closes the box and pops its mode. The key is not passed on to the play mode below,
    // which only gets the second Enter.
    hit(13);
    EXPECT_EQ(mb.open, 0);
    EXPECT_EQ(meth().d.size(), 1u);
    EXPECT_EQ(playkeys, 0) << "the play mode got nothing while the box was open";
    hit(13);
    EXPECT_EQ(playkeys, 1);
}

TEST_F(ModeStack, AConfirmingBoxRunsItsActionOnOnlyTheFirstButton) {
    installmessagemodes(meth());
    tmsg& mb = *game->msg;
    int32_t demolished = 0;
    // In round 2, Enter alone chooses button 2 and onconfirm does not run. In round 1, key 37
    // first moves the choice to button 1, and Enter then runs onconfirm once.
    for (const int32_t button : {2, 1}) {
        mb.set("Pull it down?", "Yes|No", 0, 1, 0, 0);
        // Set again each round after set; it counts into demolished by reference.
        mb.onconfirm = [&] { ++demolished; };
        if (button == 1) hit(37);
        hit(13);
        EXPECT_EQ(demolished, button == 1 ? 1 : 0) << "button " << button;
        EXPECT_EQ(meth().d.size(), 1u);
    }
}

TEST_F(ModeStack, AClosingBoxTakesOnlyItsOwnMode) {
    installmessagemodes(meth());
    twait illness;
    game->msg->set("You feel ill", "Ok", 0, 0, 0, 0);
    meth().add(illness.mode());
    // The box's mode now lies under the wait's mode. close takes out only the box's mode, so the
    // wait stays on top and d[0] is the play mode.
    game->msg->close();
    ASSERT_EQ(meth().d.size(), 2u);
    EXPECT_TRUE(meth().ontop(twait::modedraw())) << "the wait pushed over the box stays";
    EXPECT_FALSE(meth().d[0].draw == msgmodedraw());
}

TEST_F(ModeStack, BoxesOutliveTheStackTheyOpenedOn) {
    tmsg& mb = *game->msg;
    {
        // old starts empty: the add with four empty functions becomes its first entry, and the
        // box's mode then makes 2.
        tmeth old;  // the world of a game that is being replaced
        installmessagemodes(old);
        old.add(tmethfn(), tmethfn(), tmethfn(), tmethfn());
        mb.set("from the old game", "Ok", 0, 0, 0, 0);
        ASSERT_EQ(old.d.size(), 2u);
    }
    mb.close();  // must not reach into the stack that is gone
    // With no stack installed, set still opens the box (open is 1) but pushes no mode anywhere.
    mb.set("on its own", "Ok", 0, 0, 0, 0);
    EXPECT_EQ(mb.open, 1);
    EXPECT_EQ(meth().d.size(), 1u) << "no stack was installed since";
}
