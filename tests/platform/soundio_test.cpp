// Sound decoding: WAV forms, Ogg Vorbis, broken files and raw 8-bit samples.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.hpp"

namespace {

std::string fixture(const std::string& name) {
    return std::string(SANDREEF_SOURCE_DIR) + "/tests/platform/fixtures/" + name;
}

TEST(SoundIo, Wav8BitMonoBecomesSigned16) {
    const tsound s = snd_load(fixture("mono8.wav"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 11025);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->loop, 0);
    EXPECT_EQ(s->pcm, (std::vector<int16_t>{-32768, 0, 32512, -16384}));
}

TEST(SoundIo, Wav16BitStereoSkipsOtherChunks) {
    // A padded odd-length LIST chunk sits between the format and the samples.
    const tsound s = snd_load(fixture("stereo16.wav"), 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 22050);
    EXPECT_EQ(s->channels, 2);
    EXPECT_EQ(s->loop, 1);
    EXPECT_EQ(s->pcm, (std::vector<int16_t>{0, 0, 1000, -1000, -32767, 32767, 32767, -32767}));
}

TEST(SoundIo, OggVorbisDecodes) {
    const tsound s = snd_load(fixture("tone.ogg"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 22050);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->pcm.size(), 4410u);  // 0.2 s exactly
    // Lossy, but a 440 Hz tone of amplitude 12000 keeps most of its energy.
    double sum = 0;
    for (const int16_t v : s->pcm) sum += double(v) * v;
    EXPECT_NEAR(std::sqrt(sum / s->pcm.size()), 12000 / std::sqrt(2.0), 1500);
}

TEST(SoundIo, BrokenFilesGiveEmptySounds) {
    // "oggchainbroken.ogg" is a good stream chained to one whose headers are damaged.
    for (const char* file : {"missing.wav", "wavtruncated.wav", "wavbadbits.wav", "wavcorrupt.wav",
                             "oggtruncated.ogg", "oggcorrupt.ogg", "oggchainbroken.ogg", "rgba.png"}) {
        EXPECT_FALSE(snd_load(fixture(file))) << file;
    }
}

TEST(SoundIo, RawSampleFilledByCallerBecomesPlayable) {
    const tsound raw = snd_sample(4, 11025);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->raw8, (std::vector<uint8_t>(4, 128)));  // silence until filled
    raw->raw8 = {128, 255, 0, 128};
    const tsound s = snd_load(raw, 1);
    ASSERT_TRUE(s);
    EXPECT_NE(s, raw);
    EXPECT_EQ(s->rate, 11025);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->loop, 1);
    EXPECT_EQ(s->pcm, (std::vector<int16_t>{0, 32512, -32768, 0}));

    EXPECT_FALSE(snd_sample(0, 11025));
    EXPECT_FALSE(snd_sample(4, 0));
    EXPECT_FALSE(snd_load(tsound{}, 0));
}

}  // namespace
