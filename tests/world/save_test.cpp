// The save file: record bytes, a world that comes back whole, damaged files refused untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <typeinfo>

#include "app/startup.hpp"
#include "creatures/tillness.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tnpcastar.hpp"
#include "creatures/tnpcbird.hpp"
#include "creatures/tplayerobj.hpp"
#include "creatures/tplayerstate.hpp"
#include "fixtures/playerfixture.hpp"
#include "fixtures/savefixture.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "items/tmeth.hpp"
#include "items/titemclothing.hpp"
#include "items/titemfood.hpp"
#include "items/titemseed.hpp"
#include "items/titemtorch.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/tev.hpp"
#include "support/timgpool.hpp"
#include "support/tkeybind.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "world/tcam.hpp"
#include "world/train.hpp"

namespace {

class SaveGame : public tsavefixture {};

// The bytes writefloat gives for v, so expected records follow the stream's own float form.
tbytes floatbytes(float v) {
    tstreamref s = tstream::frommemory(std::string());
    s->writefloat(v);
    return s->bytes();
}

// Concatenates byte runs in the order given.
tbytes join(std::initializer_list<tbytes> parts) {
    tbytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- Records against the bytes the format lays down

class SaveRecord : public tplayertest {};

// Each case writes one record to a fresh memory stream and compares bytes. floatbytes and f24bytes
// supply encoded values, so only the fixed bytes are listed by hand.
TEST_F(SaveRecord, EdgeCasesGiveTheFormatsBytes) {
    readblock();
    auto p = makeplayer(3, 4);
    p->rot = 350;
    player->meter(tplayerobj::mhealth).pos = 80;

    ttileobj tile;
    tile.x = 64;
    tile.y = 128;
    tile.revealed = 1;
    tile.flips = 3;
    tile.tex = ttiletex::list()[beach];

    tnpcbird bird;
    bird.x = 10;
    bird.y = 20;
    bird.grot = 359.7f;
    bird.growth = 1;
    bird.tox = 2, bird.toy = 3, bird.time = 5;

    train rain;
    rain.usethunder = 0;
    rain.time = 1;
    rain.dir = -3;

    tinventory chest;
    chest.reset(4, 3);

    // The five need meters in record order: health at the 80 set above, the others as makeplayer
    // leaves them.
    const tbytes needs = join({f24bytes(80), f24bytes(100), f24bytes(100), f24bytes(20), f24bytes(100)});
    const struct {
        const char* what;
        std::function<tbytes()> record;
        tbytes expected;
    } cases[] = {
        {"revealed tile turned three times: flags 7", [&] {
             tstreamref s = tstream::frommemory(std::string());
             tile.savetile(s);
             return s->bytes();
         },
         join({floatbytes(64), floatbytes(128), {7, beach}})},
        // Alive, the light off, 350 degrees is the seventh eighth (bits 2 to 4).
        {"castaway facing 350 degrees", [&] { return recordof(*p); },
         join({floatbytes(p->x), floatbytes(p->y), {4, 2, 1, 0, 0, 0, 0, 0, 0, 0}, {1 + 4 * 7, 0}, needs, {0, tstatewalk::sitdelay}})},
        {"bird circling left: 0", [&] { bird.dir = -1; return recordof(bird); },
         join({floatbytes(10), floatbytes(20), {0, 0xE7, 0x02}, f24bytes(1), {2, 3, 5, 0}})},
        {"bird circling right: 1", [&] { bird.dir = 1; return recordof(bird); },
         join({floatbytes(10), floatbytes(20), {0, 0xE7, 0x02}, f24bytes(1), {2, 3, 5, 1}})},
        {"rain direction -3: var 7", [&] { return recordof(rain); }, {0, 1, 7}},
        {"empty 4 x 3 inventory", [&] { return recordof(chest); },
         {4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The bird cases set dir inside their lambdas, so each one holds whichever runs first.
    for (const auto& c : cases) EXPECT_EQ(c.record(), c.expected) << c.what;
}

// 350 degrees is kept only as its eighth: 350 / 45 = 7.8 keeps 7, which reads back as 7 x 45 =
// 315. rot is zeroed before loading, so the value must come from the record.
TEST_F(SaveRecord, FacingAndCirclingComeBackAsTheFormatKeepsThem) {
    readblock();
    auto p = makeplayer(3, 4);
    p->rot = 350;
    tstreamref s = tstream::frommemory(recordof(*p));
    p->rot = 0;
    p->load(s);
    EXPECT_FALSE(s->bad());
    EXPECT_FLOAT_EQ(p->rot, 315);

    // Circling directions -1 and 1 must each come back from their stored form.
    for (int32_t dir : {-1, 1}) {
        tnpcbird bird;
        bird.dir = dir;
        bird.tox = 2, bird.toy = 3;
        tstreamref b = tstream::frommemory(recordof(bird));
        tnpcbird back;
        back.load(b);
        EXPECT_FALSE(b->bad());
        EXPECT_EQ(back.dir, dir);
    }
}



// After three days of play and an illness, the file must load into a new world whose description
// matches the old one and whose own save is the same file byte for byte.
TEST_F(SaveGame, ThreeDaysOfPlayComeBackByteForByteAndObjectForObject) {
    island(40, 11);
    furnish();
    live(3);
    ASSERT_TRUE(player->alive);
    player->setillness(player->illnessdefs.back()->id);
    const tbytes first = saved();
    const std::vector<std::string> before = describe();
    const std::shared_ptr<tplayerobj> oldplayer = player;

    ASSERT_EQ(game->load(tstream::frommemory(first)), 1);
    EXPECT_NE(player, oldplayer) << "a new world, not the old one patched";
    EXPECT_EQ(difference(describe(), before), "");
    EXPECT_EQ(saved(), first);
    EXPECT_EQ(game->meth->d.size(), 1u) << "the loaded game is played: only the play mode is on the stack";
    EXPECT_EQ(tinventory::drag().dragsource, nullptr);
}

// Both files hold a castaway that is dead in, or still naming, the sleeping state, and the loader
// must give the dead state. The game loads at the sleep rate, yet three updates must bring the
// tick rate back to awake. Each case runs on the world the previous load made.
TEST_F(SaveGame, ADeadCastawayLoadsDeadWithTheClockAtTheWakingRate) {
    island(40, 11);
    struct tcase {
        const char* file;
        std::function<void()> kill;
    };
    const tcase cases[] = {
        {"died in its sleep",
         [] {
             player->setstate(tplayerobj::ssleep);
             player->meter(tplayerobj::mhealth).pos = -1;
             player->postupdt();
         }},
        {"dead, yet naming the sleeping state",
         [&] {
             player->alive = 0;
             player->currentstate = player->playerstates[tplayerobj::ssleep];
         }},
    };
    for (const tcase& c : cases) {
        SCOPED_TRACE(c.file);
        c.kill();
        const tbytes file = saved();
        tickrate = sleeprate;  // the game that loads it is asleep
        ASSERT_EQ(game->load(tstream::frommemory(file)), 1);
        EXPECT_EQ(player->alive, 0);
        EXPECT_EQ(player->currentstate, player->playerstates[tplayerobj::sdead]);
        for (int32_t k = 0; k < 3; ++k) game->updt();
        EXPECT_EQ(tickrate, awakerate);
    }
}

// The search looks for six empty tiles in a row where definition 30 can go, an empty tile under
// the second one whose biome allows definition 31, and the castaway off both rows.
TEST_F(SaveGame, AChestsThingsAndAWateredNetworkComeBack) {
    island(40, 11);
    auto chest = std::dynamic_pointer_cast<tchestobj>(placenear(45));
    ASSERT_TRUE(chest);
    for (int32_t id : {itemof<titemtorch>(), itemof<titemfood>(), itemof<titemfood>()}) chest->inventory->add(id);
    // A river piece of its own for a sluice, three channels from it, one more past a gap, and
    // a field beside the first channel: "S###.#" over ".F....".
    int32_t c = player->ox, r = player->oy;
    ASSERT_TRUE(game->nearesttile(c, r, [&](int32_t i, int32_t j) {
        for (int32_t k = 0; k < 6; ++k)
            if (!game->ingrid(i + k, j) || !game->g[i + k][j].o.empty() || !def(30)->placeable(i + k, j)) return false;
        if (!game->ingrid(i + 1, j + 1) || !game->g[i + 1][j + 1].o.empty()) return false;
        if (!(game->g[i + 1][j + 1].tex->biomes & def(31)->allowedbiomes)) return false;
        return player->oy < j || player->oy > j + 1;
    }));
    tobj::newcopy(def(20), game->g[c][r], c, r, 0);
    for (int32_t k : {0, 1, 2, 3, 5}) tobj::newcopy(def(30), game->g[c + k][r], c + k, r, 0);
    ASSERT_EQ(def(31)->placeable(c + 1, r + 1), 1);
    tobj::newcopy(def(31), game->g[c + 1][r + 1], c + 1, r + 1, 0);
    auto watered = [&](int32_t k) { return game->g[c + k][r].o.back()->active; };
    // Tiles 0, 1 and 3 are watered, while tile 5, past the empty tile 4, is not; the same must
    // hold after the reload.
    EXPECT_EQ(std::vector<int32_t>({watered(0), watered(1), watered(3), watered(5)}), std::vector<int32_t>({1, 1, 1, 0}));

    const tbytes first = saved();
    const std::vector<std::string> before = describe();
    ASSERT_EQ(game->load(tstream::frommemory(first)), 1);
    EXPECT_EQ(difference(describe(), before), "");
    EXPECT_EQ(saved(), first);
    EXPECT_EQ(std::vector<int32_t>({watered(0), watered(1), watered(3), watered(5)}), std::vector<int32_t>({1, 1, 1, 0}));
    EXPECT_EQ(game->g[c][r].o.back()->id, obj_sluice);
    auto back = std::dynamic_pointer_cast<tchestobj>(game->g[chest->ox][chest->oy].o.back());
    ASSERT_TRUE(back);
    // A reloaded chest is a new object on the same tile.
    EXPECT_NE(back, chest);
    EXPECT_NE(back->inventory->find(itemof<titemtorch>()), 0);
    EXPECT_EQ(back->inventory->freespace(), 4) << "three things, in the cells they had";
}

// With autosave on, three days leave only the two newest day files, and the newest loads at day 4.
TEST_F(SaveGame, TheDayChangeSavesAndKeepsTheTwoNewest) {
    island(30, 5);
    settings.autosave = 1;
    live(3);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"auto0003.gam", "auto0004.gam"}));
    EXPECT_EQ(game->loadfile("auto0004.gam"), 1);
    EXPECT_EQ(game->days, 4);
}

// Where a record stands in a file: the byte after the object's id.
size_t findrecord(const tbytes& file, const tobj& o) {
    // Saves the object again and searches the file for those exact bytes, taking the first match.
    // A failed search is reported and the file's size is returned.
    const tbytes rec = [&] {
        tstreamref s = tstream::frommemory(std::string());
        const_cast<tobj&>(o).save(s);
        return s->bytes();
    }();
    const auto at = std::search(file.begin(), file.end(), rec.begin(), rec.end());
    EXPECT_NE(at, file.end());
    return static_cast<size_t>(at - file.begin());
}

// The file with `cut` bytes at `at` replaced by the var form of v.
tbytes splice(tbytes file, size_t at, size_t cut, int32_t v) {
    tstreamref s = tstream::frommemory(std::string());
    writevint(s, v);
    file.erase(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + cut));
    file.insert(file.begin() + static_cast<long>(at), s->bytes().begin(), s->bytes().end());
    return file;
}

// Each damaged file must make load return 0 and leave the running game as it was: the same
// castaway object, the generator's n1, the same save bytes and the same description.
TEST_F(SaveGame, DamagedFilesAreRefusedAndTheGameGoesOnUntouched) {
    island(16, 3);
    furnish();
    live(1);
    // A walker on its way, and a bird, to damage their records.
    std::shared_ptr<tnpcastar> walker;
    std::shared_ptr<tnpcbird> bird;
    for (const auto& a : game->npcs) {
        if (auto w = std::dynamic_pointer_cast<tnpcastar>(a); w && !walker) walker = w;
        if (auto b = std::dynamic_pointer_cast<tnpcbird>(a); b && !bird) bird = b;
    }
    ASSERT_TRUE(walker && bird);
    // Two path points make the path's count the single byte 2 checked below.
    walker->path = {{walker->ox, walker->oy}, {walker->ox, walker->oy}};
    player->setillness(player->illnessdefs.back()->id);
    const size_t ill = player->currentillness.size();
    // A count under 128 keeps the illness count to the one byte the offsets below assume.
    ASSERT_TRUE(ill >= 1 && ill < 128);
    tobjref site, tent;
    for (const auto& column : game->g)
        for (const auto& t : column)
            for (const auto& o : t.o) {
                if (o->id == obj_site) site = o;
                if (o->id == 40) tent = o;
            }
    ASSERT_TRUE(site && tent);

    const tbytes good = saved();
    // Where the fields stand: each class's record begins with its parent's.
    auto partsize = [](const std::function<void(const tstreamref&)>& part) {
        tstreamref s = tstream::frommemory(std::string());
        part(s);
        return static_cast<size_t>(s->size());
    };
    // The header is the seed followed by six var ints, the last two being the 16 by 16 grid size,
    // so header - 2 is the first of those size bytes.
    const size_t header = partsize([](const tstreamref& s) {
        s->writeint(game->seed);
        for (int32_t v : {game->time, game->days, game->rescuetime, game->msgcasted, 16, 16}) writevint(s, v);
    });
    const size_t castaway = findrecord(good, *player);
    const size_t inventory = castaway + 8;
    const size_t flags = inventory + recordof(*player->inventory).size();
    const size_t illness = flags + 2;                   // the count is one byte: then an id
    const size_t state = illness + ill * 9 + 15;        // after the illnesses and the five needs
    // The walker's path follows its tnpcalive part and the bird's target follows its tnpcobj part,
    // each part measured by saving it alone.
    const size_t path = findrecord(good, *walker) + partsize([&](const tstreamref& s) { walker->tnpcalive::save(s); });
    const size_t target = findrecord(good, *bird) + partsize([&](const tstreamref& s) { bird->tnpcobj::save(s); });
    const size_t materials = findrecord(good, *site) + 8 + 1;
    // These checks confirm the offsets land on known bytes before any are damaged: the id before
    // the castaway, the illness count, the walker's two-point path and the site's count of 4.
    ASSERT_EQ(good[castaway - 1], obj_player);
    ASSERT_EQ(good[illness - 1], ill);
    ASSERT_EQ(good[path], 2);
    ASSERT_EQ(good[materials], 4);

    auto with = [&](size_t at, uint8_t v) {
        tbytes f = good;
        f[at] = v;
        return f;
    };
    // Each case damages a copy of the good file at one place. Spliced values lie far beyond any
    // grid size, list length or file size.
    std::vector<std::pair<std::string, tbytes>> cases = {
        {"trailing garbage", join({good, {0}})},
        {"a grid of 0 columns", splice(good, header - 2, 1, 0)},
        {"a grid of 1001 columns", splice(good, header - 2, 1, 1001)},
        {"a texture beyond the list", with(header + 9, 200)},
        {"a tile off its place", with(header + 3, 0x7F)},
        {"an object id without a definition", with(castaway - 1, 99)},
        {"an item id without a definition", with(inventory + 2, 250)},
        {"an illness id without a definition", with(illness, 250)},
        {"a state beyond the list", with(state, 9)},
        {"an inventory larger than the file", splice(good, inventory, 1, 100000)},
        {"a material list longer than the file", splice(good, materials, 1, 1000000)},
        {"a path longer than the file", splice(good, path, 1, 5000000)},
        {"a path off the grid", splice(good, path + 1, 1, 5000)},
        {"a bird's target off the grid", splice(good, target, 1, 5000)},
        {"a tent off the grid", splice(good, findrecord(good, *tent) + 8, 1, 5000)},
    };
    // Every truncated file, from empty to one byte short, must also be refused.
    for (size_t k = 0; k < good.size(); ++k) cases.push_back({"cut after " + std::to_string(k) + " bytes", tbytes(good.begin(), good.begin() + static_cast<long>(k))});

    const std::vector<std::string> before = describe();
    const std::shared_ptr<tplayerobj> castawaybefore = player;
    // A copy of the generator, so the test can show that a refused load draws no random numbers.
    const trnd generator = *rnd;
    for (const auto& [what, file] : cases) {
        // ASSERT stops at the first file that is accepted or leaves a trace, rather than reporting
        // once for every cut.
        ASSERT_EQ(game->load(tstream::frommemory(file)), 0) << what;
        ASSERT_EQ(player, castawaybefore) << what;
        ASSERT_EQ(rnd->n1, generator.n1) << what;
        ASSERT_EQ(saved(), good) << what;
        ASSERT_EQ(difference(describe(), before), "") << what;
    }
    EXPECT_EQ(game->load(tstream::frommemory(good)), 1) << "the undamaged file loads";
}

// A quick save keeps the previous one as .bak. A write that fails must return 0 and leave both
// existing saves as they were.
TEST_F(SaveGame, AFailedWriteKeepsTheOldSaveAndSaysSo) {
    island(30, 2);
    ASSERT_EQ(game->savefile("quick.gam", 1, true), 1);
    const std::string first = content("quick.gam");
    EXPECT_EQ(content("quick.gam.bak"), "(none)") << "nothing to keep yet";
    live(1);
    ASSERT_EQ(game->savefile("quick.gam", 1, true), 1);
    EXPECT_EQ(content("quick.gam.bak"), first) << "the previous quick save is kept";
    const std::string second = content("quick.gam");

    // A folder holding a copy of the second save, then set to read and enter only (0555), so a
    // non-root user cannot write into it.
    std::filesystem::create_directory("locked");
    std::filesystem::copy_file("quick.gam", "locked/quick.gam");
    ::chmod("locked", 0555);
    const bool root = ::geteuid() == 0;  // root writes into any folder
    // The full-disk case turns ondiskfull's flag into the 0 or 1 the loop expects. Running as
    // root, the locked case returns 0 without trying to write.
    const std::pair<const char*, std::function<int32_t()>> cases[] = {
        {"a folder that does not exist", [] { return game->savefile("gone/quick.gam", 1, true); }},
        {"a full disk", [] { return ondiskfull([] { return game->savefile("quick.gam", 1, true) != 0; }) ? 1 : 0; }},
        {"a folder that takes no writes", [root] { return root ? 0 : game->savefile("locked/quick.gam", 1, true); }},
    };
    // After each failure both the quick save and the locked copy must still hold the second save;
    // the folder's write permission is restored after the loop.
    for (const auto& [what, write] : cases) {
        EXPECT_EQ(write(), 0) << what;
        EXPECT_EQ(content("quick.gam"), second) << what;
        EXPECT_EQ(content("locked/quick.gam"), second) << what;
    }
    ::chmod("locked", 0755);
}

}  // namespace
