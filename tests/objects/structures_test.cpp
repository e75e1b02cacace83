// Structures: what a tent, a sign, a tree house, a drum and a fish basket do to the world and
// the castaway, and the records they keep in a saved game.
#include <functional>

#include "creatures/tmeter.hpp"
#include "environment/tquickmsg.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tfireobj.hpp"
#include "objects/tfishbasketobj.hpp"
#include "objects/ttaikodrumobj.hpp"
#include "objects/ttentobj.hpp"
#include "objects/ttreehouseobj.hpp"
#include "support/globals.hpp"

namespace {

class Structures : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        // Ids used below: tree 1, tent 40 (rescue 0.2, warmth 10), tree house 41, drum 43 needing
        // item 8 for 15, fish basket 44 giving item 35, sign 46 (rescue 0.6), and emitter, light,
        // bonfire and fire kinds for the save records.
        readblock("new=tree\nid=1\n"
                  "new=tent\nid=40\nrescue=0.2\nfile=\"" + picture("tent.png", 90, 160, 60) +
                  "\"\ncenter=0.5, 0.75\nwarmth=10\n"
                  "new=treehouse\nid=41\nallowedbiomes=0000000100\nwarmth=10\n"
                  "new=taikodrum\nid=43\nduration=15\nitem=8\nmsgsticks=\"No sticks\"\nactiontext=\"Drumming\"\n"
                  "new=fishbasket\nid=44\nitem=35\nmsgcatch=\"A fish\"\nmsgnocatch=\"Empty\"\n"
                  "new=sos\nid=46\nrescue=0.6\n"
                  "new=emitter\nid=103\nnew=light\nid=109\n"
                  "new=bonfire\nid=50\nlife=2\nnew=fire\nid=110\n");
        // Item 8 is the drum's sticks and item 35 the basket's fish named in the definitions
        // above.
        titem::init(text("[items]\nnew=material\nid=8\nname=\"Sticks\"\nnew=material\nid=35\nname=\"Fish\"\n"));
        // The castaway stands on 6,6, the tile the drum is placed on below.
        p = makeplayer(6, 6);
    }
    tobjref def(int32_t id) const { return tobj::def(id); }
    template <class T>
    std::shared_ptr<T> place(int32_t id, int32_t c, int32_t r) {
        // The cast gives null when the definition's class is not a T, so a wrong id shows up later
        // as a null pointer.
        return std::dynamic_pointer_cast<T>(tobj::newcopy(def(id), game->g[c][r], c, r, 0));
    }
    ttileobj& tile(int32_t c, int32_t r) { return game->g[c][r]; }
    // Sums one tile field over the whole grid through a member pointer, so a value a structure
    // left on any other tile is still counted.
    int32_t total(int32_t ttileobj::*field) const {
        int32_t sum = 0;
        for (const auto& column : game->g)
            for (const auto& t : column) sum += t.*field;
        return sum;
    }
    // Gives the index of the current state within playerstates, which the tests compare with state
    // constants such as tplayerobj::swalk; -1 when none matches.
    int32_t stateof() const {
        for (size_t k = 0; k < p->playerstates.size(); ++k)
            if (p->playerstates[k] == p->currentstate) return static_cast<int32_t>(k);
        return -1;
    }
    std::shared_ptr<tplayerobj> p;
};

