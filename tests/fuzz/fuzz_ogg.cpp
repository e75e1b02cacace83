// Fuzz target: Ogg Vorbis sounds, loaded as the sound pool loads them and, when kept encoded, played as music streams.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzzfiles.hpp"
#include "platform/oggdecoder.hpp"
#include "platform/platform.hpp"

namespace {

// What the sound device's feed does with an encoded sound: blocks to the end, then once more
// from the start as a looping sound does.
void playencoded(const tsound& s) {
    toggdecoder decoder(s->encoded);
    if (!decoder.ok()) return;
    std::vector<int16_t> block(static_cast<size_t>(std::max(1, s->rate / 4) * s->channels));
    while (decoder.read(block.data(), block.size()) > 0) {
    }
    if (decoder.rewind()) decoder.read(block.data(), block.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzfile("sound.ogg", std::string_view(reinterpret_cast<const char*>(data), size));
    const tsound s = snd_load(path, 1);
    if (!s) return 0;
    fuzzcheck(s->channels >= 1 && s->channels <= 2 && s->rate > 0, "a loaded Ogg sound has no playable form");
    fuzzcheck(s->encoded ? s->encodedframes > 0 : !s->pcm.empty(), "a loaded Ogg sound holds no samples");
    if (s->encoded) playencoded(s);
    return 0;
}
