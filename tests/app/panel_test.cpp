// The options panel's bottom row at any width.
#include <gtest/gtest.h>

#include <cmath>

#include "app/tcontrol.hpp"
#include "fixtures/appfixture.hpp"
#include "support/tcombo.hpp"
#include "support/twin.hpp"

namespace {

class Panel : public tappfixture {
protected:
    void SetUp() override {
        tappfixture::SetUp();
        buildmain();
        control = std::make_shared<tcontrol>();
    }

    // Left and right edge of a gadget once its window's inner width went from `then` to
    // `now`: an aligned edge keeps its distance to the window's same edge, a centred one
    // moves in proportion.
    std::pair<int32_t, int32_t> edgesat(tgadget g, int32_t then, int32_t now) {
        const tgadgetrec& r = hl().gadget(g);
        auto scaled = [&](int32_t v) { return int32_t(std::lround(double(v) * now / then)); };
        const int32_t left = r.layout[0] == edge_aligned ? r.x : scaled(r.x);
        const int32_t right = r.layout[1] == edge_aligned ? now - (then - (r.x + r.w)) : scaled(r.x + r.w);
        return {left, right};
    }
};

}  // namespace

TEST_F(Panel, SoundAndLanguageRowsSpanTheWidthAtAnyWidth) {
    const int32_t then = control->w->cw;
    const std::pair<tgadget, tgadget> rows[] = {{control->soundlab, control->soundcombo->g},
                                                {control->langlab, control->langcombo->g}};
    for (const int32_t now : {then, 500, 900, 1600}) {
        for (const auto& [label, list] : rows) {
            const auto [lleft, lright] = edgesat(label, then, now);
            const auto [cleft, cright] = edgesat(list, then, now);
            EXPECT_EQ(lleft, 0) << now;
            EXPECT_EQ(cleft, lright) << now;
            EXPECT_EQ(cright, now) << "the list takes the rest of its own row, " << now;
            EXPECT_GE(cright - cleft, now * 2 / 3) << now;
        }
    }
}
