// River courses: 1 to 4 heads from the source, bounded turning, a mouth at water or the edge.
#include "fixtures/worldfixture.hpp"
#include "support/trnd.hpp"

namespace {

class Rivers : public tworldtest {
protected:
    // One piece the walk laid down: its definition id, tile and rotation in degrees.
    struct tplaced {
        int32_t id, c, r, rot;
    };
    std::vector<tplaced> placed;
    std::vector<triverpiece> pieces;

    void SetUp() override {
        tworldtest::SetUp();
        loadtiles(2);  // texture 0 open sea, texture 1 dry beach
        const int32_t turns[] = {0, -1, 1, 0};  // straight, left, right, then the mouth
        for (int32_t k = 0; k < 4; ++k) {
            // Pieces get ids 1 to 4, so placements can be told apart by id; id 4, with no turn, is
            // the mouth.
            auto def = std::make_shared<tcountobj>();
            def->id = k + 1;
            pieces.push_back({def, turns[k]});
        }
    }

    void land(int w, int h, int tex) {
        grid(w, h);
        for (auto& column : game->g)
            for (auto& t : column) t.tex = ttiletex::list()[size_t(tex)];
    }

    // Starts a walk at (c, r) and logs every piece in the order riverwalk hands it out, copying it
    // onto its tile as it goes.
    void walk(int c, int r) {
        placed.clear();
        game->riverwalk(c, r, pieces, 1, [&](const tobjref& def, int32_t pc, int32_t pr, int32_t rot) {
            tobj::newcopy(def, game->g[pc][pr], pc, pr, 0);
            placed.push_back({def->id, pc, pr, rot});
        });
    }
};

// On an all-sea grid every head meets water at once, so each placement is a mouth one step from
// the source. Distinct rotations show that no two heads leave the same way. Tile objects are
// cleared for each seed, so each walk starts on an empty grid.
TEST_F(Rivers, HeadsFacingWaterEndAtOnceWithAMouth) {
    land(9, 9, 0);
    for (uint32_t seed = 0; seed < 20; ++seed) {
        rnd->rndseed(int32_t(seed));
        for (auto& column : game->g)
            for (auto& t : column) t.o.clear();
        walk(4, 4);
        ASSERT_GE(placed.size(), 1u);
        ASSERT_LE(placed.size(), 4u);
        std::set<int32_t> rots;
        for (const auto& p : placed) {
            EXPECT_EQ(p.id, 4);
            EXPECT_EQ(std::abs(p.c - 4) + std::abs(p.r - 4), 1);
            rots.insert(p.rot);
        }
        EXPECT_EQ(rots.size(), placed.size());  // every head leaves another way
    }
}

TEST_F(Rivers, CoursesTurnBackBeforeTurningAgainAndReachTheEdge) {
    land(40, 40, 1);
    for (uint32_t seed = 0; seed < 30; ++seed) {
        rnd->rndseed(int32_t(seed));
        for (auto& column : game->g)
            for (auto& t : column) t.o.clear();
        walk(20, 20);
        int32_t sum = 0, courses = 0;
        const tplaced* prev = nullptr;
        for (const auto& p : placed) {
            if (prev && prev->id != 4) {
                // Each piece lies one tile on from the previous one, in the previous direction
                // after that piece's turn.
                int32_t d = (prev->rot / 90 + pieces[size_t(prev->id - 1)].turn + 4) % 4;
                // Index 0 is up (row - 1), then right, down and left.
                const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
                EXPECT_EQ(p.c, prev->c + dc[d]);
                EXPECT_EQ(p.r, prev->r + dr[d]);
                EXPECT_EQ(p.rot, d * 90);
            }
            if (p.id == 4) {
                ++courses;
                // The turn sum restarts with each course, since every course ends in a mouth.
                sum = 0;
                EXPECT_TRUE(p.c == 0 || p.r == 0 || p.c == 39 || p.r == 39) << p.c << "," << p.r;
            } else {
                sum += pieces[size_t(p.id - 1)].turn;
                EXPECT_GE(sum, -1);
                EXPECT_LE(sum, 1);
                EXPECT_TRUE(p.c > 0 && p.r > 0 && p.c < 39 && p.r < 39);
            }
            prev = &p;
        }
        EXPECT_GE(courses, 1);
        EXPECT_LE(courses, 4);
    }
}

// From the corner tile only mouths are laid, and each one lies inside the 10 by 10 grid.
TEST_F(Rivers, SourceOnTheBorderStaysInsideTheGrid) {
    land(10, 10, 1);
    rnd->rndseed(3);
    walk(0, 0);
    for (const auto& p : placed) {
        EXPECT_EQ(p.id, 4);
        EXPECT_TRUE(game->ingrid(p.c, p.r));
    }
}

}  // namespace
