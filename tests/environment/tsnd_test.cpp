// Sound channels on the headless backend: round robin, volumes, fades and the readers.
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "fixtures/supportfixture.hpp"
#include "support/tsndpool.hpp"

namespace {

// Each test gets a fresh sound pool and a four-channel tsnd on top of the fixture's backend, with
// smp holding one beep loaded from a scratch WAV file.
class Sound : public tsupportfixture {
protected:
    void SetUp() override {
        tsupportfixture::SetUp();
        sndpool = std::make_shared<tsndpool>();
        snd = std::make_shared<tsnd>();
        // The round-robin test depends on there being exactly four channels, so that the fourth
        // play wraps from index 3 back to 0.
        snd->init(4);
        // 11025 samples at 11025 Hz: one second of sound.
        smp.smp = sndpool->load(savewav("beep.wav", 11025), 0);
        // A fatal assertion in SetUp stops the test before its body runs, so no test plays an
        // empty sample by accident.
        ASSERT_TRUE(smp.smp);
    }
    // Reads the backend's own record for a tsnd channel, so the tests check what the backend was
    // given rather than tsnd's bookkeeping.
    tchannelrec& voice(int32_t index) { return *hl().channel(snd->chn[static_cast<size_t>(index)].chn); }

    tsmp smp;
};

}  // namespace

