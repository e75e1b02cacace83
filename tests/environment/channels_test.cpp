// Channel hand-out over every channel count, not only powers of two.
#include <algorithm>

#include "environment/tsnd.hpp"
#include "support/tsndpool.hpp"
#include "fixtures/supportfixture.hpp"

namespace {

class SoundChannels : public tsupportfixture {
protected:
    void SetUp() override {
        tsupportfixture::SetUp();
        sndpool = std::make_shared<tsndpool>();
        snd = std::make_shared<tsnd>();
        // One second of sound: every voice stays busy for the whole test.
        smp.smp = sndpool->load(savewav("beep.wav", 11025), 0);
        ASSERT_TRUE(smp.smp);
    }

    tsmp smp;
};

}  // namespace

TEST_F(SoundChannels, EveryChannelIsUsedInTurnWhateverTheCount) {
    for (const int32_t count : {3, 5, 6, 12, 32}) {
        snd->init(count);
        std::vector<int32_t> uses(static_cast<size_t>(count), 0);
        std::vector<int32_t> order;
        // Twice round: the first round finds free channels, the second takes over busy ones.
        for (int32_t k = 0; k < 2 * count; ++k) {
            ASSERT_EQ(snd->playsmp(smp), 1) << count;
            ++uses[static_cast<size_t>(smp.chn)];
            order.push_back(smp.chn);
        }
        EXPECT_TRUE(std::all_of(uses.begin(), uses.end(), [](int32_t n) { return n == 2; }))
            << count << " channels";
        EXPECT_EQ(order.front(), 1 % count) << count;
        EXPECT_EQ(order[static_cast<size_t>(count - 1)], 0) << count << ": the last step wraps to 0";
        snd->stopall();
    }
}
