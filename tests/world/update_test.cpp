// The world's update windows around the player and the clean-up of destroyed objects.
#include "fixtures/worldfixture.hpp"

namespace {

// Fixture that puts a counting object on every tile, so each test can read back which tiles a
// world pass reached.
class Update : public tworldtest {
protected:
    // Indexed [column][row], the same way as game->g, so counters[i][j] is the counter on tile (i,
    // j).
    std::vector<std::vector<std::shared_ptr<tcountobj>>> counters;

    void fill(int w, int h) {
        grid(w, h);
        // The outer vector gets one entry per column, each holding h rows; every slot then keeps
        // the counter that putcounter placed on that tile.
        counters.assign(size_t(w), std::vector<std::shared_ptr<tcountobj>>(size_t(h)));
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j) counters[size_t(i)][size_t(j)] = putcounter(i, j);
    }

    void setrange(int r) { settings.range = r; }

    // The tiles whose object was updated, as "c,r" texts.
    std::set<std::string> touched(int32_t tcountobj::*field) const {
        std::set<std::string> s;
        // The member pointer picks updts or updss, so one walk serves both passes; a counter at
        // column 5, row 5 shows up as "5,5".
        for (size_t i = 0; i < counters.size(); ++i)
            for (size_t j = 0; j < counters[i].size(); ++j)
                if ((*counters[i][j]).*field) s.insert(std::to_string(i) + "," + std::to_string(j));
        return s;
    }
};

TEST_F(Update, RangeZeroUpdatesOnlyThePlayersTile) {
    fill(10, 10);
    auto p = putplayer(5, 5);
    setrange(0);
    game->updt();
    // With range 0 the window is only the player's tile, so exactly one filler counter is updated.
    EXPECT_EQ(touched(&tcountobj::updts), std::set<std::string>{"5,5"});
    EXPECT_EQ(std::static_pointer_cast<tcountobj>(p)->updts, 1);  // the bucket always updates
}

TEST_F(Update, WindowIsClippedAtTheGridEdge) {
    fill(10, 10);
    putplayer(0, 9);
    setrange(1);
    game->updt();
    // The player is at column 0, row 9 with range 1, so the window is columns -1..1 and rows
    // 8..10; clipping to the 10 x 10 grid leaves these four tiles.
    EXPECT_EQ(touched(&tcountobj::updts), (std::set<std::string>{"0,8", "0,9", "1,8", "1,9"}));
}

TEST_F(Update, SlowUpdateReachesEightTilesWhateverTheRange) {
    fill(20, 20);
    putplayer(10, 10);
    setrange(0);
    game->upds();
    auto t = touched(&tcountobj::updss);
    // The slow pass ignores the range and spans 17 x 17 tiles around (10, 10), which is columns
    // and rows 2..18; "1,10" is nine columns away, so it is left out.
    EXPECT_EQ(t.size(), 17u * 17u);
    EXPECT_TRUE(t.count("2,2"));
    EXPECT_TRUE(t.count("18,18"));
    EXPECT_FALSE(t.count("1,10"));
}

TEST_F(Update, NoPlayerLeavesTilesAlone) {
    fill(4, 4);
    game->updt();
    game->upds();
    // Without an object carrying the player id in the bucket, neither pass touches any tile.
    EXPECT_TRUE(touched(&tcountobj::updts).empty());
    EXPECT_TRUE(touched(&tcountobj::updss).empty());
}

TEST_F(Update, DestroyedObjectsGoAtTheEndOfTheTick) {
    fill(10, 10);
    putplayer(2, 2);
    setrange(1);
    auto near = putcounter(3, 3);
    auto far = putcounter(8, 8);
    auto gone = std::make_shared<tcountobj>();
    gone->destroyed = 1;
    game->bucket.o.push_back(gone);
    near->destroy();
    far->destroy();
    // Calling destroy on the placed objects raises the world's flag; removal waits for the tick.
    EXPECT_EQ(game->dodestroy, 1);
    game->updt();
    // After the tick the flag is down again: the counter at (3, 3) is inside the window around (2,
    // 2) and goes, (8, 8) still holds its filler counter and the destroyed one, and the bucket's
    // pre-destroyed object is gone.
    EXPECT_EQ(game->dodestroy, 0);
    EXPECT_EQ(game->g[3][3].o.size(), 1u);  // only the filler counter is left
    EXPECT_EQ(game->g[8][8].o.size(), 2u);  // outside the window: kept until it is near
    EXPECT_EQ(game->bucket.o.size(), 1u);   // the player
}

}  // namespace
