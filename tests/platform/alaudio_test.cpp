// OpenAL sound output on OpenAL Soft's silent "null" backend: cue, play, end, switch devices.
#include "platform/alaudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.hpp"

namespace {

// A sound of the given length in milliseconds at 22050 Hz, mono.
tsound tone(int32_t ms, int32_t loop) {
    const tsound raw = snd_sample(22050 * ms / 1000, 22050);
    for (size_t i = 0; i < raw->raw8.size(); ++i) raw->raw8[i] = (i / 25) % 2 ? 200 : 56;
    return snd_load(raw, loop);
}

// Waits (up to a generous limit) for the channel to fall silent.
bool endswithin(talaudio& a, tchannel c, int32_t limitms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitms);
    while (std::chrono::steady_clock::now() < until) {
        if (!a.chn_playing(c)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class AlAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("ALSOFT_DRIVERS", "null", 0); }
};

TEST_F(AlAudio, WithoutADeviceEverythingIsSilentButWorks) {
    talaudio a;
    ASSERT_EQ(a.snd_driver("null"), 1);
    EXPECT_EQ(a.drivername(), "null");
    EXPECT_EQ(a.snd_drivers().back(), "null");
    const tchannel c = a.snd_channel();
    EXPECT_NE(c, 0);
    a.snd_cue(tone(50, 0), c);
    a.chn_volume(c, 0.5f);
    a.chn_pan(c, 1);
    a.chn_rate(c, 2);
    a.chn_resume(c);
    EXPECT_EQ(a.chn_playing(c), 0);
    a.chn_stop(c);
    a.chn_resume(99);  // unknown channels are ignored
}

TEST_F(AlAudio, CuedSoundPlaysAfterResumeAndEnds) {
    talaudio a;
    if (a.drivername() == "null") GTEST_SKIP() << "no OpenAL device";
    const std::vector<std::string> drivers = a.snd_drivers();
    EXPECT_EQ(drivers.front(), "directsound");
    EXPECT_EQ(drivers.back(), "null");

    const tchannel c = a.snd_channel();
    const tsound s = tone(60, 0);
    a.snd_cue(s, c);
    EXPECT_EQ(a.chn_playing(c), 0);  // cued means paused
    EXPECT_TRUE(s->backend);         // uploaded once, kept with the sound
    a.chn_resume(c);
    EXPECT_EQ(a.chn_playing(c), 1);
    EXPECT_TRUE(endswithin(a, c, 3000));
    a.chn_resume(c);  // an ended sound is not started again
    EXPECT_EQ(a.chn_playing(c), 0);
}

TEST_F(AlAudio, LoopsPlayUntilStoppedOrReplaced) {
    talaudio a;
    if (a.drivername() == "null") GTEST_SKIP() << "no OpenAL device";
    const tchannel c = a.snd_channel();
    a.snd_cue(tone(20, 1), c);
    a.chn_resume(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(a.chn_playing(c), 1);
    a.snd_cue(tone(20, 0), c);  // replacing leaves the new sound paused
    EXPECT_EQ(a.chn_playing(c), 0);
    a.chn_resume(c);
    a.chn_stop(c);
    EXPECT_EQ(a.chn_playing(c), 0);
}

TEST_F(AlAudio, MusicPlaysOnFromItsFileAndGoesOnAfterTheGameWasBusy) {
    talaudio a;
    if (a.drivername() == "null") GTEST_SKIP() << "no OpenAL device";
    const tsound music = snd_load(std::string(SANDREEF_DATA_DIR) + "/music/evening.ogg");
    ASSERT_TRUE(music && music->encoded);
    const tchannel c = a.snd_channel();
    a.snd_cue(music, c);
    EXPECT_EQ(a.chn_playing(c), 0);
    a.chn_resume(c);
    // Asked ten times a second, as the channel update does, it plays past its first second.
    for (int k = 0; k < 15; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(a.chn_playing(c), 1) << "after " << (k + 1) * 100 << " ms";
    }
    // Left alone longer than its queue lasts, it goes on when asked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(a.chn_playing(c), 1);
    // Replaced by a short sound, the music is gone.
    a.snd_cue(tone(20, 0), c);
    EXPECT_EQ(a.chn_playing(c), 0);
    a.chn_resume(c);
    EXPECT_TRUE(endswithin(a, c, 3000));
}

TEST_F(AlAudio, SwitchingDevicesKeepsChannelsAndUploadsAgain) {
    talaudio a;
    if (a.drivername() == "null") GTEST_SKIP() << "no OpenAL device";
    const tchannel c = a.snd_channel();
    const tsound s = tone(40, 1);
    a.snd_cue(s, c);
    const auto first = s->backend;

    EXPECT_EQ(a.snd_driver("no such device"), 0);
    EXPECT_EQ(a.drivername(), "directsound");
    ASSERT_EQ(a.snd_driver("null"), 1);
    EXPECT_EQ(a.chn_playing(c), 0);
    ASSERT_EQ(a.snd_driver("directsound"), 1);

    a.snd_cue(s, c);
    EXPECT_NE(s->backend, first);
    a.chn_resume(c);
    EXPECT_EQ(a.chn_playing(c), 1);
}

TEST_F(AlAudio, SoundsMayOutliveTheDevice) {
    tsound s = tone(10, 0);
    {
        talaudio a;
        const tchannel c = a.snd_channel();
        a.snd_cue(s, c);
        a.chn_resume(c);
    }
    s.reset();  // its buffer record must not touch the closed device
    SUCCEED();
}

}  // namespace
