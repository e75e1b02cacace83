// Sound decoding shared by both backends: WAV (own reader), Ogg Vorbis (libvorbisfile), raw samples.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/platform.hpp"

namespace {

// Limits that no sound of the game comes near; beyond them a file is treated as corrupt.
constexpr int32_t maxrate = 384000;
constexpr size_t maxsamples = size_t{1} << 26;  // interleaved 16-bit values: 128 MB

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

struct tmemsource {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

size_t memread(void* out, size_t size, size_t n, void* src) {
    auto* m = static_cast<tmemsource*>(src);
    if (size == 0) return 0;
    const size_t left = m->bytes->size() - m->at;
    const size_t items = std::min(n, left / size);
    std::memcpy(out, m->bytes->data() + m->at, items * size);
    m->at += items * size;
    return items;
}

int memseek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<tmemsource*>(src);
    const int64_t base = whence == SEEK_SET ? 0
                         : whence == SEEK_CUR ? static_cast<int64_t>(m->at)
                                              : static_cast<int64_t>(m->bytes->size());
    const int64_t to = base + offset;
    if (to < 0 || to > static_cast<int64_t>(m->bytes->size())) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}

long memtell(void* src) { return static_cast<long>(static_cast<tmemsource*>(src)->at); }

// Reads every packet; false when the stream breaks or changes its format part-way.
bool readvorbis(OggVorbis_File& vf, tpcm& out) {
    char buf[16384];
    int section = 0;
    for (;;) {
        const long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) return true;
        if (n == OV_HOLE) continue;  // a gap in the stream: keep what follows
        if (n < 0) return false;
        const vorbis_info* vi = ov_info(&vf, -1);
        if (!vi || vi->channels != out.channels || vi->rate != out.rate) return false;
        const size_t count = static_cast<size_t>(n) / 2;
        if (out.samples.size() + count > maxsamples) return false;
        const size_t old = out.samples.size();
        out.samples.resize(old + count);
        std::memcpy(out.samples.data() + old, buf, count * 2);
    }
}

tpcm decodeogg(const std::vector<uint8_t>& b) {
    tmemsource src{&b, 0};
    const ov_callbacks io{memread, memseek, nullptr, memtell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&src, &vf, nullptr, 0, io) != 0) return {};
    tpcm out;
    const vorbis_info* vi = ov_info(&vf, -1);
    if (vi && (vi->channels == 1 || vi->channels == 2) && vi->rate > 0 && vi->rate <= maxrate) {
        out.channels = vi->channels;
        out.rate = static_cast<int32_t>(vi->rate);
        if (!readvorbis(vf, out)) out = {};
    }
    ov_clear(&vf);
    if (out.samples.empty()) return {};
    return out;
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

}  // namespace

tsound snd_load(const std::string& path, int32_t flags) {
    const tstreamref f = file_read(path);
    if (!f) return nullptr;
    const std::vector<uint8_t>& b = f->bytes();
    if (b.size() >= 4 && !std::memcmp(b.data(), "OggS", 4)) return makesound(decodeogg(b), flags);
    return makesound(decodewav(b), flags);
}

tsound snd_load(const tsound& sample, int32_t flags) {
    if (!sample) return nullptr;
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
