// Seeds: a seedling found at a tree grows into that kind of tree; a seed naming no tree and a
// place where the tree cannot stand are refused.
#include "environment/tquickmsg.hpp"
#include "fixtures/craftfixture.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/twait.hpp"
#include "items/titemseed.hpp"
#include "objects/tobjdefs.hpp"
#include "objects/ttreeobj.hpp"

namespace {

class Seed : public tcrafttest {
protected:
    void SetUp() override {
        tcrafttest::SetUp();
        // Two tree kinds before the castaway's block: a search of a grown tree without fruit
        // and finds gives a seedling (item 58).
        renewobjdefs();
        tobj::init(text("[objects]\ndefaultbiomes=11111\nnew=tree\nid=1\nname=\"Palm\"\nfindseed=58\nmaxage=40\n"
                        "new=tree\nid=3\nname=\"Mango\"\nmaxage=60\n" + block().substr(10)));
        p = makeplayer(5, 5);
        p->inventory->reset(4, 2);
    }
    tobjref def(int32_t id) { return tobj::def(id); }
    std::shared_ptr<ttreeobj> treeat(int32_t c, int32_t r) { return game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].findtree(); }
};

}  // namespace

TEST_F(Seed, ASeedlingFromASearchedTreeGrowsIntoThatKind) {
    auto mango = std::static_pointer_cast<ttreeobj>(tobj::newcopy(def(3), game->g[6][5], 6, 5, 0));
    mango->growth = 2;
    mango->active = 0;
    p->set(6, 5);
    ASSERT_EQ(mango->harvest(p), 58);
    auto seed = std::dynamic_pointer_cast<titemseed>(p->inventory->at(0));
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->treeid, tobj::find(3) - 1);
    seed->hoverinfo();
    EXPECT_EQ(game->hover->txt.back(), "Seedling (Mango)");

    p->set(5, 5);
    seed->use();
    EXPECT_EQ(game->wait->txt, "Planting");
    EXPECT_FALSE(treeat(5, 5)) << "it grows at the end of the wait";
    EXPECT_EQ(runwait(), 120);
    ASSERT_TRUE(treeat(5, 5));
    EXPECT_EQ(treeat(5, 5)->id, 3);
    EXPECT_TRUE(seed->destroyed);
}

TEST_F(Seed, ASeedNamingNoTreeOrWithNoRoomIsRefusedAndKept) {
    struct row {
        const char* what;
        int32_t treeid;  // -2: the palm's index
        bool occupied;   // the tile holds an object
    };
    const int32_t palm = tobj::find(1) - 1;
    for (const row& r : {row{"crafted or found: no tree", -1, false}, row{"a definition that is no tree", tobj::find(100) - 1, false},
                         row{"past the definitions", 99, false}, row{"the tile is taken", palm, true}}) {
        game->g[5][5].o.clear();
        if (r.occupied) tobj::newcopy(def(3), game->g[5][5], 5, 5, 0);
        auto seed = std::dynamic_pointer_cast<titemseed>(give(58, 0, 0));
        seed->treeid = r.treeid;
        seed->use();
        EXPECT_FALSE(waiting()) << r.what;
        EXPECT_EQ(lastline(), "Nothing grows here") << r.what;
        EXPECT_FALSE(seed->destroyed) << r.what;
        tquickmsg::clear();
    }
}

TEST_F(Seed, APlaceTakenDuringTheWaitKeepsTheSeed) {
    auto seed = std::dynamic_pointer_cast<titemseed>(give(58, 0, 0));
    seed->treeid = tobj::find(1) - 1;
    seed->use();
    ASSERT_TRUE(waiting());
    tobj::newcopy(def(3), game->g[5][5], 5, 5, 0);
    runwait();
    EXPECT_EQ(lastline(), "Nothing grows here");
    EXPECT_FALSE(seed->destroyed);
    EXPECT_EQ(game->g[5][5].o.size(), 1u);
}
