// Object definitions, the factory, placement rules, copying and destruction.
#include "fixtures/worldfixture.hpp"

namespace {

// A kind with its own key, to see that kind keys reach the latest definition.
class tkeyedobj final : public tobj {
public:
    int32_t power = 0;
    std::vector<std::string> seen;
    tobjref newinstance() const override { return std::make_shared<tkeyedobj>(); }
    void initin(const std::string& key, const std::string& value) override {
        seen.push_back(key);
        if (key == "power") power = readint(value);
    }
};

class Objects : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        tobj::addkind("keyed", [] { return std::make_shared<tkeyedobj>(); });
    }

    // Biome bits 1 sea, 2 beach; beach texture 1 is dry, sea texture 0 has water 4 and
    // texture 2 (sea and beach) water 2.
    void world() {
        loadtiles(2);
        grid(6, 6);
    }
    void show(int c, int r, int tex) { game->g[c][r].tex = ttiletex::list()[size_t(tex)]; }
};

TEST_F(Objects, SectionReadsDefaultsBaseKeysAndKindKeys) {
    tobj::init(text("[objects]\n"
                    "defaultbiomes=0110\n"
                    "defaultwaterlevel=2\n"
                    "new=Keyed\n"
                    "id=7\n"
                    "name=\"Big rock\"\n"
                    "power=9\n"
                    "rescue=2.5\n"
                    "new=dragon\n"      // a kind this build does not know
                    "id=99\n"
                    "name=\"Dragon\"\n"
                    "power=1\n"
                    "defaultwaterlevel=-1\n"
                    "new=keyed\n"
                    "id=8\n"
                    "sortorder=3\n"
                    "allowedbiomes=1\n"
                    "[other]\n"
                    "id=55\n"));
    ASSERT_EQ(tobj::defs().size(), 2u);
    auto a = std::dynamic_pointer_cast<tkeyedobj>(tobj::defs()[0]);
    auto b = std::dynamic_pointer_cast<tkeyedobj>(tobj::defs()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, 7);
    EXPECT_EQ(a->name, "Big rock");
    EXPECT_EQ(a->power, 9);  // the unknown kind's lines did not fall through to it
    EXPECT_FLOAT_EQ(a->rescue, 2.5f);
    EXPECT_EQ(a->allowedbiomes, 6);
    EXPECT_EQ(a->waterlevel, 2);
    EXPECT_EQ(a->seen, (std::vector<std::string>{"new", "id", "name", "power", "rescue"}));
    EXPECT_EQ(b->id, 8);
    EXPECT_EQ(b->sortorder, 3);
    EXPECT_EQ(b->allowedbiomes, 1);
    EXPECT_EQ(b->waterlevel, -1);

    EXPECT_EQ(tobj::find(7), 1);  // 1-based
    EXPECT_EQ(tobj::find(8), 2);
    EXPECT_EQ(tobj::find(99), 0);
    EXPECT_EQ(tobj::findname(7), "Big rock");
    EXPECT_EQ(tobj::findname(55), "");
}

TEST_F(Objects, NewcopyMakesTheDefinitionsClassOnTheTile) {
    world();
    game->tilecenterx = 3;
    game->tilecentery = 40;
    tobj::init(text("[objects]\nnew=keyed\nid=4\nname=\"Post\"\nrescue=1.5\nsortorder=2\npower=5\n"));
    tobjref o = tobj::newcopy(tobj::defs()[0], game->g[2][3], 2, 3, 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<tkeyedobj>(o));
    EXPECT_EQ(o->id, 4);
    EXPECT_EQ(o->name, "Post");
    EXPECT_EQ(o->sortorder, 2);
    EXPECT_EQ(o->ox, 2);
    EXPECT_EQ(o->oy, 3);
    EXPECT_FLOAT_EQ(o->x, game->g[2][3].x + 3);
    EXPECT_FLOAT_EQ(o->y, game->g[2][3].y + 40);
    EXPECT_FLOAT_EQ(game->rescue, 1.5f);
    ASSERT_EQ(game->g[2][3].o.size(), 1u);
    EXPECT_EQ(game->g[2][3].o[0], o);
}

TEST_F(Objects, PlaceableByBiomeWaterAndOccupation) {
    world();
    struct tcase {
        int tex;
        int biomes, waterlevel;
        bool occupied;
        int want;
    };
    const tcase cases[] = {
        {1, 2, 0, false, 1},   // dry beach
        {1, 2, 0, true, 0},    // one object per tile
        {1, 1, 0, false, 0},   // no common biome
        {1, 0, 0, false, 0},   // allowedbiomes 0 never places
        {2, 3, 0, false, 0},   // two watered corners, only dry allowed
        {2, 3, 2, false, 1},   // up to two watered corners
        {2, 3, -1, false, 1},  // at least one watered corner
        {1, 3, -1, false, 0},  // dry refused by a negative level
        {0, 1, -4, false, 1},  // open sea for a sea kind
    };
    for (const auto& c : cases) {
        game->g[2][2].o.clear();
        show(2, 2, c.tex);
        if (c.occupied) putcounter(2, 2);
        tobj def;
        def.allowedbiomes = c.biomes;
        def.waterlevel = c.waterlevel;
        EXPECT_EQ(def.placeable(2, 2), c.want) << "tex " << c.tex << " biomes " << c.biomes << " level " << c.waterlevel;
    }
    tobj def;
    def.allowedbiomes = 3;
    EXPECT_EQ(def.placeable(-1, 0), 0);
    EXPECT_EQ(def.placeable(6, 0), 0);
}

TEST_F(Objects, DestroyTakesTheRescueOffAtOnce) {
    world();
    tobj::init(text("[objects]\nnew=counter\nid=9\nrescue=2.5\n"));
    tobjref a = tobj::newcopy(tobj::defs()[0], game->g[1][1], 1, 1, 0);
    tobjref b = tobj::newcopy(tobj::defs()[0], game->g[1][2], 1, 2, 0);
    EXPECT_FLOAT_EQ(game->rescue, 5.0f);
    a->destroy();
    EXPECT_FLOAT_EQ(game->rescue, 2.5f);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(game->dodestroy, 1);
    EXPECT_EQ(game->g[1][1].o.size(), 1u);  // still listed until the clean-up
    game->g[1][1].cleanup();
    EXPECT_TRUE(game->g[1][1].o.empty());
}

TEST_F(Objects, LoadRecomputesTheTileFromThePosition) {
    game->szx = 60;
    game->szy = 40;
    game->ofsy = 10;
    game->ofsx = -8;
    game->setgridsize(8, 8);
    tobj o;
    o.x = game->g[5][6].x + 20;
    o.y = game->g[5][6].y + 10;
    tstreamref s = tstream::frommemory(std::string());
    o.save(s);
    s->seek(0);
    tobj back;
    back.load(s);
    EXPECT_FLOAT_EQ(back.x, o.x);
    EXPECT_EQ(back.ox, 5);
    EXPECT_EQ(back.oy, 6);
}

TEST_F(Objects, FindtreeAndIskindKnowOnlyBuiltKinds) {
    world();
    auto o = putcounter(1, 1);
    EXPECT_TRUE(tobj::iskind(*o, "counter"));
    EXPECT_FALSE(tobj::iskind(*o, "keyed"));
    EXPECT_FALSE(tobj::iskind(*o, "nosuchkind"));
    EXPECT_EQ(game->g[1][1].findtree(), nullptr);
}

}  // namespace
