// Input facts: double clicks within 180 ms, drags past the threshold, keys and buttons.
#include <gtest/gtest.h>

#include "fixtures/appfixture.hpp"
#include "support/tev.hpp"

namespace {
class InputFacts : public tappfixture {
protected:
    tev in;
    void send(int32_t kind, int32_t data, int32_t x = 0, int32_t y = 0) {
        // Every event is given to upd, the way the application would pass it on.
        in.upd(tevent{kind, 1, data, 0, x, y});
    }
    void click(int32_t button) {
        send(ev_mousedown, button);
        send(ev_mouseup, button);
    }
};
}  // namespace

TEST_F(InputFacts, ASecondPressWithinTheDoubleClickTimeIsADoubleClick) {
    struct row {
        int32_t gap;
        int32_t second;  // button of the second press
        int32_t dbl;
    };
    // A gap of 180 ms is still a double click and 181 ms is not. A second press of a different
    // button never is, whatever the gap.
    const row rows[] = {{0, 1, 1}, {180, 1, 1}, {181, 1, 0}, {100, 2, 0}};
    for (const row& r : rows) {
        in = tev();
        hl().millisecs = 10000;
        click(1);
        hl().millisecs += r.gap;
        send(ev_mousedown, r.second);
        EXPECT_EQ(in.dbl, r.dbl) << "gap " << r.gap << " button " << r.second;
    }
}

TEST_F(InputFacts, APressBecomesADragOnceThePointerMovedTheThreshold) {
    in.dragxy = 5;
    send(ev_mousemove, 0, 100, 100);
    send(ev_mousedown, 1);
    EXPECT_EQ(in.first, 1);
    EXPECT_EQ(in.dx, 100);
    // The move is 4 pixels each way from the press point (100, 100), below dragxy 5. The next move
    // reaches 5 downward and starts the drag.
    send(ev_mousemove, 0, 104, 96);
    EXPECT_EQ(in.drag, 0);
    EXPECT_EQ(in.mx, 4);
    EXPECT_EQ(in.my, -4);
    send(ev_mousemove, 0, 104, 105);
    EXPECT_EQ(in.drag, 1);
    // Releasing ends the drag and reports the button as last and up, no longer down.
    send(ev_mouseup, 1);
    EXPECT_EQ(in.drag, 0);
    EXPECT_EQ(in.last, 1);
    EXPECT_EQ(in.up, 1);
    EXPECT_EQ(in.down, 0);
}

TEST_F(InputFacts, FactsOfOneEventAreClearedByTheNext) {
    send(ev_keydown, 65);
    EXPECT_EQ(in.key, 65);
    EXPECT_EQ(in.keys[65], 1);
    send(ev_keychar, 'a');
    EXPECT_EQ(in.key, 0);
    EXPECT_EQ(in.ascii, 'a');
    EXPECT_EQ(in.keys[65], 1);  // still held
    send(ev_keyrepeat, 65);
    EXPECT_EQ(in.key, 65);
    // With repeatkey 0, repeats no longer report a key.
    in.repeatkey = 0;
    send(ev_keyrepeat, 65);
    EXPECT_EQ(in.key, 0);
    send(ev_keyup, 65);
    EXPECT_EQ(in.keyup, 65);
    EXPECT_EQ(in.keys[65], 0);
    // keys has no slot for 1000, so only key reports it.
    send(ev_keydown, 1000);  // a code beyond the table is reported but not held
    EXPECT_EQ(in.key, 1000);
    send(ev_mousewheel, -2);
    EXPECT_EQ(in.mz, -2);
    send(ev_mousemove, 0, 3, 3);
    EXPECT_EQ(in.mz, 0);
}

TEST_F(InputFacts, AHeldPointerIsPutBackAndItsMoveDropped) {
    in.cx = 50;
    in.cy = 60;
    // While cx and cy are set, the move still shows in mx, but x stays at 50 and the system
    // pointer is put back to (50, 60).
    send(ev_mousemove, 0, 70, 80);
    EXPECT_EQ(in.mx, 70);
    EXPECT_EQ(in.x, 50);
    EXPECT_EQ(hl().ptrx, 50);
    EXPECT_EQ(hl().ptry, 60);
}

TEST_F(InputFacts, AreaIncludesItsEdgesAndUpdsScalesThePointer) {
    send(ev_mousemove, 0, 10, 20);
    // Both edges count: the pointer at (10, 20) is inside the area starting there and the one
    // ending there at 5 + 5 and 15 + 5.
    EXPECT_EQ(in.area(10, 20, 5, 5), 1);
    EXPECT_EQ(in.area(5, 15, 5, 5), 1);
    EXPECT_EQ(in.area(11, 20, 5, 5), 0);

    tevs s;
    // Dividing by the scale 2 gives 101 / 2 = 50 after rounding down, while the raw position stays
    // in _cux and _cuy.
    s.upds(tevent{ev_mousemove, 1, 0, 0, 101, 51}, 2.0f, 2.0f);
    EXPECT_EQ(s.x, 50);
    EXPECT_EQ(s.y, 25);
    EXPECT_EQ(s._cux, 101);
    EXPECT_EQ(s._cuy, 51);
}
