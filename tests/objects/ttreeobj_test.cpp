// Trees: definitions, growth, fruit and seeding within the limit, the fall, the daily tree,
// drawing and the stored record.
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/twind.hpp"
#include "fixtures/worldfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "objects/ttreeobj.hpp"
#include "support/encodings.hpp"
#include "support/trnd.hpp"

namespace {

// Growth counts in days once it passes 1; a sapling with growthrate g gains day / g per tick
// instead.
constexpr float day = 1.0f / 17280.0f;  // growth of a grown tree per tick

class Trees : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        loadtiles(2);
        grid(12, 12);
        dryland();
        // The palm has two frames, a timber sound heard within 6 tiles, seed item 58, four
        // seedings over a maximum age of 9, and item finds given as id and percent pairs. The
        // ironwood has one frame, seeds 0 and a maximum age of 20.
        tobj::init(text("[objects]\n"
                        "new=tree\nid=1\nname=\"Palm\"\nallowedbiomes=10\n"
                        "timbersound=nofile.ogg\nsoundradius=6\nfindseed=58\n"
                        "msgsmallplant=\"Too small\"\nmsgfinditem=\"Found @1\"\nmsgnofinditem=\"Nothing\"\n"
                        "file=\"" + strip("palm", 2) + "\"\ncenter=0.5, 0.75\n"
                        "probability=14\ngrowthrate=4\nseeds=4\nmaxage=9\n"
                        "itemfind=[10, 30][13, 50]\nitemchopped=16\nitemfruit=30\nthirst=-15\n"
                        "new=tree\nid=4\nname=\"Ironwood\"\nallowedbiomes=10\n"
                        "file=\"" + strip("ironwood", 1) + "\"\ngrowthrate=8\nseeds=0\nmaxage=20\n"));
        // A sound system and an empty timber sample let the fall tests check playing() and the
        // volume without a real file.
        snd = std::make_shared<tsnd>();
        snd->init(4);
        ttreeobj::cls().timbersound.smp = std::make_shared<tsnddata>();
    }

    // Every tile dry land of biome 1 (texture 1).
    void dryland() {
        for (auto& column : game->g)
            for (auto& t : column) t.tex = ttiletex::list()[1];
    }
    void sea(int c, int r) { game->g[c][r].tex = ttiletex::list()[0]; }

    // A strip of n frames of 64 x 64 with its sidecar.
    std::string strip(const std::string& name, int n) {
        timage img = img_create(64 * n, 64, 1, 0);
        const std::string path = temp(name + ".png");
        EXPECT_TRUE(img_savepng(img, 0, path));
        // The sidecar text beside the picture gives the frame count the definition reads; for the
        // palm, frames() is 2.
        std::ofstream(temp(name + ".txt")) << "frames=" << n << "\n";
        return path;
    }

    // Index 0 is the palm and index 1 is the ironwood, in file order.
    std::shared_ptr<ttreeobj> def(int k) { return ttreeobj::treedefs()[size_t(k)]; }
    std::shared_ptr<ttreeobj> place(int k, int c, int r) {
        return std::static_pointer_cast<ttreeobj>(tobj::newcopy(def(k), game->g[c][r], c, r, 0));
    }
    // The castaway on (5, 5) with an empty inventory, and the items trees give.
    std::shared_ptr<tplayerobj> searcher() {
        // The item names are registered so that harvest messages can name what was found, such as
        // "Found Coconut".
        titem::init(text("[items]\nnew=material\nid=10\nname=\"Palm leaf\"\nnew=material\nid=13\n"
                         "name=\"Stick\"\nnew=food\nid=30\nname=\"Coconut\"\nnew=seed\nid=58\n"
                         "name=\"Seedling\"\n"));
        player = std::make_shared<tplayerobj>();
        // In the hands-full case, eight adds of item 30 fill an inventory reset this way.
        player->inventory->reset(4, 2);
        player->ox = player->oy = 5;
        game->bucket.o.push_back(player);
        return player;
    }
    static std::string said() {
        return tquickmsg::quickmsgs.empty() ? std::string() : tquickmsg::quickmsgs.back().txt;
    }
    int32_t treesonthegrid() const {
        int32_t n = 0;
        for (const auto& column : game->g)
            for (const auto& t : column)
                for (const auto& o : t.o) n += std::dynamic_pointer_cast<ttreeobj>(o) ? 1 : 0;
        return n;
    }
};

