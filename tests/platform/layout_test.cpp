// Gadget layout rules: where a gadget goes when its parent changes size.
#include <gtest/gtest.h>

#include "platform/layout.hpp"
#include "platform/types.hpp"

namespace {

TEST(GadgetLayout, EdgesFollowTheParent) {
    // A gadget at 10,20 sized 100x30 inside a 400x300 parent that grows to 600x450.
    const trect base{10, 20, 100, 30};
    struct tcase {
        int32_t edges[4];  // left, right, top, bottom
        trect want;
    } cases[] = {
        {{edge_aligned, edge_free, edge_aligned, edge_free}, {10, 20, 100, 30}},         // untouched
        {{edge_aligned, edge_aligned, edge_aligned, edge_aligned}, {10, 20, 300, 180}},  // stretched
        {{edge_free, edge_aligned, edge_free, edge_aligned}, {210, 170, 100, 30}},       // follows right/bottom
        {{edge_centered, edge_centered, edge_centered, edge_centered}, {15, 30, 150, 45}},  // in proportion
        {{edge_aligned, edge_centered, edge_aligned, edge_free}, {10, 20, 155, 30}},     // left column
        {{edge_centered, edge_aligned, edge_centered, edge_centered}, {15, 30, 295, 45}},  // right column
    };
    for (const auto& c : cases) {
        const trect r = layout_apply(c.edges, base, 400, 300, 600, 450);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
        const trect back = layout_apply(c.edges, base, 400, 300, 400, 300);  // shrinking back restores the base
        EXPECT_EQ(back.x, 10);
        EXPECT_EQ(back.w, 100);
    }
}

TEST(GadgetLayout, ParentSmallerThanTheGadgetGivesZeroSizeNotNegative) {
    const int32_t edges[4] = {edge_aligned, edge_aligned, edge_aligned, edge_free};
    EXPECT_EQ(layout_apply(edges, {50, 0, 300, 10}, 400, 10, 100, 10).w, 0);
}

}  // namespace
