// Sound decoding: WAV forms, Ogg Vorbis, broken files and raw 8-bit samples.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/oggdecoder.hpp"
#include "platform/platform.hpp"

namespace {

// Fixture files are found under the source tree named by SANDREEF_SOURCE_DIR.
std::string fixture(const std::string& name) {
    return std::string(SANDREEF_SOURCE_DIR) + "/tests/platform/fixtures/" + name;
}

TEST(SoundIo, Wav8BitMonoBecomesSigned16) {
    const tsound s = snd_load(fixture("mono8.wav"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 11025);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->loop, 0);
    // These values fit (b − 128) × 256 for unsigned 8-bit input, so 0 becomes −32768 and 255
    // becomes 32512, not 32767.
    EXPECT_EQ(s->pcm, (std::vector<int16_t>{-32768, 0, 32512, -16384}));
}

TEST(SoundIo, Wav16BitStereoSkipsOtherChunks) {
    // A padded odd-length LIST chunk sits between the format and the samples.
    const tsound s = snd_load(fixture("stereo16.wav"), 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 22050);
    EXPECT_EQ(s->channels, 2);
    EXPECT_EQ(s->loop, 1);
    // Samples stay interleaved, left then right, frame by frame.
    EXPECT_EQ(s->pcm, (std::vector<int16_t>{0, 0, 1000, -1000, -32767, 32767, 32767, -32767}));
}

TEST(SoundIo, OggVorbisDecodes) {
    const tsound s = snd_load(fixture("tone.ogg"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rate, 22050);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->pcm.size(), 4410u);  // 0.2 s exactly
    EXPECT_EQ(s->pcm.capacity(), s->pcm.size()) << "no spare room kept with the samples";
    // Lossy, but a 440 Hz tone of amplitude 12000 keeps most of its energy.
    double sum = 0;
    for (const int16_t v : s->pcm) sum += double(v) * v;
    // A sine of amplitude A has a root mean square of A/√2, about 8485 here, and 1500 is allowed
    // either way for the lossy coding.
    EXPECT_NEAR(std::sqrt(sum / s->pcm.size()), 12000 / std::sqrt(2.0), 1500);
}

TEST(SoundIo, MusicStaysEncodedAndDecodesToItsFullLength) {
    const tsound s = snd_load(std::string(SANDREEF_DATA_DIR) + "/music/evening.ogg", 1);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->pcm.empty()) << "two minutes of samples are not kept";
    ASSERT_TRUE(s->encoded);
    EXPECT_EQ(s->channels, 2);
    EXPECT_EQ(s->loop, 1);
    // With pcm empty, frames() still gives the length, which must exceed 60 seconds at the file's
    // rate.
    EXPECT_GT(s->frames(), int64_t{60} * s->rate);
    toggdecoder d(s->encoded);
    std::vector<int16_t> block(65536);
    int64_t samples = 0;
    // read returns how many int16 values it filled, and 0 or less at the end; with two channels
    // the total is frames × 2.
    for (int64_t n = 0; (n = d.read(block.data(), block.size())) > 0;) samples += n;
    EXPECT_EQ(samples, s->frames() * 2);
    ASSERT_TRUE(d.rewind());
    EXPECT_GT(d.read(block.data(), block.size()), 0);

    // Loading from an existing sound makes a new sound with its own loop value that holds the same
    // encoded pointer.
    const tsound copy = snd_load(s, 0);  // shares the file
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->encoded, s->encoded);
    EXPECT_EQ(copy->frames(), s->frames());
    EXPECT_EQ(copy->loop, 0);
}

TEST(SoundIo, BrokenFilesGiveEmptySounds) {
    // "oggchainbroken.ogg" is a good stream chained to one whose headers are damaged.
    for (const char* file : {"missing.wav", "wavtruncated.wav", "wavbadbits.wav", "wavcorrupt.wav",
                             "oggtruncated.ogg", "oggcorrupt.ogg", "oggchainbroken.ogg", "rgba.png"}) {
        EXPECT_FALSE(snd_load(fixture(file))) << file;
    }
}

TEST(SoundIo, RawSampleFilledByCallerBecomesPlayable) {
    // snd_sample takes a frame count and a rate, and its bytes start at 128, the unsigned 8-bit
    // midpoint.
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
    // Raw bytes convert like 8-bit WAV: 128 gives 0, 255 gives 127 × 256 = 32512 and 0 gives
    // −32768.
    EXPECT_EQ(s->pcm, (std::vector<int16_t>{0, 32512, -32768, 0}));

    // A zero length, a zero rate or an empty source sound each give no sound.
    EXPECT_FALSE(snd_sample(0, 11025));
    EXPECT_FALSE(snd_sample(4, 0));
    EXPECT_FALSE(snd_load(tsound{}, 0));
}

}  // namespace
