// Animation sidecars with values that are not numbers keep the defaults.
#include <cmath>
#include <fstream>

#include "support/timganim.hpp"
#include "fixtures/supportfixture.hpp"

using Sidecar = tsupportfixture;

TEST_F(Sidecar, SpeedAndCentreThatAreNotFiniteKeepTheirDefaults) {
    struct tcase {
        const char* text;
        float speed, hx, hy;  // hx, hy for a 2-cell strip of 8 x 6 cells
    };
    // The 16 x 6 strip with frames=2 has 8 x 6 cells, so the default centre is (4, 3). Centre
    // values are fractions of a cell: 0.25 gives 2 and 1 gives 6. Each component or speed that is
    // nan, infinite or past float range (1e39) keeps its default.
    const tcase cases[] = {
        {"frames=2\nspeed=nan\ncenter=nan, inf\n", 1.0f, 4.0f, 3.0f},
        {"frames=2\nspeed=1e39\ncenter=1e39, 0.5\n", 1.0f, 4.0f, 3.0f},
        {"frames=2\nspeed=-inf\ncenter=0.25, nan\n", 1.0f, 2.0f, 3.0f},
        {"frames=2\nspeed=0.5\ncenter=0, 1\n", 0.5f, 0.0f, 6.0f},
    };
    int32_t n = 0;
    for (const tcase& c : cases) {
        const std::string name = "strip" + std::to_string(n++);
        // The sidecar shares the picture's base name with a .txt extension.
        std::ofstream(temp(name + ".txt")) << c.text;
        const std::string png = savepicture(name + ".png", 16, 6, [](int32_t, int32_t, uint8_t* p) { p[3] = 255; });
        timganim2 a;
        a.loadimg(png, 0);
        ASSERT_TRUE(a.img) << c.text;
        EXPECT_FLOAT_EQ(a.speed, c.speed) << c.text;
        EXPECT_FLOAT_EQ(a.img->hx, c.hx) << c.text;
        EXPECT_FLOAT_EQ(a.img->hy, c.hy) << c.text;
        // After several updates the frame must still be a finite number in the range [0, 2).
        for (int32_t k = 0; k < 5; ++k) a.updt();
        EXPECT_TRUE(std::isfinite(a.frame)) << c.text;
        EXPECT_TRUE(a.frame >= 0 && a.frame < 2) << c.text;
    }
}
