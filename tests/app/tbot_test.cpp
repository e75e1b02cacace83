// The scripted castaway's memory of tiles it gave up on.
#include <gtest/gtest.h>

#include "app/tbot.hpp"
#include "fixtures/worldfixture.hpp"

namespace {

class GiveUps : public tworldtest {};

TEST_F(GiveUps, ATileGivenUpIsForgottenAfterADayOfTheWorldsClock) {
    game->days = 3;
    game->time = 40000;
    tgiveups tiles;
    tiles.insert({4, 5});
    EXPECT_EQ(tiles.count({4, 5}), 1u);
    EXPECT_EQ(tiles.count({5, 4}), 0u);
    game->days = 4;
    game->time = 39995;  // a tick short of a day later
    EXPECT_EQ(tiles.count({4, 5}), 1u);
    game->time = 40000;
    EXPECT_EQ(tiles.count({4, 5}), 0u) << "the island may have changed around it";
    tiles.insert({7, 7});
    EXPECT_EQ(tiles.size(), 1u) << "what was forgotten is dropped, so a long run stays small";
}

}  // namespace
