// Irrigation and fields: where sluices and channels may go, how water runs through them, and
// how fields beside water ripen and are reaped.
#include <string>
#include <vector>

#include "environment/tquickmsg.hpp"
#include "fixtures/playerfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tcornfieldobj.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/triverobj.hpp"

namespace {

// Fixture with rivers (20 straight, 21 a bend), the irrigation kinds 117 and 30, a cornfield
// yielding item 43, a windmill, a rock and a construction site, and a player at 11, 11.
class Farming : public tplayertest {
protected:
    void SetUp() override {
        tplayertest::SetUp();
        readblock("defaultbiomes=1111111111\n"
                  "new=river\nid=20\ndirection=0\nnew=river\nid=21\ndirection=1\n"
                  "new=irrigation\nid=117\nname=\"Sluice\"\nnew=irrigation\nid=30\nname=\"Channel\"\n"
                  "new=cornfield\nid=31\nitem=43\nmsgharvest=\"Reaped\"\nmsgnoharvest=\"Unripe\"\n"
                  "new=windmill\nid=42\nnew=rock\nid=104\nnew=constructionsite\nid=108\n");
        titem::init(text("[items]\nnew=material\nid=43\nname=\"Corn\"\n"));
        p = makeplayer(11, 11);
    }
    tobjref def(int32_t id) const { return tobj::def(id); }
    // Copies definition id onto the tile g[c][r]; the grid is indexed column first.
    tobjref place(int32_t id, int32_t c, int32_t r) { return tobj::newcopy(def(id), game->g[c][r], c, r, 0); }
    // A river piece with a sluice on it.
    tobjref sluice(int32_t c, int32_t r) {
        // The river goes down first, because 117 placed away from a river becomes a channel
        // instead of a sluice.
        place(20, c, r);
        return place(117, c, r);
    }
    // The irrigation of the map's rows: 'S' a sluice on a river, '#' a channel. Row strings
    // give the columns.
    void build(const std::vector<std::string>& map) {
        // Row index r becomes the tile row and character index c the column.
        for (size_t r = 0; r < map.size(); ++r)
            for (size_t c = 0; c < map[r].size(); ++c) {
                if (map[r][c] == 'S') sluice(int32_t(c), int32_t(r));
                if (map[r][c] == '#') place(30, int32_t(c), int32_t(r));
            }
    }
    // The same rows as they are now: 'S' a sluice, 'w' a watered channel, '#' a dry one.
    std::vector<std::string> water(size_t columns, size_t rows) const {
        // '.' marks tiles with no live irrigation object.
        std::vector<std::string> map(rows, std::string(columns, '.'));
        for (size_t r = 0; r < rows; ++r)
            for (size_t c = 0; c < columns; ++c)
                for (const auto& o : game->g[c][r].o) {
                    const auto* i = dynamic_cast<const tirrigationobj*>(o.get());
                    if (!i || i->destroyed) continue;
                    map[r][c] = i->id == 117 ? 'S' : (i->active ? 'w' : '#');
                }
        return map;
    }
    std::shared_ptr<tcornfieldobj> field(int32_t c, int32_t r) {
        return std::static_pointer_cast<tcornfieldobj>(place(31, c, r));
    }
    // The text of the newest quick message, or empty when there is none.
    static std::string lastmessage() { return tquickmsg::quickmsgs.empty() ? "" : tquickmsg::quickmsgs.back().txt; }
    std::shared_ptr<tplayerobj> p;
};

TEST_F(Farming, WaterRunsFromSluicesAlongChainsOfChannels) {
    struct tcase {
        const char* what;
        std::vector<std::string> built;
        int32_t removec, remover;  // an irrigation object taken away afterwards (-1: none)
        std::vector<std::string> watered;
    };
    // In "S#.##" the gap at column 2 stops the water, so columns 3 and 4 stay dry. Diagonal
    // contact carries no water. Cutting column 3 out of "S#####" leaves columns 1 and 2 watered
    // and columns 4 and 5 dry.
    const tcase cases[] = {
        {"a chain", {"S###.", "....."}, -1, -1, {"Swww.", "....."}},
        {"a gap", {"S#.##", "....."}, -1, -1, {"Sw.##", "....."}},
        {"only a corner touches", {"S....", ".#..."}, -1, -1, {"S....", ".#..."}},
        {"a ring without a sluice", {"###..", "#.#..", "###.."}, -1, -1, {"###..", "#.#..", "###.."}},
        {"a ring with a sluice", {"S##..", "#.#..", "###.."}, -1, -1, {"Sww..", "w.w..", "www.."}},
        {"the sluice closed", {"S###.", "....."}, 0, 0, {".###.", "....."}},
        {"one of two sluices closed", {"S##S.", "....."}, 0, 0, {".wwS.", "....."}},
        {"a channel cut out", {"S#####", "......"}, 3, 0, {"Sww.##", "......"}},
    };
    for (const tcase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty tiles on the same grid.
        for (auto& column : game->g)
            for (auto& t : column) t.o.clear();
        build(c.built);
        if (c.removec >= 0)
            for (const auto& o : game->g[c.removec][c.remover].o)
                if (dynamic_cast<tirrigationobj*>(o.get())) o->destroy();
        EXPECT_EQ(water(c.watered[0].size(), c.watered.size()), c.watered);
        for (const auto& column : game->g)
            for (const auto& t : column) EXPECT_EQ(t.queued, 0) << "the search fields are left clean";
    }
}

TEST_F(Farming, ASluiceNeedsAStraightRiverPieceAndNothingElse) {
    struct tcase {
        const char* what;
        std::vector<int32_t> standing;  // definitions on the tile, in order
        int32_t accepted;
    };
    const tcase cases[] = {
        {"an empty tile", {}, 1},
        {"a straight river piece", {20}, 1},
        {"a bend", {21}, 0},
        {"a rock", {104}, 0},
        {"a river and a sluice", {20, 117}, 0},
        {"a river and a construction site", {20, 108}, 0},
    };
    // Each case gets its own column of row 0, so the objects of one case do not affect the next.
    int32_t c = 0;
    for (const tcase& k : cases) {
        SCOPED_TRACE(k.what);
        for (int32_t id : k.standing) place(id, c, 0);
        EXPECT_EQ(def(117)->placeable(c, 0), k.accepted);
        // Neither kind may go on a tile that already holds a sluice or a construction site.
        EXPECT_EQ(def(30)->placeable(c, 0), k.accepted) << "both irrigation kinds place alike";
        ++c;
    }
}

TEST_F(Farming, WhatIsBuiltDependsOnTheTileAndASluiceLiesAcrossItsRiver) {
    for (int32_t rot : {0, 90, 180, 270}) {
        SCOPED_TRACE(rot);
        // Each rotation is tested on its own column.
        const int32_t c = rot / 90;
        std::static_pointer_cast<triverobj>(place(20, c, 0))->rot = rot;
        auto s = std::static_pointer_cast<tirrigationobj>(place(30, c, 0));  // the channel's plan
        EXPECT_EQ(s->id, 117);
        EXPECT_EQ(s->name, "Sluice");
        EXPECT_EQ(s->active, 1);
        // A sluice lies across its river: 0 gives 90, 90 gives 0, 180 gives 90, 270 gives 0.
        EXPECT_EQ(s->rot, (rot + 90) % 180);
    }
    // Placing the sluice id off a river gives a dry channel (id 30).
    auto channel = std::static_pointer_cast<tirrigationobj>(place(117, 5, 5));  // away from rivers
    EXPECT_EQ(channel->id, 30);
    EXPECT_EQ(channel->name, "Channel");
    EXPECT_EQ(channel->active, 0);
}

TEST_F(Farming, AFieldIsPlantedOnlyBesideWater) {
    // A watered channel at (1,0) beside the sluice at (0,0), a dry channel at (8,8), a wind pump
    // at (5,10) and a river alone at (10,2).
    sluice(0, 0);
    place(30, 1, 0);   // watered
    place(30, 8, 8);   // dry
    place(42, 5, 10);  // a wind pump
    place(20, 10, 2);  // a river alone
    struct tcase {
        const char* what;
        int32_t c, r, accepted;
    };
    // Water must share an edge: (10,3) lies directly below the river, while (9,3) touches it only
    // at a corner.
    const tcase cases[] = {
        {"beside a watered channel", 1, 1, 1}, {"beside a sluice", 0, 1, 1},
        {"beside a dry channel", 8, 9, 0},      {"beside a wind pump", 4, 10, 1},
        {"beside a river", 10, 3, 1},           {"a river only diagonally", 9, 3, 0},
        {"far from water", 5, 5, 0},            {"on the channel itself", 1, 0, 0},
    };
    for (const tcase& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(def(31)->placeable(k.c, k.r), k.accepted);
    }
}

TEST_F(Farming, AFieldRipensInADayAndIsReapedByHand) {
    place(42, 3, 2);
    auto f = field(3, 3);
    EXPECT_EQ(f->time, 17280);
    EXPECT_EQ(f->toggle(p), 1);
    EXPECT_EQ(lastmessage(), "Unripe");
    EXPECT_EQ(f->time, 17280) << "looking at an unripe field changes nothing";
    // After 17279 of the 17280 ticks the field is still unripe; the next tick ripens it.
    for (int32_t t = 0; t < 17279; ++t) f->updt();
    EXPECT_EQ(f->active, 0);
    f->updt();
    EXPECT_EQ(f->active, 1);

    EXPECT_EQ(f->toggle(p), 1);
    EXPECT_EQ(lastmessage(), "Reaped");
    EXPECT_NE(p->inventory->find(43), 0);
    EXPECT_EQ(f->active, 0);
    // Reaping restarts the count at somewhere between 24 * 720 = 17280 and 26 * 720 = 18720 ticks.
    EXPECT_GE(f->time, 24 * 720);
    EXPECT_LE(f->time, 26 * 720);
    EXPECT_EQ(f->destroyed, 0) << "the wind pump still waters it";
}

TEST_F(Farming, AnAnimalReapingAFieldLeavesItUnripeForEveryone) {
    place(42, 3, 2);
    auto f = field(3, 3);
    // With one tick left, a single updt ripens the field.
    f->time = 1;
    f->updt();
    auto animal = std::make_shared<tcountobj>();
    // A non-player toggle returns 0 but still uses up the crop. The field is unripe again, so the
    // player then gets "Unripe" and no corn.
    EXPECT_EQ(f->toggle(animal), 0);
    EXPECT_EQ(f->active, 0);
    EXPECT_GT(f->time, 0);
    EXPECT_EQ(f->toggle(p), 1);
    EXPECT_EQ(lastmessage(), "Unripe");
    EXPECT_EQ(p->inventory->find(43), 0) << "the animal ate the crop";
}

TEST_F(Farming, TheLastHarvestOfAFieldWhoseWaterDriedUp) {
    auto gate = sluice(0, 0);
    place(30, 1, 0);
    auto f = field(1, 1);
    f->time = 0;
    f->active = 1;
    // Destroying the sluice dries the channel. The ripe crop is still reaped, but the field is
    // destroyed afterwards, unlike the field watered by the wind pump.
    gate->destroy();  // the channel runs dry
    EXPECT_EQ(f->toggle(p), 1);
    EXPECT_NE(p->inventory->find(43), 0) << "the crop is still reaped";
    EXPECT_EQ(f->destroyed, 1);
}

}  // namespace
