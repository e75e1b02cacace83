// Ogg Vorbis decoding from bytes in memory, a block of samples at a time.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include "platform/oggdecoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Rates above this leave the decoder unplayable.
constexpr long maxrate = 384000;  // beyond it a file is treated as corrupt

struct tmemsource {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    size_t at = 0;
};

// Works like fread and returns whole items only: with size 4 and 10 bytes left, 2 items (8 bytes)
// are copied and the remaining 2 bytes stay unread.
size_t memread(void* out, size_t size, size_t n, void* src) {
    auto* m = static_cast<tmemsource*>(src);
    if (size == 0) return 0;
    const size_t left = m->bytes->size() - m->at;
    const size_t items = std::min(n, left / size);
    std::memcpy(out, m->bytes->data() + m->at, items * size);
    m->at += items * size;
    return items;
}

// A target before the start or past the end returns -1 and leaves the position unchanged.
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

}  // namespace

// Lives on the heap for good: libvorbisfile keeps the address of `src`.
struct toggdecoder::timpl {
    tmemsource src;
    OggVorbis_File vf{};
    // Records whether ov_clear is owed, since an open that fails must not be cleared.
    bool open = false;
    int32_t channels = 0;
    int32_t rate = 0;

    ~timpl() {
        if (open) ov_clear(&vf);
    }
};

toggdecoder::toggdecoder(std::shared_ptr<const std::vector<uint8_t>> bytes) : p(std::make_unique<timpl>()) {
    if (!bytes) return;
    p->src.bytes = std::move(bytes);
    // There is no close callback because the bytes are held by `src` and freed together with
    // timpl.
    const ov_callbacks io{memread, memseek, nullptr, memtell};
    if (ov_open_callbacks(&p->src, &p->vf, nullptr, 0, io) != 0) return;
    p->open = true;
    const vorbis_info* vi = ov_info(&p->vf, -1);
    // An unplayable form leaves channels at 0, so ok() is false even though the file is open and
    // will still be cleared.
    if (vi && (vi->channels == 1 || vi->channels == 2) && vi->rate > 0 && vi->rate <= maxrate) {
        p->channels = vi->channels;
        p->rate = static_cast<int32_t>(vi->rate);
    }
}

toggdecoder::~toggdecoder() = default;

bool toggdecoder::ok() const { return p->open && p->channels > 0; }
int32_t toggdecoder::channels() const { return p->channels; }
int32_t toggdecoder::rate() const { return p->rate; }

int64_t toggdecoder::frames() const {
    if (!ok()) return 0;
    // A negative result, such as an error for an unseekable stream, is reported as 0.
    const ogg_int64_t n = ov_pcm_total(&p->vf, -1);
    return n > 0 ? static_cast<int64_t>(n) : 0;
}

int64_t toggdecoder::read(int16_t* out, size_t max) {
    if (!ok()) return -1;
    // Converts samples to bytes, capping at INT_MAX / 2 first so that doubling cannot overflow an
    // int.
    const int bytes = static_cast<int>(std::min<size_t>(max, INT_MAX / 2) * 2);
    for (;;) {
        int section = 0;
        // Requests little-endian, 16-bit, signed samples.
        const long n = ov_read(&p->vf, reinterpret_cast<char*>(out), bytes, 0, 2, 1, &section);
        if (n == OV_HOLE) continue;  // a gap in the stream: keep what follows
        if (n <= 0) return n == 0 ? 0 : -1;
        const vorbis_info* vi = ov_info(&p->vf, -1);
        // A later section of a chained file that changes its form ends the stream with -1.
        if (!vi || vi->channels != p->channels || vi->rate != p->rate) return -1;
        // Two bytes per sample; the count is interleaved samples, not frames.
        return n / 2;
    }
}

bool toggdecoder::rewind() { return ok() && ov_pcm_seek(&p->vf, 0) == 0; }
