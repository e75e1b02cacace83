// The words of the day counter and of the clock's tooltip.
#include "world/trender.hpp"
#include "fixtures/worldfixture.hpp"

using DisplayTexts = tworldtest;

TEST_F(DisplayTexts, DayAndClockWordsComeFromTheCastawaysBlock) {
    game->init(text("[objects]\nnew=rock\nmsgday=\"Wrong \"\nnew=player\nid=100\n"
                    "msgday=\"Day \"\nmsgtime=\"Time \"\nnew=rock\nmsgtime=\"Wrong \"\n"));
    const tdrawhooks hooks = drawhooks();
    drawhooks() = tdrawhooks();
    EXPECT_EQ(hooks.msgday, "Day ");
    EXPECT_EQ(hooks.msgtime, "Time ");
}