TEST_F(Trees, DefinitionKeysClassSettingsAndCopies) {
    ASSERT_EQ(ttreeobj::treedefs().size(), 2u);
    auto palm = def(0), ironwood = def(1);
    EXPECT_EQ(palm->sortorder, 6);
    EXPECT_EQ(palm->frames(), 2);
    EXPECT_EQ(palm->cantoggle, 1);
    // Fruit can be toggled only on a tree drawn with more than one frame.
    EXPECT_EQ(ironwood->cantoggle, 0);  // one frame: no fruit to pick
    EXPECT_FLOAT_EQ(palm->img->img->hx, 32);
    EXPECT_FLOAT_EQ(palm->img->img->hy, 48);
    EXPECT_EQ(palm->probability, 14);
    // A growthrate of 4 is stored per tick as day / 4, so the sapling takes four days to reach
    // growth 1.
    EXPECT_FLOAT_EQ(palm->growthrate, day / 4);
    EXPECT_FLOAT_EQ(palm->seedage, 2.0f);  // (9 - 1) / 4
    // With no seeds, (20 - 1) / 0 gives an infinite seed age.
    EXPECT_TRUE(std::isinf(ironwood->seedage));
    // The item-find pairs are flattened into id, percent, id, percent.
    EXPECT_EQ(palm->finditem, (std::vector<int32_t>{10, 30, 13, 50}));
    EXPECT_EQ(palm->chopitem, 16);
    EXPECT_EQ(palm->fruititem, 30);
    EXPECT_EQ(palm->thirst, -15);
    EXPECT_EQ(ttreeobj::cls().soundradius, 6);
    EXPECT_EQ(ttreeobj::cls().seeditem, 58);
    EXPECT_EQ(ttreeobj::cls().msgfinditem, "Found @1");
    std::set<int32_t> flips;
    for (int k = 0; k < 20; ++k) {
        auto t = place(0, k % 10, k / 10);
        EXPECT_EQ(t->img, palm->img);
        EXPECT_EQ(t->finditem, palm->finditem);
        EXPECT_FLOAT_EQ(t->seedage, 2.0f);
        // Every copy's first seeding is due at growth 1, when it is fully grown.
        EXPECT_FLOAT_EQ(t->nextseed, 1.0f);
        flips.insert(t->flips);
    }
    EXPECT_EQ(flips, (std::set<int32_t>{-1, 1}));
    EXPECT_EQ(game->treecount, 20);
    // findtree returns the tile's first object, which is the tree just placed there.
    EXPECT_EQ(game->g[3][1].findtree(), game->g[3][1].o[0]);
}

TEST_F(Trees, SaplingGrowsUpInItsDays) {
    auto t = place(0, 5, 5);
    int ticks = 0;
    // The cap of 100000 ticks ends the loop even if growth never reaches 1.
    for (; t->growth < 1 && ticks < 100000; ++ticks) t->updt();
    // Four days at 17280 ticks a day come to 69120 ticks.
    EXPECT_NEAR(ticks / 17280.0, 4.0, 0.01);  // "growthrate" 4: four days
    const float grown = t->growth;
    t->updt();
    EXPECT_FLOAT_EQ(t->growth, grown + day) << "grown up, it ages a day a day";
}

