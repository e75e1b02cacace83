// Lights: the glow picture, switching keeps the tiles' light balanced, and the save byte.
#include "fixtures/worldfixture.hpp"
#include "objects/tlightobj.hpp"

namespace {

class Lights : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        grid(10, 10);
        // A 10 by 10 grid and a single light definition, which place takes from defs()[0].
        tobj::init(text("[objects]\nnew=light\nid=109\n"));
    }
    std::shared_ptr<tlightobj> place(int32_t c, int32_t r) {
        return std::static_pointer_cast<tlightobj>(tobj::newcopy(tobj::defs()[0], game->g[c][r], c, r, 0));
    }
    int32_t total() const {
        int32_t sum = 0;
        for (const auto& column : game->g)
            for (const auto& t : column) sum += t.light;
        return sum;
    }
};

TEST_F(Lights, TheGlowFadesFromItsCentre) {
    ASSERT_TRUE(tlightobj::cls().glow);
    const tpixmap m = img_lock(tlightobj::cls().glow, 0);
    auto alpha = [&](int x, int y) { return m.pixels[y * m.pitch + x * 4 + 3]; };
    // The centre alpha of 64 is the light a lit tile gets; 16 px out it is halved to 32, and the
    // corner is 0.
    EXPECT_EQ(alpha(32, 32), 64);
    EXPECT_EQ(alpha(48, 32), 32);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(m.pixels[0], 255);  // white everywhere
    img_unlock(tlightobj::cls().glow, 0);
}

TEST_F(Lights, SwitchingAndDestroyingLeaveTheLightAsItWas) {
    auto l = place(4, 4);
    EXPECT_EQ(l->sortorder, 2);
    EXPECT_EQ(total(), 0);  // placed off
    EXPECT_EQ(l->toggle(nullptr), 1);
    EXPECT_EQ(game->g[4][4].light, 64);
    l->reinit();  // a light re-initialised while on adds its share again (the world was rebuilt)
    // Clearing every tile and re-initialising brings back exactly one share of 64, so reinit adds
    // its light anew instead of relying on what was there.
    for (auto& column : game->g)
        for (auto& t : column) t.light = 0;
    l->reinit();
    EXPECT_EQ(game->g[4][4].light, 64);
    l->destroy();
    EXPECT_EQ(total(), 0);
    auto fixed = place(2, 2);
    // With cantoggle 0 the toggle is refused and no light is added.
    fixed->cantoggle = 0;
    EXPECT_EQ(fixed->toggle(nullptr), 0);
    EXPECT_EQ(total(), 0);
}

TEST_F(Lights, TheSaveBytePacksStateAndRadius) {
    auto l = place(4, 4);
    l->radius = 5;
    l->toggle(nullptr);
    const tstreamref s = tstream::frommemory(std::string());
    l->save(s);
    // Active gives 1, cantoggle 2 and radius 5 gives 4 * 5 = 20, so the byte is 23.
    EXPECT_EQ(s->bytes()[8], 1 + 2 + 4 * 5);
    auto back = std::make_shared<tlightobj>();
    s->seek(0);
    back->load(s);
    EXPECT_EQ(back->active, 1);
    EXPECT_EQ(back->cantoggle, 1);
    EXPECT_EQ(back->radius, 5);
    // ox comes back as 4 from the saved position.
    EXPECT_EQ(back->ox, 4);
}

}  // namespace
