// Saves made by earlier builds keep loading: each comes back with its castaway and its objects,
// and saving it again gives the same bytes. A change of the format needs a converter for these.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "fixtures/savefixture.hpp"
#include "objects/ttreeobj.hpp"
#include "world/tgame.hpp"

namespace {

class OldSaves : public tsavefixture {
protected:
    // The objects of the world by definition id, as "id:count" in rising id order.
    static std::string kinds() {
        std::map<int32_t, int32_t> counts;
        auto add = [&](const ttileobj& t) {
            for (const auto& o : t.o)
                if (o && o->id != 0 && !o->destroyed) ++counts[o->id];
        };
        for (const auto& column : game->g)
            for (const auto& t : column) add(t);
        add(game->bucket);
        std::string out;
        for (const auto& [id, n] : counts) out += (out.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(n);
        return out;
    }
};

// What each save held when it was made (the trees and animals as sandreef-sim counted them).
struct toldsave {
    const char* file;    // below tests/data/saves/, or unpacked by the build when compressed
    int32_t size;        // columns and rows
    int32_t ox, oy;      // the castaway's tile
    bool alive;
    int32_t trees, animals;
    const char* kinds;   // kinds() of the loaded world
};

std::string savepath(const std::string& file) {
    const std::string packed = std::string(SANDREEF_SOURCE_DIR) + "/tests/data/saves/" + file;
    return file_type(packed) == 1 ? packed : std::string(SANDREEF_UNPACKED_SAVES) + "/" + file;
}

}  // namespace

TEST_F(OldSaves, LoadWithTheirCastawayAndObjectsAndSaveAgainByteForByte) {
    const toldsave saves[] = {
        // sandreef-sim --size 100 --seed 1 --days 0: the island as generated.
        {"fresh100_seed1.gam", 100, 83, 57, true, 362, 25,
         "1:78 2:60 3:155 4:69 20:33 21:29 22:28 23:2 60:3 61:8 62:2 63:8 64:3 65:1 100:1 104:12 105:1 125:1"},
        // sandreef-sim --size 40 --seed 7 --days 3: nobody looked after the castaway.
        {"island40_seed7_day3.gam", 40, 20, 13, false, 33, 10,
         "1:19 2:7 3:7 20:34 21:16 22:16 23:4 60:1 61:3 62:1 63:3 65:2 100:1 104:5 105:1 125:1"},
        // sandreef-sim --size 80 --seed 4 --days 16 --soak: the scripted castaway has built a
        // tent, a bonfire (burning), a chest, a sluice, channels, a corn field and a sign.
        {"built80_seed4_day16.gam", 80, 42, 43, true, 264, 17,
         "1:67 2:61 3:121 4:15 20:84 21:58 22:56 23:4 30:2 31:1 40:2 45:2 46:1 50:1 60:7 61:4 62:4 63:1 64:1 "
         "100:1 103:1 104:10 105:1 108:1 109:1 117:1 125:1"},
        // sandreef-sim --size 1000 --seed 7 --days 0, kept as island1000_seed7.tar.xz.
        {"island1000_seed7.gam", 1000, 327, 652, true, 48872, 250,
         "1:3193 2:3686 3:26390 4:15603 20:690 21:415 22:417 23:3 60:33 61:34 62:57 63:49 64:40 65:37 100:1 "
         "104:125 105:1 125:1"},
    };
    for (const auto& s : saves) {
        SCOPED_TRACE(s.file);
        const std::string path = savepath(s.file);
        const std::string bytes = content(path);
        ASSERT_EQ(game->loadfile(path), 1);
        EXPECT_EQ(game->columns(), s.size);
        EXPECT_EQ(game->rows(), s.size);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->ox, s.ox);
        EXPECT_EQ(player->oy, s.oy);
        EXPECT_EQ(game->playeralive(), s.alive);
        EXPECT_EQ(game->treecount, s.trees);
        EXPECT_EQ(tnpcobj::livingcount(), s.animals);
        EXPECT_EQ(kinds(), s.kinds);
        const tbytes again = saved();
        EXPECT_TRUE(std::string(again.begin(), again.end()) == bytes) << "saved again: " << again.size()
                                                                      << " bytes, the old save " << bytes.size();
    }
}