TEST_F(Structures, ATentAndASignAddTheirShareWhileTheyStand) {
    struct tcase {
        int32_t id;
        int32_t warmth;  // on its own tile
        float rescue;
    };
    // The tent warms its own tile by 10 and adds 0.2 rescue; the sign adds 0.6 rescue and no
    // warmth.
    for (const tcase& c : {tcase{40, 10, 0.2f}, tcase{46, 0, 0.6f}}) {
        SCOPED_TRACE(c.id);
        tobjref o = tobj::newcopy(def(c.id), tile(2, 2), 2, 2, 0);
        EXPECT_EQ(tile(2, 2).warmth, c.warmth);
        EXPECT_EQ(total(&ttileobj::warmth), c.warmth);
        EXPECT_FLOAT_EQ(game->rescue, c.rescue);
        o->destroy();
        o->destroy();  // a second blow takes nothing more
        EXPECT_EQ(total(&ttileobj::warmth), 0);
        EXPECT_NEAR(game->rescue, 0, 1e-6);
        // Destroyed objects stay listed on their tile until the clean-up, so each case starts on
        // an empty tile.
        game->cleanup();
    }
    // The tent is sorted by its foot: a quarter of its 64 high picture below the tile centre.
    auto t = place<ttentobj>(40, 3, 3);
    // With center 0.75 on a 64 high picture the foot is 48 from the top, 16 below its middle at
    // 32.
    EXPECT_FLOAT_EQ(t->y, tile(3, 3).y + static_cast<float>(game->tilecentery) + 16);
}

TEST_F(Structures, ATreeHouseNeedsATreeAndAnswersOnlyTheLivingCastaway) {
    // Nothing stands on 0,0 yet, so without a tree the house cannot go there.
    EXPECT_EQ(def(41)->placeable(0, 0), 0);
    place<tobj>(1, 0, 0);  // a tree
    tobj::newcopy(def(46), tile(0, 0), 0, 0, 0);
    EXPECT_EQ(def(41)->placeable(0, 0), 1);  // other objects beside the tree do not matter

    auto h = place<ttreehouseobj>(41, 0, 0);
    // Anything that is not the living castaway gets 0: an animal, nullptr, and the castaway once
    // alive is 0.
    auto animal = std::make_shared<tcountobj>();
    EXPECT_EQ(h->toggle(animal), 0);
    EXPECT_EQ(h->toggle(nullptr), 0);
    p->alive = 0;
    EXPECT_EQ(h->toggle(p), 0);
    p->alive = 1;
    // The refused toggles left the house unused and closed no tile.
    EXPECT_EQ(h->active, 0);
    EXPECT_EQ(total(&ttileobj::impassable), 0);

    // In use at the corner of the island: its three neighbours close, its own tile stays open.
    p->set(0, 0);
    EXPECT_EQ(h->toggle(p), 1);
    EXPECT_EQ(h->sortorder, 5);
    EXPECT_EQ(tile(0, 0).warmth, 10);
    EXPECT_EQ(tile(0, 0).impassable, 0);
    // At 0,0 the neighbours are 1,0, 0,1 and 1,1, so the sum over the grid is 3.
    EXPECT_EQ(tile(1, 1).impassable, 1);
    EXPECT_EQ(total(&ttileobj::impassable), 3);

    // Toggling while sitting climbs down, which undoes the closed tiles and the warmth together.
    p->setstate(tplayerobj::ssit);
    EXPECT_EQ(h->toggle(p), 1);
    EXPECT_EQ(stateof(), tplayerobj::swalk);  // climbing down
    EXPECT_EQ(total(&ttileobj::impassable) + total(&ttileobj::warmth), 0);

    // Destroyed in use while the castaway sleeps in a tent elsewhere: nobody is woken.
    h->toggle(p);
    p->set(5, 5);
    p->setstate(tplayerobj::ssleep);
    h->destroy();
    EXPECT_EQ(stateof(), tplayerobj::ssleep);
    EXPECT_EQ(total(&ttileobj::impassable) + total(&ttileobj::warmth), 0);
}