TEST_F(Trees, SeedingBearsFruitAndPlantsSeedlingsOnlyBelowTheLimit) {
    auto t = place(0, 5, 5);
    auto seedonce = [&] {
        // Setting growth to the due point makes the next updt seed, which moves nextseed on by the
        // seed age of 2.
        t->growth = t->nextseed;
        const float before = t->nextseed;
        t->updt();
        EXPECT_FLOAT_EQ(t->nextseed, before + 2.0f);
    };
    // With a limit of one tree and one tree standing, no seedling is planted, but fruit is still
    // drawn at random: across 30 seedings, active must take both 0 and 1.
    game->treelimit = 1;
    std::set<int32_t> fruit;
    for (int k = 0; k < 30; ++k) {
        seedonce();
        fruit.insert(t->active);
    }
    EXPECT_EQ(fruit, (std::set<int32_t>{0, 1}));
    EXPECT_EQ(treesonthegrid(), 1) << "the island is at its limit";

    game->treelimit = 4;
    // Raising the limit to 4 lets 40 seedings plant new trees until the count reaches exactly 4,
    // and no more.
    for (int k = 0; k < 40; ++k) seedonce();
    EXPECT_EQ(game->treecount, 4);
    EXPECT_EQ(treesonthegrid(), 4);
    for (const auto& column : game->g)
        for (const auto& tile : column)
            for (const auto& o : tile.o) {
                if (o == t) continue;
                auto s = std::static_pointer_cast<ttreeobj>(o);
                EXPECT_FLOAT_EQ(s->growth, 0) << "a seedling starts as a sapling";
                EXPECT_EQ(s->id, 1);
                const int dx = std::abs(s->ox - 5), dy = std::abs(s->oy - 5);
                // A seedling lands one or two tiles off on each axis, so from (5, 5) each
                // coordinate is 3, 4, 6 or 7.
                EXPECT_TRUE(dx >= 1 && dx <= 2 && dy >= 1 && dy <= 2) << s->ox << ", " << s->oy;
            }
    // A one-frame tree never bears fruit.
    auto iron = place(1, 0, 0);
    // Even with seeding forced on each tick, a tree with one frame never gets active set.
    for (int k = 0; k < 10; ++k) {
        iron->growth = 1;
        iron->nextseed = 1;
        iron->updt();
        EXPECT_EQ(iron->active, 0);
    }
}

TEST_F(Trees, WithoutSeedsATreeSeedsOnceAtMaturityAndStaysFinite) {
    game->treelimit = 100;
    auto t = place(1, 5, 5);
    // The ironwood gains day / 8 per tick, so starting at 1 - day / 16 it crosses 1 in a single
    // updt.
    t->growth = 1 - day / 16;
    t->updt();  // grows up
    t->updt();  // the one seeding
    // The one seeding adds a second tree, and the infinite seed age moves nextseed to infinity.
    EXPECT_TRUE(std::isinf(t->nextseed));
    EXPECT_EQ(game->treecount, 2);
    // One that generation gives an age has had its one seeding already.
    auto aged = place(1, 9, 9);
    aged->growth = 5;
    // catchup on a tree already at growth 5 sets nextseed to infinity. Placing it raised the count
    // to 3, and its updt plants nothing more.
    aged->catchup();
    EXPECT_TRUE(std::isinf(aged->nextseed));
    aged->updt();
    EXPECT_EQ(game->treecount, 3);
    t->growth = 19.9f;
    // 1000 ticks add only 1000 / 17280 of a day, so growth stays under the maximum age of 20.
    for (int k = 0; k < 1000; ++k) t->updt();
    EXPECT_EQ(game->treecount, 3) << "no second seeding";
    t->growth = 20.0f;
    t->updt();
    // Reaching the maximum age of 20 starts the fall, which leaves chopped non-zero.
    EXPECT_NE(t->chopped, 0.0f) << "past its age it falls";
    // Nothing about it is NaN: not what is stored, not what is drawn.
    tstreamref s = tstream::frommemory(std::string());
    t->save(s);
    s->seek(0);
    ttreeobj back;
    back.load(s);
    EXPECT_TRUE(std::isinf(back.nextseed));
    // Growth is stored as a 24-bit float, hence the tolerance.
    EXPECT_NEAR(back.growth, t->growth, 1e-3);  // 24 bits of the float
    auto& hl = static_cast<theadless&>(plat());
    hl.draws.clear();
    t->draw();
    // An infinite nextseed must not reach the draw state as a non-finite scale, turn or alpha.
    for (const auto& d : hl.draws) {
        EXPECT_TRUE(std::isfinite(d.state.scalex) && std::isfinite(d.state.scaley));
        EXPECT_TRUE(std::isfinite(d.state.rotation) && std::isfinite(d.state.alpha));
    }
}