TEST_F(Sound, RoundRobinSkipsBusyChannels) {
    std::vector<int32_t> used;
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_EQ(snd->playsmp(smp), 1);
        used.push_back(smp.chn);
    }
    // The search starts after the last channel used, so on a fresh tsnd it starts at 1 and the
    // fourth play wraps to 0.
    EXPECT_EQ(used, (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(snd->count(), 4);
    // Frees channel 2. The last channel used is 0, so the next search tries 1 (busy) and then
    // takes 2.
    snd->stop(2);
    snd->playsmp(smp);
    EXPECT_EQ(smp.chn, 2) << "the busy channel 1 is stepped over";
    snd->playsmp(smp);
    EXPECT_EQ(smp.chn, 3) << "all busy: the one after the last used is taken over";
}

TEST_F(Sound, RefusedSamplesDoNotAdvance) {
    snd->playsmp(smp);
    // this_ is the last channel used; a refused call must leave it alone, or the next play would
    // skip a channel.
    const int32_t last = snd->this_;
    tsmp empty;
    // Refused for zero volume; the next two calls are refused for rates of 5 and 0.005.
    EXPECT_EQ(snd->playsmp(smp, 1.0f, 0.0f), 0);
    EXPECT_EQ(snd->playsmp(smp, 5.0f, 1.0f), 0);
    EXPECT_EQ(snd->playsmp(smp, 0.005f, 1.0f), 0);
    EXPECT_EQ(snd->playsmp(empty), 0);
    EXPECT_EQ(snd->this_, last);
    tsnd none;
    none.init(0);
    EXPECT_EQ(none.playsmp(smp), 0) << "no channels: nothing to play on";
}

TEST_F(Sound, VolumesMultiply) {
    smp.vol = 0.5f;
    // The backend volume is 0.8 requested times 0.5 from the sample, times a further 0.5 that
    // setglobalvol(1.0) lifts: 0.2, then 0.4.
    snd->playsmp(smp, 2.0f, 0.8f, 0, -0.5f, 0);
    EXPECT_FLOAT_EQ(voice(smp.chn).volume, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(voice(smp.chn).rate, 2.0f);
    EXPECT_FLOAT_EQ(voice(smp.chn).pan, -0.5f);
    EXPECT_TRUE(voice(smp.chn).playing);
    snd->setglobalvol(1.0f);
    EXPECT_FLOAT_EQ(voice(smp.chn).volume, 0.8f * 0.5f);
    // setvol replaces the requested volume, giving 0.2 x 0.5 = 0.1.
    snd->setvol(smp.chn, 0.2f);
    EXPECT_FLOAT_EQ(voice(smp.chn).volume, 0.2f * 0.5f);
    EXPECT_TRUE(snd->playing(smp.chn, smp));
}

TEST_F(Sound, FadesInAndOut) {
    // With the fade flag set, tsnd's own volume starts at 0.01 and the backend hears silence.
    snd->playsmp(smp, 1.0f, 0.5f, 1);
    const int32_t i = smp.chn;
    EXPECT_FLOAT_EQ(voice(i).volume, 0.0f) << "a fade-in starts silent";
    EXPECT_FLOAT_EQ(snd->chn[i].vol, 0.01f);
    // A target above 1 is held at 1.
    snd->fadeto(i, 2.0f);
    EXPECT_FLOAT_EQ(snd->chn[i].fadeto, 1.0f);
    snd->upd();
    // Each upd moves the volume a sixteenth of the remaining way: 0.01 + 0.99 x 0.0625 = 0.071875,
    // which is then scaled by the 0.5 it was played at.
    const float v = 0.01f + (1.0f - 0.01f) * 0.0625f;
    EXPECT_FLOAT_EQ(snd->chn[i].vol, v);
    EXPECT_FLOAT_EQ(voice(i).volume, v * 0.5f);

    snd->fadeto(i, 0.0f);
    int32_t updates = 0;
    // The cap of 1000 keeps a fade that never ends from hanging the test.
    while ((snd->chn[i].flag & chnplaying) && updates < 1000) {
        snd->upd();
        ++updates;
    }
    EXPECT_LT(updates, 100);
    EXPECT_EQ(voice(i).snd, snd->silent) << "stopping leaves the silent sound cued";
    EXPECT_FALSE(snd->chn[i].smp.smp);
    EXPECT_EQ(snd->count(), 0);
}

TEST_F(Sound, FinishedSoundsFreeTheirChannel) {
    snd->playsmp(smp);
    const int32_t i = smp.chn;
    // 500 and then 600 more: the beep's one second runs out between the two updates, and only upd
    // notices it and frees the channel.
    hl().advance(500);
    snd->upd();
    EXPECT_TRUE(snd->chn[i].flag & chnplaying);
    hl().advance(600);
    snd->upd();
    EXPECT_FALSE(snd->chn[i].flag & chnplaying);
    EXPECT_FALSE(snd->playing(i, smp));
}

TEST_F(Sound, ReadersFillSamplesAndStepTheStatus) {
    status = std::make_shared<tstatus>();
    status->count = 10;
    savewav("a.wav", 100);
    savewav("b.wav", 100);
    std::vector<tsmp> list;
    // Each entry is a bracketed path with an optional volume; a third field is allowed.
    readsoundlist("[" + temp("a.wav") + ", 0.5] [ " + temp("b.wav") + " ] [" + temp("none.wav") + ", 2, 9] ", list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].smp);
    EXPECT_FLOAT_EQ(list[0].vol, 0.5f);
    EXPECT_TRUE(list[1].smp);
    EXPECT_FLOAT_EQ(list[1].vol, 1.0f);
    EXPECT_FALSE(list[2].smp) << "a missing file gives an empty sample that plays nothing";
    EXPECT_FLOAT_EQ(list[2].vol, 2.0f);
    readsoundlist("[" + temp("a.wav") + "]", list);
    EXPECT_EQ(list.size(), 4u) << "a second list is appended";
    // The same path gives the pool's same sample.
    EXPECT_EQ(list[3].smp, list[0].smp);

    tsmp one;
    // The third argument makes the sample loop.
    readsound(temp("a.wav") + ", 0.3", one, 1);
    EXPECT_TRUE(one.smp && one.smp->loop);
    EXPECT_FLOAT_EQ(one.vol, 0.3f);
    readsound(temp("b.wav"), one, 0);
    EXPECT_FLOAT_EQ(one.vol, 0.3f) << "no volume keeps the one before";
    // Four reader calls in all leave the status at 4.
    EXPECT_EQ(status->pos, 4);
}