TEST_F(Structures, TheDrumNeedsSticksAndTheBasketFeedsOnlyTheCastaway) {
    auto drum = place<ttaikodrumobj>(43, 6, 6);
    auto animal = std::make_shared<tcountobj>();
    // Health starts at 80; the refused drumming leaves it there, and drumming with sticks brings
    // it to 90.
    tmeter& health = player->meter(tplayerobj::mhealth);
    EXPECT_EQ(drum->toggle(animal), 0);
    EXPECT_EQ(drum->toggle(p), 1);
    EXPECT_EQ(tquickmsg::quickmsgs.back().txt, "No sticks");
    EXPECT_FLOAT_EQ(health.pos, 80);
    EXPECT_FALSE(game->meth->ontop(twait::modedraw()));

    p->inventory->add(8);
    EXPECT_EQ(drum->toggle(p), 1);
    EXPECT_FLOAT_EQ(health.pos, 90);
    EXPECT_TRUE(game->meth->ontop(twait::modedraw()));
    // The definition's duration of 15 becomes a wait of 15 * 12 = 180.
    EXPECT_EQ(game->wait->time, 15 * 12);
    EXPECT_EQ(game->wait->txt, "Drumming");
    // Clears the drumming wait before the basket part.
    game->resetactions();

    auto basket = place<tfishbasketobj>(44, 7, 7);
    EXPECT_EQ(basket->active, 0);
    // A new basket starts empty with a time from 3600 up to, but not including, 3600 + 34560.
    EXPECT_GE(basket->time, 3600);
    EXPECT_LT(basket->time, 3600 + 172800 / 5);
    EXPECT_EQ(basket->toggle(animal), 0);
    EXPECT_EQ(basket->toggle(p), 1);
    EXPECT_EQ(tquickmsg::quickmsgs.back().txt, "Empty");

    // Forcing active stands for a caught fish; an animal's toggle empties the basket and the
    // castaway gets no fish.
    basket->active = 1;
    EXPECT_EQ(basket->toggle(animal), 0);  // the fish got away
    EXPECT_EQ(basket->active, 0);
    EXPECT_EQ(p->inventory->find(35), 0);
    basket->active = 1;
    EXPECT_EQ(basket->toggle(p), 1);
    EXPECT_NE(p->inventory->find(35), 0);
    EXPECT_EQ(tquickmsg::quickmsgs.back().txt, "A fish");
}

TEST_F(Structures, RecordsComeBackAsTheyWereSaved) {
    struct tcase {
        int32_t id;
        std::function<void(tobj&)> set;     // state worth keeping
        std::function<bool(tobj&)> same;    // read back into a fresh object
    };
    // Each case sets state on an object at 4,5; a second object placed at 9,9 must read that state
    // back, including the position where ox and oy are checked.
    const tcase cases[] = {
        {40, [](tobj&) {}, [](tobj& o) { return o.ox == 4 && o.oy == 5; }},
        {41, [](tobj& o) { o.active = 1; }, [](tobj& o) { return o.ox == 4 && o.oy == 5 && o.active == 1; }},
        {44, [](tobj& o) { static_cast<tfishbasketobj&>(o).time = 777; },
         [](tobj& o) { return static_cast<tfishbasketobj&>(o).time == 777 && o.active == 0; }},
        {50, [](tobj& o) { o.active = 1; static_cast<tbonfireobj&>(o).life = 1.5f; },
         [](tobj& o) { return o.active == 1 && static_cast<tbonfireobj&>(o).life == 1.5f; }},
        {110, [](tobj& o) { static_cast<tfireobj&>(o).life = 300; },
         [](tobj& o) { return static_cast<tfireobj&>(o).life == 300; }},
        {103, [](tobj& o) { o.active = 1; o.cantoggle = 0; },
         [](tobj& o) { return o.active == 1 && o.cantoggle == 0; }},
    };
    for (const tcase& c : cases) {
        SCOPED_TRACE(c.id);
        tobjref o = tobj::newcopy(def(c.id), tile(4, 5), 4, 5, 1);
        c.set(*o);
        // A write into an empty memory stream, rewound with seek(0) before the copy reads it.
        const tstreamref s = tstream::frommemory(std::string());
        o->save(s);
        s->seek(0);
        tobjref back = tobj::newcopy(def(c.id), tile(9, 9), 9, 9, 1);
        back->load(s);
        EXPECT_TRUE(c.same(*back));
        EXPECT_EQ(s->pos(), s->size());  // read exactly what was written
    }
}

}  // namespace
