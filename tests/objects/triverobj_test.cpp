// River pieces: definitions, copies, permanence, the saved turn and the murmur near the player.
#include "environment/tsnd.hpp"
#include "fixtures/worldfixture.hpp"
#include "objects/triverobj.hpp"

namespace {

class RiverPieces : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        loadtiles(2);
        grid(20, 20);
        // The object text puts a rock (id 104) between two river definitions, so listing the river
        // definitions must skip it and keep file order: first id 20 with a sound key and direction
        // 0, then id 21 with direction -1 and flipped set.
        tobj::init(text("[objects]\nnew=river\nid=20\nsound=nofile.ogg\ndirection=0\n"
                        "new=rock\nid=104\n"
                        "new=river\nid=21\ndirection=-1\nflipped=true\n"));
        // A four-channel sound system with an empty sample on the class's riversound lets
        // playing() report on the murmur, even though the sound file named in the definition does
        // not exist.
        snd = std::make_shared<tsnd>();
        snd->init(4);
        triverobj::cls().riversound.smp = std::make_shared<tsnddata>();
    }

    std::shared_ptr<triverobj> place(int32_t defid, int c, int r) {
        return std::static_pointer_cast<triverobj>(
            tobj::newcopy(tobj::def(defid), game->g[c][r], c, r, 0));
    }

    // One real-time step of the murmur with the player at (c, r).
    void step(int c, int r) {
        // The bucket is emptied before putplayer, so each step sees only the player placed for
        // that step.
        game->bucket.o.clear();
        putplayer(c, r);
        // Every piece's upds runs between preupds and postupds; the tests read nearestriver and
        // the channel only after this whole pass.
        triverobj::preupds();
        for (auto& column : game->g)
            for (auto& t : column)
                for (auto& o : t.o) o->upds();
        triverobj::postupds();
    }
    // The channel is looked up by the index the class keeps on its riversound.
    const tchn& channel() const { return snd->chn[size_t(triverobj::cls().riversound.chn)]; }
};

TEST_F(RiverPieces, DefinitionsInFileOrderAndCopies) {
    auto defs = triverobj::riverdefs();
    // Two definitions, not three: the rock is not a river piece.
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->id, 20);
    EXPECT_EQ(defs[1]->direction, -1);
    EXPECT_EQ(defs[1]->flipped, 1);
    EXPECT_EQ(defs[0]->sortorder, 0);
    auto r = place(21, 4, 5);
    EXPECT_EQ(r->direction, -1);
    EXPECT_EQ(r->flipped, 1);
    // A copy takes over the definition's direction and flip, starts active, and is appended last
    // to its tile's object list.
    EXPECT_EQ(r->active, 1);
    EXPECT_EQ(game->g[4][5].o.back(), r);
}

TEST_F(RiverPieces, ArePermanentAndSaveTheirTurn) {
    auto r = place(20, 2, 3);
    r->rot = 270;
    // Destroying a river piece is ignored: it is not marked destroyed, and the game is not asked
    // to remove anything.
    r->destroy();
    EXPECT_EQ(r->destroyed, 0);
    EXPECT_EQ(game->dodestroy, 0);
    tstreamref s = tstream::frommemory(std::string());
    r->save(s);
    // The stored record is nine bytes, and loading it restores both the turn and the tile position
    // the piece was placed at.
    EXPECT_EQ(s->size(), 9);
    s->seek(0);
    triverobj back;
    back.load(s);
    EXPECT_EQ(back.rot, 270);
    EXPECT_EQ(back.ox, 2);
    EXPECT_EQ(back.oy, 3);
}

TEST_F(RiverPieces, MurmurStartsWithinThreeTilesAndFadesWithDistance) {
    place(20, 10, 10);
    place(21, 10, 11);
    // The nearest piece, (10, 11), is five rows away, which is beyond the three-tile hearing
    // range.
    step(10, 16);  // five tiles off: silence
    EXPECT_FALSE(snd->playing(triverobj::cls().riversound.chn, triverobj::cls().riversound));
    // From (11, 12) to the piece at (10, 11) is one column and one row, and the expected distance
    // of 2 counts both.
    step(11, 12);  // nearest piece two tiles off
    EXPECT_FLOAT_EQ(game->nearestriver, 2);
    ASSERT_TRUE(snd->playing(triverobj::cls().riversound.chn, triverobj::cls().riversound));
    EXPECT_EQ(channel().mode, 1);  // fading in
    step(10, 11);
    // Standing on a piece, at distance 0, the fade target is full volume.
    EXPECT_FLOAT_EQ(channel().fadeto, 1.0f);
    step(10, 13);
    // Two rows from (10, 11), the volume drops by a third for each tile: 1 - 2/3.
    EXPECT_NEAR(channel().fadeto, 1.0f - 2.0f / 3.0f, 1e-6);
    step(10, 19);  // out of hearing: faded to silence
    // Eight rows from the nearest piece, the fade target falls to 0.
    EXPECT_FLOAT_EQ(channel().fadeto, 0.0f);
}

TEST_F(RiverPieces, NoMurmurWithSoundsOff) {
    // With sounds switched off, even standing on a piece starts no murmur.
    settings.soundson = 0;
    place(20, 10, 10);
    step(10, 10);
    EXPECT_FALSE(snd->playing(triverobj::cls().riversound.chn, triverobj::cls().riversound));
}

}  // namespace