TEST_F(Trees, AnOldTreeFallsWithTheTimberSoundAndLeavesTheWorld) {
    // The player stands three tiles from the tree; with a sound radius of 6 the timber volume is 1
    // - 3/6 = 0.5.
    putplayer(5, 8);
    auto t = place(0, 5, 5);
    place(0, 9, 9);
    t->growth = 9.0f;
    // Growth 9 is the palm's maximum age, so this game update starts the fall. Pushing nextseed
    // far ahead keeps the tree from seeding in the same update.
    t->nextseed = 1e9f;
    game->updt();
    // A fall starts at chopped 0.01.
    EXPECT_FLOAT_EQ(t->chopped, 0.01f);
    ASSERT_TRUE(snd->playing(ttreeobj::cls().timbersound.chn, ttreeobj::cls().timbersound));
    EXPECT_FLOAT_EQ(snd->chn[size_t(ttreeobj::cls().timbersound.chn)].vol, 1.0f - 3.0f / 6.0f);
    t->destroy();  // felled again while falling: the fall goes on
    EXPECT_FLOAT_EQ(t->chopped, 0.01f);
    int ticks = 0;
    // The 1000-tick cap stops the loop if the tree never leaves its tile. The fall is expected to
    // take more than 30 and fewer than 100 game updates.
    for (; !game->g[5][5].o.empty() && ticks < 1000; ++ticks) {
        EXPECT_GE(t->rot, 0.0f) << "a tree standing at 0 degrees falls to positive angles";
        game->updt();
    }
    EXPECT_TRUE(game->g[5][5].o.empty());
    EXPECT_GT(ticks, 30);
    EXPECT_LT(ticks, 100);
    // Only the felled tree is gone; the palm at (9, 9) is still counted.
    EXPECT_EQ(game->treecount, 1);
    EXPECT_EQ(treesonthegrid(), 1);

    // A tree leaning left falls to the left; out of hearing it falls silently.
    snd->stopall();
    auto left = place(0, 0, 0);
    left->rot = -2;
    game->bucket.o.clear();
    // From (11, 11) to (0, 0) is far beyond the radius of 6, so the fall is silent.
    putplayer(11, 11);
    left->destroy();
    EXPECT_FALSE(snd->playing(ttreeobj::cls().timbersound.chn, ttreeobj::cls().timbersound));
    for (int k = 0; k < 10; ++k) left->updt();
    // Leaning at -2, the tree tips further into negative angles as it falls.
    EXPECT_LT(left->rot, -2.0f);
}

TEST_F(Trees, DailyTreeWalksItsRowTowardsTheFarSideAndMayWalkOffTheGrid) {
    // One tile of each row can hold a tree: column 2 in even rows, column 9 in odd ones.
    // A walk starts at a random column and goes right from the left half (columns 0 to 5),
    // left from the right half.
    auto dry = [](int r) { return r % 2 ? 9 : 2; };
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 12; ++r)
            if (c != dry(r)) sea(c, r);
    // The limit is 0, yet a tree is still expected wherever the walk reaches a dry tile.
    game->treelimit = 0;  // the daily tree ignores the limit
    std::set<std::string> outcomes;
    for (uint32_t seed = 1; seed < 300; ++seed) {
        rnd->rndseed(int32_t(seed));
        // The copy replays the draws the test assumes nightupd makes: first one of two, then a
        // column and a row, each out of twelve.
        trnd peek = *rnd;
        peek.rndint(2);
        const int c = peek.rndint(12), r = peek.rndint(12);
        ttreeobj::nightupd();
        const bool walksright = c < 6;
        // A walk to the right reaches the dry column only if it starts at or before it. For
        // example, column 3 in an even row (dry column 2) walks right and plants nothing, and
        // column 8 in an odd row (dry column 9) walks left and plants nothing.
        const bool expected = walksright ? c <= dry(r) : c >= dry(r);
        const bool placed = game->treecount == 1;
        EXPECT_EQ(placed, expected) << "start column " << c << ", row " << r;
        EXPECT_EQ(game->g[size_t(dry(r))][size_t(r)].o.size(), placed ? 1u : 0u);
        outcomes.insert(std::string(walksright ? "right" : "left") + (placed ? " placed" : " none"));
        // Tiles and the count are cleared so each seed starts with an empty grid.
        for (auto& column : game->g)
            for (auto& t : column) t.o.clear();
        game->treecount = 0;
    }
    // Across 299 seeds, all four outcomes must appear.
    EXPECT_EQ(outcomes, (std::set<std::string>{"right placed", "right none", "left placed", "left none"}));
}

