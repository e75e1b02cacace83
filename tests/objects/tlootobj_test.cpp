// Loot: its record is a placed object's with a grid of one cell, and loot whose thing is gone
// goes too.
#include "fixtures/playerfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "objects/tlootobj.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"

namespace {

class Loot : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        readblock("new=loot\nid=111\nname=\"Loot\"\n");
        titem::init(text("[items]\nnew=material\nid=39\nname=\"Meat\"\n"));
        makeplayer(6, 6);
    }
    std::shared_ptr<tlootobj> lootat(int32_t c, int32_t r) {
        // The last object on the tile, cast to loot; null when the tile is empty or that object is
        // not loot.
        return std::dynamic_pointer_cast<tlootobj>(game->g[c][r].o.empty() ? nullptr : game->g[c][r].o.back());
    }
};

}  // namespace

TEST_F(Loot, ItsRecordIsThePositionAndAOneCellGridAndComesBack) {
    // Drops meat, item 39, at 4,5.
    ASSERT_TRUE(tlootobj::drop(39, 4, 5));
    const auto loot = lootat(4, 5);
    ASSERT_TRUE(loot);
    const tstreamref s = tstream::frommemory(std::string());
    loot->save(s);
    const tstreamref expected = tstream::frommemory(std::string());
    // The expected record is x and y as floats, then two 1s, then the item id 39 as a single byte.
    expected->writefloat(loot->x);
    expected->writefloat(loot->y);
    writevint(expected, 1);
    writevint(expected, 1);
    expected->writebyte(39);
    EXPECT_EQ(s->bytes(), expected->bytes());

    s->seek(0);
    // Read into loot placed at 9,9; ox comes back as 4 from the saved position.
    const auto back = std::static_pointer_cast<tlootobj>(tobj::newcopy(tobj::def(obj_loot), game->g[9][9], 9, 9, 1));
    back->load(s);
    ASSERT_TRUE(back->item());
    EXPECT_EQ(back->item()->id, 39);
    EXPECT_EQ(back->ox, 4);
    // eof shows the load consumed the whole record.
    EXPECT_TRUE(s->eof());
}

TEST_F(Loot, LootWhoseThingIsGoneGoesToo) {
    // Unknown id 77 leaves the tile empty or its last object destroyed.
    EXPECT_FALSE(tlootobj::drop(77, 4, 5)) << "no item has the id";
    EXPECT_TRUE(game->g[4][5].o.empty() || game->g[4][5].o.back()->destroyed);
    tlootobj::drop(39, 3, 3);
    const auto loot = lootat(3, 3);
    ASSERT_TRUE(loot);
    loot->item()->destroy();  // rotted away
    // One update is enough for loot to see its item gone and destroy itself.
    loot->updt();
    EXPECT_EQ(loot->destroyed, 1);
}
