// Game controllers as keys: thresholds with a gap, several controllers, and unplugging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/padinput.hpp"

namespace {

// The queued key events as "+code" (down) and "-code" (up), emptying the queue.
std::string keys(tevents& ev) {
    std::string out;
    tevent e;
    while (ev.queue.pop(e)) {
        EXPECT_EQ(e.source, 7);
        out += (e.kind == ev_keydown ? "+" : e.kind == ev_keyup ? "-" : "?") + std::to_string(e.data) + " ";
    }
    return out;
}

const std::string right = std::to_string(pad_stickright), left = std::to_string(pad_stickleft);

}  // namespace

TEST(PadInput, AStickPressesPastOneLevelAndLetsGoBelowALowerOne) {
    tevents ev;
    tpadinput pads(ev);
    pads.source = [] { return 7; };
    pads.added(1);
    struct tstep {
        int32_t value;
        std::string want;
    };
    const tstep steps[] = {
        {tpadinput::presslevel, ""},                // at the level: not yet
        {tpadinput::presslevel + 1, "+" + right + " "},
        {tpadinput::releaselevel + 100, ""},        // resting in the gap: still held
        {tpadinput::presslevel + 5000, ""},         // no repeat while held
        {tpadinput::releaselevel - 1, "-" + right + " "},
        {-32768, "+" + left + " "},
        {32767, "-" + left + " +" + right + " "},   // straight across
        {0, "-" + right + " "},
    };
    for (const tstep& s : steps) {
        pads.axis(1, tpadinput::axis_leftx, s.value);
        EXPECT_EQ(keys(ev), s.want) << s.value;
    }
}

TEST(PadInput, AKeyIsUpOnlyWhenNoControllerHoldsItAndUnpluggingLetsGo) {
    tevents ev;
    tpadinput pads(ev);
    pads.source = [] { return 7; };
    pads.added(1);
    pads.added(2);
    const std::string a = std::to_string(pad_a), down = std::to_string(pad_stickdown);
    pads.button(1, 0, true);
    pads.button(2, 0, true);
    EXPECT_EQ(keys(ev), "+" + a + " ");
    pads.button(1, 0, false);
    EXPECT_EQ(keys(ev), "");
    pads.button(2, 0, false);
    EXPECT_EQ(keys(ev), "-" + a + " ");
    pads.button(2, pad_buttons, true);  // no such button
    EXPECT_EQ(keys(ev), "");

    pads.axis(1, tpadinput::axis_lefty, 30000);
    pads.button(1, pad_dpleft - pad_a, true);
    EXPECT_EQ(keys(ev), "+" + down + " +" + std::to_string(pad_dpleft) + " ");
    pads.removed(1);  // pulled out mid-walk: nothing stays held
    const std::string released = keys(ev);
    EXPECT_NE(released.find("-" + down + " "), std::string::npos) << released;
    EXPECT_NE(released.find("-" + std::to_string(pad_dpleft) + " "), std::string::npos) << released;
    EXPECT_EQ(pads.pads(), 1u);
    pads.removed(1);  // twice is nothing
    EXPECT_EQ(keys(ev), "");
}