TEST_F(Trees, SearchingByHandTakesFruitFirstAndLeavesSaplingsAlone) {
    auto castaway = searcher();
    auto animal = std::make_shared<tobj>();
    auto t = place(0, 5, 5);
    // A sapling: the player hears it is too small, an animal gets nothing, and it keeps its fruit.
    t->active = 1;
    // At growth 0 an animal gets nothing and no message appears, while the player is told the tree
    // is too small. The fruit stays and the player's inventory is unchanged.
    EXPECT_EQ(t->harvest(animal), 0);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(t->harvest(castaway), 0);
    EXPECT_EQ(said(), "Too small");
    EXPECT_EQ(t->active, 1);
    EXPECT_EQ(castaway->inventory->freespace(), 1);
    // Grown: an animal eats the fruit, then finds nothing more.
    t->growth = 3;
    // Once grown, an animal's search takes the fruit, item 30, and clears active; a second search
    // finds nothing.
    EXPECT_EQ(t->harvest(animal), 30);
    EXPECT_EQ(t->active, 0);
    EXPECT_EQ(t->harvest(animal), 0);
    EXPECT_EQ(castaway->inventory->freespace(), 1);
    // Whichever tree is asked, the tile's first tree is searched.
    auto second = std::make_shared<ttreeobj>();
    // copyfrom puts a second tree on the same tile, behind the first.
    second->copyfrom(def(1), game->g[5][5], 5, 5, 0);
    second->active = 1;
    t->active = 1;
    // Asking the second tree takes the first tree's fruit. "@1" in the message is replaced by the
    // item's name, and the coconut goes into the inventory.
    EXPECT_EQ(second->harvest(castaway), 30);
    EXPECT_EQ(second->active, 1);
    EXPECT_EQ(t->active, 0);
    EXPECT_EQ(said(), "Found Coconut");
    EXPECT_EQ(castaway->inventory->find(30), 1);
}

