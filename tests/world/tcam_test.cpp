// The camera: wheel zoom about the pointer and its clamps, dragging, reset, following, storage.
#include <cmath>

#include "fixtures/worldfixture.hpp"
#include "support/codes.hpp"
#include "support/tev.hpp"
#include "support/tkeybind.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/trender.hpp"

namespace {

// Each test gets a fresh camera and an 800x600 canvas whose centre (cw, ch) is 400, 300, with both
// Home and R bound to the camera reset.
class Camera : public tworldtest {
protected:
    tcam c;

    void SetUp() override {
        tworldtest::SetUp();
        canvas = std::make_shared<tcan>();
        // The reset and follow expectations below are built from cw and ch, for example x = cw -
        // player x.
        canvas->w = 800, canvas->h = 600, canvas->cw = 400, canvas->ch = 300;
        input = std::make_shared<tevs>();
        keybind = std::make_shared<tkeybind>();
        keybind->add(key_home, logical_camreset);
        keybind->add(key_r, logical_camreset);
    }

    // One input event's facts; everything else of the event is quiet.
    void event(int32_t wheel, int32_t px = 0, int32_t py = 0) {
        *input = tevs();
        // The input is wiped before these three facts are set, so a key, drag or button left by an
        // earlier call never reaches this updkey.
        input->mz = wheel;
        input->x = px;
        input->y = py;
        c.updkey();
    }
};

TEST_F(Camera, WheelZoomClampsWithoutMovingTheView) {
    struct tcase {
        float zoom;
        int32_t wheel;
        float expected;
    };
    // Every case ends at a limit of the range 0.05 to 10. The view stays at 123, -45 even when the
    // zoom itself moves, as in 9.5 to 10 or 0.06 to 0.05.
    const tcase cases[] = {{9.5f, 1, 10.0f}, {10.0f, 3, 10.0f}, {0.06f, -1, 0.05f}, {0.05f, -4, 0.05f}};
    for (const auto& k : cases) {
        c.setzoom(k.zoom);
        c.x = 123, c.y = -45;
        event(k.wheel, 700, 500);
        EXPECT_FLOAT_EQ(c.zoom, k.expected) << k.zoom << " " << k.wheel;
        // zoom1 is kept as the reciprocal of zoom, so a clamped zoom must update it too.
        EXPECT_FLOAT_EQ(c.zoom1, 1.0f / k.expected);
        EXPECT_FLOAT_EQ(c.x, 123);
        EXPECT_FLOAT_EQ(c.y, -45);
    }
}

TEST_F(Camera, WheelZoomKeepsThePointUnderThePointer) {
    c.setzoom(1.5f);
    c.x = -200, c.y = 80;
    const float px = 310, py = 170;
    // Screen position is (world + c.x) * zoom, so world = p / zoom - c.x. Here that is 310 / 1.5 +
    // 200, about 406.67.
    const float wx = px / c.zoom - c.x, wy = py / c.zoom - c.y;  // world point under the pointer
    event(2, int32_t(px), int32_t(py));
    // Two wheel steps from 1.5 give 2.1.
    EXPECT_FLOAT_EQ(c.zoom, 1.5f * 1.4f);
    // The camera must shift so the same world point maps back onto the pointer, meaning c.x
    // becomes px / 2.1 - wx.
    EXPECT_NEAR((wx + c.x) * c.zoom, px, 1e-3);
    EXPECT_NEAR((wy + c.y) * c.zoom, py, 1e-3);
}

TEST_F(Camera, RightDragMovesTheViewAndStopsFollowing) {
    auto p = putplayer(3, 3);
    p->x = 500, p->y = 600;
    c.follow = p;
    c.setzoom(2);
    *input = tevs();
    // drag 2 is the right button. At zoom 2 a screen move of 10, -6 shifts the view by 5, -3,
    // which is the move divided by the zoom.
    input->drag = 2;
    input->mx = 10, input->my = -6;
    const float x0 = c.x, y0 = c.y;
    c.updkey();
    EXPECT_FALSE(c.follow);
    EXPECT_FLOAT_EQ(c.x, x0 + 5);
    EXPECT_FLOAT_EQ(c.y, y0 - 3);
    // A left-button drag belongs to the inventory, not to the camera.
    input->drag = 1;
    // The movement values are still set, so only the button decides that the view stays put.
    c.updkey();
    EXPECT_FLOAT_EQ(c.x, x0 + 5);
}

TEST_F(Camera, ResetByKeyOrMiddleButtonFollowsThePlayerAtZoomOne) {
    auto p = putplayer(3, 3);
    p->x = 1000, p->y = 400;
    renderlist = std::make_shared<trender>();
    for (int way = 0; way < 3; ++way) {
        c.follow = nullptr;
        c.setzoom(4);
        // Filling the render list before each reset lets the capacity check show that the reset
        // releases its storage, not just empties it.
        renderlist->addarray(std::vector<tobjref>(40, p));
        *input = tevs();
        if (way == 0) input->key = key_home;
        else if (way == 1) input->key = key_r;
        else input->last = button_middle;  // released
        c.updkey();
        EXPECT_EQ(c.follow, p) << way;
        EXPECT_FLOAT_EQ(c.zoom, 1);
        // At zoom 1 the player is centred: 400 - 1000 = -600, and 300 - 400 = -100.
        EXPECT_FLOAT_EQ(c.x, 400 - 1000);
        EXPECT_FLOAT_EQ(c.y, 300 - 400);
        EXPECT_EQ(renderlist->o.capacity(), 0u);
    }
    // Other keys and buttons leave a free view alone.
    c.follow = nullptr;
    c.setzoom(4);
    *input = tevs();
    // Key 37 and button 1 are bound to nothing here.
    input->key = 37;
    input->last = 1;
    c.updkey();
    EXPECT_FALSE(c.follow);
    EXPECT_FLOAT_EQ(c.zoom, 4);
}

TEST_F(Camera, FollowingKeepsTheObjectCentred) {
    auto p = putplayer(0, 0);
    c.follow = p;
    c.setzoom(0.5f);
    p->x = 250, p->y = -70;
    c.updt();
    // Following centres the object using the zoom: cw * zoom1 - px = 400 * 2 - 250 = 550.
    EXPECT_FLOAT_EQ(c.x, 400 * 2 - 250);
    EXPECT_FLOAT_EQ(c.y, 300 * 2 + 70);
}

TEST_F(Camera, SaveAndLoadFullAndZoomOnly) {
    auto p = putplayer(0, 0);
    tcam a;
    a.setzoom(2.5f);
    a.x = 1234.5f, a.y = -77.25f;
    tstreamref s = tstream::frommemory(std::string());
    a.save(s, 1);   // free view: zoom, 0, x, y
    a.follow = p;
    a.save(s, 1);   // following: zoom, 1
    a.save(s, 0);   // zoom only
    // A free view takes 4 bytes of zoom, 1 flag byte and two 3-byte positions, 11 in all.
    // Following takes 4 + 1 and zoom only takes 4, which makes 20.
    EXPECT_EQ(s->size(), 4 + 1 + 3 + 3 + 4 + 1 + 4);
    s->seek(0);
    tcam b;
    // b starts out following, so the free-view record has to clear that.
    b.follow = p;
    b.load(s, 1);
    EXPECT_FLOAT_EQ(b.zoom, 2.5f);
    EXPECT_FLOAT_EQ(b.zoom1, 0.4f);
    EXPECT_FALSE(b.follow);
    EXPECT_NEAR(b.x, 1234.5f, 0.1f);  // f24 keeps 16 bits of mantissa
    EXPECT_NEAR(b.y, -77.25f, 0.01f);
    // The second record holds only the flag, and loading it brings back following of p.
    b.load(s, 1);
    EXPECT_EQ(b.follow, p);
    tcam z;
    z.load(s, 0);
    EXPECT_FLOAT_EQ(z.zoom, 2.5f);
    // End of stream shows that the three loads read exactly what the three saves wrote.
    EXPECT_TRUE(s->eof());
}

TEST_F(Camera, AZoomFromAFileStaysUsable) {
    // NaN falls back to 1, while zero, negative and tiny values clamp to 0.05 and huge ones to 10.
    // zoom1 must stay finite in each case.
    const float stored[] = {std::nanf(""), 0.0f, -3.0f, 1e30f, 0.01f};
    const float expected[] = {1.0f, 0.05f, 0.05f, 10.0f, 0.05f};
    for (size_t k = 0; k < 5; ++k) {
        tstreamref s = tstream::frommemory(std::string());
        s->writefloat(stored[k]);
        s->seek(0);
        tcam z;
        z.load(s, 0);
        EXPECT_FLOAT_EQ(z.zoom, expected[k]) << k;
        EXPECT_TRUE(std::isfinite(z.zoom1));
    }
}

}  // namespace
