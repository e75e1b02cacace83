// Key bindings: several physical keys on one logical key, hits and held keys.
#include <gtest/gtest.h>

#include "fixtures/appfixture.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"

using KeyBindings = tappfixture;

TEST_F(KeyBindings, TwoPhysicalKeysServeOneLogicalKey) {
    input = std::make_shared<tevs>();
    tkeybind k;
    k.add(37, 37);
    k.add(65, 37);
    k.add(39, 39);

    struct row {
        int32_t kind, code;
        int32_t hit37, held37, hit39;
    };
    const row rows[] = {
        {ev_keydown, 65, 1, 1, 0},   // A hits "left"
        {ev_keydown, 37, 1, 1, 0},   // the arrow as well, A still held
        {ev_keyup, 65, 0, 1, 0},     // the arrow still holds it
        {ev_keyup, 37, 0, 0, 0},
        {ev_keydown, 39, 0, 0, 1},
        {ev_keydown, 66, 0, 0, 0},   // unbound
    };
    for (const row& r : rows) {
        input->upd(tevent{r.kind, 1, r.code, 0, 0, 0});
        k.upd();
        EXPECT_EQ(k.get(37), r.hit37) << r.kind << " " << r.code;
        EXPECT_EQ(k.gett(37), r.held37) << r.kind << " " << r.code;
        EXPECT_EQ(k.get(39), r.hit39) << r.kind << " " << r.code;
    }
}

TEST_F(KeyBindings, TheDefaultsBind26KeysInOrder) {
    tkeybind k;
    adddefaultkeys(k);
    ASSERT_EQ(k.keys.size(), 26u);
    EXPECT_EQ(k.keys.front(), 37 + 37 * 512);
    EXPECT_EQ(k.keys[13], 34 + 9 * 512);     // Tab: next
    EXPECT_EQ(k.keys[21], 32 + 162 * 512);   // left Ctrl: action
    EXPECT_EQ(k.keys.back(), 70 + 70 * 512);
}
