// Sound decoding shared by both backends: WAV (own reader), Ogg Vorbis (libvorbisfile), raw samples.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/oggdecoder.hpp"
#include "platform/platform.hpp"

namespace {

// Limits that no sound of the game comes near; beyond them a file is treated as corrupt.
constexpr int32_t maxrate = 384000;
constexpr size_t maxsamples = size_t{1} << 26;  // interleaved 16-bit values: 128 MB
// Interleaved samples (4 MB) beyond which an Ogg Vorbis sound is kept encoded: the ambient
// loops and effects are decoded at loading, music while it plays.
constexpr uint64_t streamabove = uint64_t{1} << 21;

struct tpcm {
    int32_t rate = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;
};

uint32_t le16(const uint8_t* p) { return p[0] | uint32_t{p[1]} << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

struct twavformat {
    uint32_t tag = 0, channels = 0, rate = 0, align = 0, bits = 0;
};

// PCM only; the extensible header is accepted when its sub-format is PCM.
bool wavformatok(const twavformat& f) {
    return f.tag == 1 && (f.channels == 1 || f.channels == 2) && f.rate > 0 &&
           f.rate <= uint32_t(maxrate) && (f.bits == 8 || f.bits == 16) &&
           f.align == f.channels * f.bits / 8;
}

std::optional<twavformat> readwavformat(const uint8_t* p, uint64_t size) {
    if (size < 16) return std::nullopt;
    twavformat f{le16(p), le16(p + 2), le32(p + 4), le16(p + 12), le16(p + 14)};
    if (f.tag == 0xFFFE && size >= 26) f.tag = le16(p + 24);
    if (!wavformatok(f)) return std::nullopt;
    return f;
}

tpcm wavsamples(const twavformat& f, const uint8_t* p, uint64_t size) {
    tpcm out;
    out.rate = static_cast<int32_t>(f.rate);
    out.channels = static_cast<int32_t>(f.channels);
    const uint64_t frames = size / f.align;
    const uint64_t count = frames * f.channels;
    if (count == 0 || count > maxsamples) return {};
    out.samples.resize(count);
    for (uint64_t i = 0; i < count; ++i) {
        out.samples[i] = f.bits == 8 ? static_cast<int16_t>((int32_t{p[i]} - 128) * 256)
                                     : static_cast<int16_t>(le16(p + 2 * i));
    }
    return out;
}

// RIFF chunks are walked with their sizes checked against the bytes actually there, so a
// lying size field ends the walk instead of reading outside the file.
tpcm decodewav(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return {};
    std::optional<twavformat> fmt;
    uint64_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* head = b.data() + at;
        const uint64_t size = le32(head + 4);
        const uint64_t body = at + 8;
        if (size > b.size() - body) return {};
        if (!std::memcmp(head, "fmt ", 4)) {
            fmt = readwavformat(b.data() + body, size);
            if (!fmt) return {};
        } else if (!std::memcmp(head, "data", 4)) {
            return fmt ? wavsamples(*fmt, b.data() + body, size) : tpcm{};
        }
        at = body + size + (size & 1);
    }
    return {};
}

tsound makesound(tpcm&& pcm, int32_t flags) {
    if (pcm.samples.empty() || pcm.channels <= 0) return nullptr;
    auto s = std::make_shared<tsnddata>();
    s->rate = pcm.rate;
    s->channels = pcm.channels;
    s->loop = flags & 1;
    s->pcm = std::move(pcm.samples);
    return s;
}

// Short sounds are decoded whole at loading; longer ones (music) stay as their file and are
// decoded while they play. All are decoded once here all the same, so a broken file is
// refused at loading, whatever its length.
tsound decodeogg(const std::vector<uint8_t>& b, int32_t flags) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(b);
    toggdecoder ogg(bytes);
    if (!ogg.ok()) return nullptr;
    const int64_t indexed = ogg.frames() * ogg.channels();
    const bool keepencoded = static_cast<uint64_t>(indexed) > streamabove;
    tpcm pcm;
    pcm.rate = ogg.rate();
    pcm.channels = ogg.channels();
    // The stream's index gives the length: the samples fit without spare room.
    if (!keepencoded && indexed > 0) pcm.samples.reserve(std::min(static_cast<size_t>(indexed), maxsamples));
    std::vector<int16_t> block(8192);
    uint64_t count = 0;
    for (;;) {
        const int64_t n = ogg.read(block.data(), block.size());
        if (n < 0) return nullptr;
        if (n == 0) break;
        count += static_cast<uint64_t>(n);
        if (keepencoded) continue;
        if (count > maxsamples) return nullptr;
        pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + n);
    }
    if (!keepencoded) return makesound(std::move(pcm), flags);
    if (count == 0) return nullptr;
    auto s = std::make_shared<tsnddata>();
    s->rate = pcm.rate;
    s->channels = pcm.channels;
    s->loop = flags & 1;
    s->encoded = std::move(bytes);
    s->encodedframes = static_cast<int64_t>(count) / pcm.channels;
    return s;
}

}  // namespace

tsound snd_load(const std::string& path, int32_t flags) {
    const tstreamref f = file_read(path);
    if (!f) return nullptr;
    const std::vector<uint8_t>& b = f->bytes();
    if (b.size() >= 4 && !std::memcmp(b.data(), "OggS", 4)) return decodeogg(b, flags);
    return makesound(decodewav(b), flags);
}

tsound snd_load(const tsound& sample, int32_t flags) {
    if (!sample) return nullptr;
    if (sample->encoded) {
        auto s = std::make_shared<tsnddata>();
        s->rate = sample->rate;
        s->channels = sample->channels;
        s->loop = flags & 1;
        s->encoded = sample->encoded;  // shared: the file's bytes never change
        s->encodedframes = sample->encodedframes;
        return s;
    }
    tpcm pcm;
    pcm.rate = sample->rate;
    pcm.channels = sample->channels;
    if (!sample->raw8.empty()) {
        pcm.channels = 1;
        pcm.samples.reserve(sample->raw8.size());
        for (const uint8_t v : sample->raw8) {
            pcm.samples.push_back(static_cast<int16_t>((int32_t{v} - 128) * 256));
        }
    } else {
        pcm.samples = sample->pcm;
    }
    return makesound(std::move(pcm), flags);
}

tsound snd_sample(int32_t length, int32_t rate, int32_t /*format: 8-bit mono is the only one*/) {
    if (length <= 0 || static_cast<size_t>(length) > maxsamples || rate <= 0 || rate > maxrate)
        return nullptr;
    auto s = std::make_shared<tsnddata>();
    s->rate = rate;
    s->channels = 1;
    s->raw8.assign(static_cast<size_t>(length), 128);  // starts as silence
    return s;
}