TEST_F(Trees, ThePlayersSearchFindsTheTreesItemsElseASeedlingElseNothing) {
    auto castaway = searcher();
    auto t = place(0, 5, 5);
    t->growth = 3;
    // Pairs are tried from the last: stick 50 %, then palm leaf 30 % of the rest, else the seed.
    std::map<int32_t, int32_t> found;
    for (int k = 0; k < 2000; ++k) {
        // Each trial starts with an emptied inventory, so every find fits and must be in the
        // inventory afterwards.
        castaway->inventory->reset(4, 2);
        const int32_t id = t->harvest(castaway);
        ++found[id];
        EXPECT_EQ(castaway->inventory->find(id), 1) << "found " << id;
    }
    // The stick comes to 50 %, the palm leaf to 0.5 × 0.3 = 15 %, and the seedling to the
    // remaining 0.5 × 0.7 = 35 %.
    EXPECT_NEAR(found[13] / 2000.0, 0.5, 0.05);
    EXPECT_NEAR(found[10] / 2000.0, 0.5 * 0.3, 0.04);
    EXPECT_NEAR(found[58] / 2000.0, 0.5 * 0.7, 0.05);
    EXPECT_EQ(found.size(), 3u);

    const struct {
        const char* what;
        std::vector<int32_t> finditem;
        int32_t seeditem;
        int32_t fullinventory;
        int32_t gives;
        const char* message;
    } cases[] = {
        {"a sure find", {10, 100}, 58, 0, 10, "Found Palm leaf"},
        {"nothing of its own: a seedling", {}, 58, 0, 58, "Found Seedling"},
        {"no seed item either: nothing", {}, 0, 0, 0, "Nothing"},
        {"full hands leave the find, and say so", {13, 100}, 58, 1, 0, "msghandsfull"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t->finditem = c.finditem;
        ttreeobj::cls().seeditem = c.seeditem;
        castaway->inventory->reset(4, 2);
        // In the hands-full case, eight coconuts fill the inventory before the search.
        for (int k = 0; c.fullinventory && k < 8; ++k) castaway->inventory->add(30);
        EXPECT_EQ(t->harvest(castaway), c.gives);
        EXPECT_EQ(said(), c.message);
        // The found item must be in the inventory exactly once, and only when something was found
        // and there was room for it.
        EXPECT_EQ(castaway->inventory->find(c.gives), c.gives && !c.fullinventory ? 1 : 0);
    }
}

TEST_F(Trees, DrawsTheShadowThenTheSwayingTree) {
    auto t = place(0, 2, 3);
    t->active = 1;
    t->flips = -1;
    t->growth = 0.5f;
    game->brightness = 200;
    game->g[2][3].light = 100;
    game->shadowrot = 30;
    game->shadowlen = 1.5f;
    game->shadowalpha = 0.4f;
    auto& hl = static_cast<theadless&>(plat());
    hl.draws.clear();
    t->draw();
    ASSERT_EQ(hl.draws.size(), 2u);
    // f fades the shadow as the tree tilts: at 0 degrees f is 1, at 90 degrees it is 0.
    const float rot = t->rot, f = 1 - std::abs(rot) / 90;
    // The sway keeps the tree within 4 degrees of upright.
    EXPECT_LE(std::abs(rot), 4.0f);
    const auto& shadow = hl.draws[0];
    EXPECT_EQ(shadow.frame, 1);
    EXPECT_EQ(shadow.state.r, 0);
    EXPECT_NEAR(shadow.state.alpha, f * 0.4f, 1e-6);
    // The shadow adds f × shadowrot to the tree's turn. At rot 0 this gives a rotation of 30 and a
    // y scale of 0.5 × 1.5 = 0.75.
    EXPECT_NEAR(shadow.state.rotation, rot + f * 30, 1e-4);
    // The x scale is the flip times the growth: -1 × 0.5.
    EXPECT_FLOAT_EQ(shadow.state.scalex, -0.5f);
    EXPECT_NEAR(shadow.state.scaley, 0.5f * (f * 1.5f + 1 - f), 1e-6);
    const auto& tree = hl.draws[1];
    EXPECT_EQ(tree.state.r, 255);  // lit beyond white stays white
    EXPECT_FLOAT_EQ(tree.state.alpha, 1);
    EXPECT_FLOAT_EQ(tree.state.rotation, rot);
    // The tree is drawn at its growth, 0.5, in height and at its own turn.
    EXPECT_FLOAT_EQ(tree.state.scaley, 0.5f);
    EXPECT_FLOAT_EQ(tree.x, t->x);
    // Neighbours sway out of step; the wind leans them all.
    auto next = place(0, 3, 3);
    next->draw();
    // Neighbouring trees sway out of step, so the tree next door gets a different angle.
    EXPECT_NE(next->rot, rot);
    game->wind->wind = 7;
    t->draw();
    // The wind value is added straight onto the sway angle.
    EXPECT_FLOAT_EQ(t->rot, rot + 7);
    game->wind->wind = 0;
    // A falling tree fades and keeps its angle.
    t->chopped = 0.5f;
    t->rot = 45;
    hl.draws.clear();
    // While falling, the tree keeps its set angle; at chopped 0.5 it draws at alpha 0.5 and its
    // shadow at 0.5 × 0.4.
    t->draw();
    EXPECT_FLOAT_EQ(t->rot, 45);
    EXPECT_FLOAT_EQ(hl.draws[1].state.alpha, 0.5f);
    EXPECT_FLOAT_EQ(hl.draws[0].state.alpha, 0.5f * 0.4f);
}

TEST_F(Trees, TheRecordKeepsFruitFallNextSeedAndGrowth) {
    auto t = place(0, 4, 6);
    t->active = 1;
    t->chopped = 0.3f;
    t->nextseed = 5.0f;
    t->growth = 4.25f;
    tstreamref s = tstream::frommemory(std::string());
    t->save(s);
    // The record size matches the damaged record built below: two floats, one byte and two 24-bit
    // floats.
    EXPECT_EQ(s->size(), 4 + 4 + 1 + 3 + 3);
    s->seek(0);
    ttreeobj back;
    back.load(s);
    EXPECT_EQ(back.ox, 4);
    EXPECT_EQ(back.oy, 6);
    EXPECT_EQ(back.active, 1);
    // A tree loaded in mid-fall starts its fall again from 0.01.
    EXPECT_FLOAT_EQ(back.chopped, 0.01f);  // the fall starts again
    EXPECT_FLOAT_EQ(back.nextseed, 5.0f);
    EXPECT_FLOAT_EQ(back.growth, 4.25f);
    // A record that would leave a tree that never ages or draws at a NaN size is damage.
    tstreamref bad = tstream::frommemory(std::string());
    bad->writefloat(t->x);
    bad->writefloat(t->y);
    bad->writebyte(0);
    writef24(bad, std::nanf(""));
    writef24(bad, std::nanf(""));
    bad->seek(0);
    ttreeobj damaged;
    damaged.load(bad);
    // NaN growth values must mark the stream bad rather than load.
    EXPECT_TRUE(bad->bad());
}

}  // namespace
