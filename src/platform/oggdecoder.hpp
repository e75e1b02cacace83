// Ogg Vorbis decoding from bytes in memory, a block of samples at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Loading decodes a short sound whole; a long one (music) is decoded again block by block
// while it plays, so that minutes of samples never sit in memory at once. Only mono and
// stereo streams are playable.
class toggdecoder {
public:
    explicit toggdecoder(std::shared_ptr<const std::vector<uint8_t>> bytes);
    ~toggdecoder();
    toggdecoder(const toggdecoder&) = delete;
    toggdecoder& operator=(const toggdecoder&) = delete;

    bool ok() const;          // opened, and of a playable form
    int32_t channels() const;
    int32_t rate() const;
    int64_t frames() const;   // length as the stream's index tells it; 0 when unknown
    // Up to `max` interleaved samples into `out`: their count, 0 at the end, -1 when the
    // stream breaks or changes its form part-way (a chained file).
    int64_t read(int16_t* out, size_t max);
    bool rewind();            // back to the first sample; false when the stream cannot seek

private:
    struct timpl;
    std::unique_ptr<timpl> p;
};
