// The soak's invariants: a sound world passes, and each kind of damage is named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/tinvariants.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "fixtures/savefixture.hpp"
#include "fixtures/worldfixture.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/ttreeobj.hpp"

namespace {

// Each test starts from a 6 by 6 grid with the objects put on tiles 1,1 and 4,2. The damage rows
// below move or corrupt the first object listed on those tiles.
class Invariants : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        grid(6, 6);
        putcounter(1, 1);
        putcounter(4, 2);
    }
    // An object of a kind with no definition of its own, made as the game copies one.
    template <class T>
    static std::shared_ptr<T> put(int32_t c, int32_t r) {
        return std::static_pointer_cast<T>(tobj::newcopy(std::make_shared<T>(), game->g[c][r], c, r, 0));
    }
    // Joins every line that check returns, one per line. An empty string means nothing was
    // reported, and a single find can search all the messages.
    static std::string report() {
        std::string all;
        for (const auto& line : tinvariants::check()) all += line + "\n";
        return all;
    }
};

TEST_F(Invariants, ASoundWorldPasses) { EXPECT_EQ(report(), ""); }

TEST_F(Invariants, EachDamageIsNamed) {
    // Each row breaks one thing and names a fragment of the report line it must cause. For
    // example, adding 3 * 64 to y moves the object on 4,2 to a position that maps to row 5.
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* says;
    } rows[] = {
        {"listed on another tile", [] { game->g[1][1].o[0]->ox = 2; }, "lies on tile 1,1 but names tile 2,1"},
        {"placed elsewhere", [] { game->g[4][2].o[0]->y += 3 * 64; }, "lies on tile 4,2 but its position maps to 4,5"},
        {"no place at all", [] { game->g[4][2].o[0]->x = std::numeric_limits<float>::quiet_NaN(); }, "not a number"},
        {"a tree too many counted", [] { game->treecount += 1; }, "the tree count is 1, the grid holds 0"},
        {"materials no site lacks", [] { game->addallmaterial(3, 2); }, "the outstanding materials are{ 3:2 } but the sites lack{ }"},
        {"light nothing gives", [] { game->g[2][3].light = 40; }, "tile 2,3 has light 40, its lights give 0"},
        {"warmth left behind", [] { game->setwarmth(3, 3, 2, 10, 1); }, "tile 3,3 has warmth 10"},
        {"a search's marks", [] { game->g[5][0].queued = 1; }, "tile 5,0 keeps path search marks"},
        {"water without a sluice", [] { put<tirrigationobj>(2, 4)->active = 1; }, "on tile 2,4 carries water no sluice feeds"},
        {"a chest left open", [] { put<tchestobj>(3, 4)->active = 1; }, "on tile 3,4 is open but not the open chest"},
        {"a broken thing kept", [] {
             // The chest's inventory keeps an item that is marked destroyed, which the check
             // reports as a broken item kept.
             auto chest = put<tchestobj>(3, 4);
             chest->inventory->g[1][1] = std::make_shared<titem>();
             chest->inventory->g[1][1]->destroyed = 1;
         }, "on tile 3,4 keeps a broken"},
        {"a rescue that stays", [] { game->rescue = 0.5f; }, "the rescue total is 0.5"},
        {"thirst beyond reason", [] {
             player = std::make_shared<tplayerobj>();
             player->meter(tplayerobj::mthirst).pos = std::numeric_limits<float>::infinity();
         }, "thirst is not a number"},
    };
    for (const auto& row : rows) {
        // Each row on a world of its own.
        TearDown();
        SetUp();
        row.damage();
        // Only part of the message is matched, and the whole report is printed when it is missing.
        EXPECT_NE(report().find(row.says), std::string::npos) << row.name << ":\n" << report();
    }
}

// Uses the save fixture. anytree walks the grid column by column and returns the first tree on any
// tile, or null when there is none.
class InvariantsRoundTrip : public tsavefixture {
protected:
    static std::shared_ptr<ttreeobj> anytree() {
        for (const auto& column : game->g)
            for (const auto& t : column)
                for (const auto& o : t.o)
                    if (auto tree = std::dynamic_pointer_cast<ttreeobj>(o)) return tree;
        return nullptr;
    }
};

TEST_F(InvariantsRoundTrip, AnIslandComesBackAsSavedAndAWorldNoSaveCanHoldIsNamed) {
    island(20, 3);
    std::vector<std::string> out;
    tinvariants::roundtrip(out);
    // A freshly made island must come back with nothing reported.
    EXPECT_TRUE(out.empty()) << out.front();

    // Written as it stands, then refused by the loader.
    const auto tree = anytree();
    ASSERT_TRUE(tree);
    // A growth of -1 is written as it stands. out is not cleared between calls, but it was empty
    // after the first one, so a size of 1 counts only this refusal.
    tree->growth = -1;
    tinvariants::roundtrip(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("is refused on loading"), std::string::npos) << out[0];
}

}  // namespace
